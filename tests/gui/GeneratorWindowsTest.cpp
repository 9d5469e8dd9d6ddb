// The grooving, mill flats, peck drill and blend radius windows, offscreen: widgets
// drive the form models as a user would, and the "P&rog" menu and the toolbar open them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>

#include "EditorFixture.h"
#include "TestSupport.h"
#include "base/ScriptedUi.h"
#include "generators/BlendRadiusDialog.h"
#include "generators/GrooveDialog.h"
#include "generators/MillFlatsDialog.h"
#include "generators/PeckDrillDialog.h"

namespace lathpad {
namespace {

class GeneratorWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::App();
        context_.AppFolder = dir_.path() + "/";
    }
    // Types a text into a field and leaves it.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        QApplication::processEvents();
        edit->setText(text);
        edit->clearFocus();
        QApplication::processEvents();
    }
    template <typename Dialog>
    static void Fill(Dialog& dialog,
                     const std::vector<std::pair<const char*, const char*>>& texts) {
        for (const auto& [key, text] : texts)
            dialog.template findChild<QLineEdit*>(key)->setText(text);
    }
    template <typename Dialog>
    static void Press(Dialog& dialog, const char* command) {
        dialog.template findChild<QPushButton*>(command)->click();
    }

    test::TempDir dir_;
    ScriptedUi ui_;
    FormContext context_;
};

TEST_F(GeneratorWindowsTest, GrooveWindowHighlightsTheFocusedElementAndCopiesTheCode) {
    GrooveForm model(ui_, context_);
    GrooveDialog dialog(model, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.windowTitle(), "Groove Programming");
    auto* bottom = dialog.findChild<QLineEdit*>("DN");
    bottom->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialog.sketch()->highlight(), "DN");
    Type(dialog.findChild<QLineEdit*>("ZP"), "0");
    Type(dialog.findChild<QLineEdit*>("GW"), ".25");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("ZM")->text(), "-.25");
    Type(dialog.findChild<QLineEdit*>("DB"), "1");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("DF")->text(), "1.");

    // A tool too wide for the groove: the message, and the tool width gets the focus.
    Fill(dialog, {{"TW", ".3"}, {"DN", ".8"}});
    Press(dialog, GrooveForm::MakeCodeCommand);
    EXPECT_EQ(ui_.texts(), std::vector<std::string>{GrooveToolTooBigMessage});
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("TW")->hasFocus());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    Fill(dialog, {{"TW", ".1"}});
    dialog.findChild<QRadioButton*>(GrooveForm::RadiusChoice)->setChecked(true);
    EXPECT_FALSE(model.chamfer());
    dialog.findChild<QCheckBox*>(GrooveForm::FinishOnlyBox)->setChecked(true);
    Press(dialog, GrooveForm::MakeCodeCommand);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::clipboard()->text(), ToQt(model.output()));
    EXPECT_TRUE(model.output().starts_with(
        "(.25W-GROOVE/.1W-TOOL/"
        "0R-ON-TOOL)\r\n(T\?\?S\?\?\?\?)\r\nG0Z-.18\r\nG1X1.Z-.16F.002\r\nG2X.98Z-.15R.01\r\n"))
        << model.output();
}

TEST_F(GeneratorWindowsTest, MillFlatsWindowFollowsTheMachineAndCopiesTheCode) {
    context_.MachineType = 9;
    MillFlatsForm model(ui_, context_);
    MillFlatsDialog dialog(model, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Milling Flats QX-09 Mitsubishi");
    EXPECT_TRUE(dialog.frame(MillFlatsForm::HolderChoice)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.choice(MillFlatsForm::HolderChoice, 2)->isVisibleTo(&dialog));
    dialog.choice(MillFlatsForm::SideChoice, 1)->setChecked(true);
    EXPECT_TRUE(dialog.choice(MillFlatsForm::LocationChoice, 1)->isChecked());
    EXPECT_TRUE(dialog.choice(MillFlatsForm::HolderChoice, 2)->isVisibleTo(&dialog));

    auto* rpm = dialog.findChild<QLineEdit*>("Text1(5)");
    Fill(dialog, {{"DT", "1."}, {"DE", ".25"}, {"DF", ".8"}, {"N", "4"}, {"ZP", "-.5"}});
    Type(rpm, "1000");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text1(4)")->text(), "65");
    auto* flats = dialog.findChild<QLineEdit*>("N");
    flats->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialog.sketch()->highlight(), "N");
    Type(dialog.findChild<QLineEdit*>("Text1(7)"), "5");
    Press(dialog, MillFlatsForm::MakeCodeCommand);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("M25\r\nG98M84S4=1000\r\n"))
        << QApplication::clipboard()->text().toStdString();
}

TEST_F(GeneratorWindowsTest, PeckDrillWindowWritesTheChosenFile) {
    const std::string file = dir_.path() + "/PECK.CNC";
    PeckDrillForm model(ui_, context_, [&](std::string& path) {
        path = file;
        return true;
    });
    PeckDrillDialog dialog(model, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.windowTitle(), "Peck Drill Menu (CNC sub program)");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text(7)")->text(), ".02");
    Fill(dialog, {{"Text(2)", "0"}, {"Text(3)", ".1"}, {"Text(4)", "0"}, {"Text(11)", ".002"}});
    Press(dialog, PeckDrillForm::MakeCommand);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("Text(4)")->hasFocus());
    EXPECT_FALSE(std::filesystem::exists(file));

    Fill(dialog, {{"Text(4)", ".2"}});
    Press(dialog, PeckDrillForm::MakeCommand);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(test::ReadBytes(file),
              "O0001(SUB-FOR-PECK-DRILL)\r\nG0Z-.02\r\nG1Z.1F.002\r\nG0Z-.05\r\nG4P0\r\nM99\r\n");
}

TEST_F(GeneratorWindowsTest, BlendRadiusWindowSwitchesDirectionAndCopiesThePath) {
    BlendRadiusForm model(ui_, context_);
    BlendRadiusDialog dialog(model, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.windowTitle(), "Blend Radius on Angles");
    Fill(dialog, {{"SX", "1."}, {"SR", ".05"}});
    dialog.direction(1)->setChecked(true);
    EXPECT_TRUE(dialog.sketch()->backTurning());
    EXPECT_EQ(dialog.findChild<QLineEdit*>("SX")->text(), "");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("SR")->text(), ".05");
    dialog.direction(0)->setChecked(true);
    EXPECT_FALSE(dialog.sketch()->backTurning());

    Press(dialog, BlendRadiusForm::CalculateCommand);
    EXPECT_EQ(ui_.texts(), std::vector<std::string>{BlendNeedMoreMessage});
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("SX")->hasFocus());

    Fill(dialog, {{"SX", "1."}, {"SZ", "0"}, {"EX", "1.5"}, {"SA", "45"}, {"ER", ".05"}});
    Press(dialog, BlendRadiusForm::CalculateCommand);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(
        QApplication::clipboard()->text(),
        "G1 X.9586Z0\r\nG2 X1.0293Z.0146R.05\r\nG1 X1.4707Z.2354\r\nG2 X1.5Z.2707R.05\r\nG1Z\r\n");
}

// The "P&rog" items and toolbar button 15 open their windows for the active document.
using GeneratorMenuTest = test::EditorFixture;

TEST_F(GeneratorMenuTest, ProgMenuAndToolbarOpenTheGenerators) {
    ASSERT_NE(open(1, "G0\r\n"), nullptr);
    QString opened;
    auto closeNextDialog = [&opened] {
        QTimer::singleShot(0, [&opened] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            opened = dialog->metaObject()->className();
            dialog->reject();
        });
    };
    const std::pair<const char*, const char*> items[] = {
        {"&Grooving", "lathpad::GrooveDialog"},
        {"&Mill Flats", "lathpad::MillFlatsDialog"},
        {"Make Peck &Drill Sub Program", "lathpad::PeckDrillDialog"},
        {"&Radius on Angle Prog.", "lathpad::BlendRadiusDialog"},
    };
    for (const auto& [caption, dialogClass] : items) {
        SCOPED_TRACE(caption);
        opened.clear();
        QAction* item = editorItem("P&rog", caption);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        closeNextDialog();
        item->trigger();
        EXPECT_EQ(opened, dialogClass);
    }
    opened.clear();
    QAction* groove = window->menus().toolbarButton(15);
    ASSERT_TRUE(groove->isEnabled());
    closeNextDialog();
    groove->trigger();
    EXPECT_EQ(opened, "lathpad::GrooveDialog");
}

}  // namespace
}  // namespace lathpad

// The data page, simulation, template, cut-off tool and cut-off chamfer windows,
// offscreen: widgets drive the form models as a user would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include "TestSupport.h"
#include "base/ScriptedUi.h"
#include "datapage/DataPage.h"
#include "datapage/DataPageDialog.h"
#include "datapage/FormBinding.h"
#include "datapage/SimBitDialog.h"
#include "datapage/SimDialog.h"
#include "editor/ProgramTemplatesDialog.h"
#include "generators/CutOffChamferDialog.h"
#include "generators/CutOffToolDialog.h"

namespace lathpad {
namespace {

using test::TempDir;
using test::WriteBytes;

QApplication& App() {
    static int argc = 1;
    static char name[] = "gui_datapage_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

class WindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        App();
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
    TempDir dir_;
    ScriptedUi ui_;
    FormContext context_;
    DataPageShared dataPage_;
};

TEST_F(WindowsTest, DataPageDialogWritesTheBlockOnOk) {
    context_.MachineType = 13;
    DataPageForm model(ui_, context_, dataPage_, Panes{"", "$2\r\nM99\r\n", ""});
    DataPageDialog dialog(model, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Machining Data Information");
    EXPECT_TRUE(dialog.field(13)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.field(14)->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.field(1)->text(), ".1");
    dialog.field(0)->setText("1.25");
    dialog.findChild<QPushButton*>(DataPageForm::OkCommand)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NE(model.panes()[1].find("M99\r\n$0\r\nA\r\n#814=0000012500\r\n"), std::string::npos);
}

TEST_F(WindowsTest, DataPageDialogRomVersionMenuAndCancel) {
    context_.MachineType = 5;
    Panes panes{"", "$2\r\nM99\r\n", ""};
    DataPageForm model(ui_, context_, dataPage_, panes);
    DataPageDialog dialog(model, nullptr);
    auto* menuBar = dialog.findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    QAction* menu = menuBar->actions().at(0);
    EXPECT_EQ(menu->text(), "&Rom Version");
    menu->menu()->actions().at(1)->trigger();  // "112"
    EXPECT_EQ(dialog.windowTitle(), "Machining Data Page RV 112");
    EXPECT_EQ(dataPage_.RomVersion, 112);
    dialog.field(0)->setText("3");
    dialog.reject();
    EXPECT_TRUE(dataPage_.Cancelled);
    EXPECT_EQ(dataPage_.Values[0], "3");
    EXPECT_EQ(model.panes(), panes);
}

TEST_F(WindowsTest, FieldsShowLocaleSeparatorWhenLeft) {
    context_.MachineType = 13;
    context_.DecimalSeparator = ',';
    DataPageForm model(ui_, context_, dataPage_, Panes{});
    DataPageDialog dialog(model, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    Type(dialog.field(0), "2.5");
    EXPECT_EQ(dialog.field(0)->text(), "2,5");
}

TEST_F(WindowsTest, SimulationWindowEditsAndWritesTable) {
    WriteBytes(dir_.file("QX-SIMDAT.TXT"), "00 none\r\n01 holder one\r\n");
    WriteBytes(dir_.file("BIT-DAT.TXT"), "00 none\r\n01 bit one\r\n02 bit two\r\n");
    context_.MachineType = 1;
    auto table = ReadSimulationTable("$3\r\nM99\r\n$0\r\n\r\n\r\n#813=0000000011\r\n");
    ASSERT_TRUE(table);
    SimForm model(ui_, context_, *table);
    SimDialog dialog(model, nullptr);
    EXPECT_EQ(dialog.combo(0)->count(), 40);
    dialog.combo(0)->setCurrentIndex(3);  // T13
    dialog.combo(1)->setCurrentIndex(1);
    dialog.combo(2)->setCurrentIndex(2);
    dialog.findChild<QPushButton*>(SimForm::OkCommand)->click();
    EXPECT_NE(model.output().find("\r\nT13*01*0*02*0+00.0+00.0=00*0+00.0+00.0\r\n"),
              std::string::npos);
}

TEST_F(WindowsTest, ToolBitWindowSavesFile) {
    WriteBytes(dir_.file("BIT-DAT.TXT"), "00 none\r\n");
    SimBitForm model(ui_, context_);
    SimBitDialog dialog(model, nullptr);
    EXPECT_EQ(dialog.text()->toPlainText(), "00 none");
    dialog.text()->setPlainText("00 none\n01 drill");
    dialog.findChild<QPushButton*>(SimBitForm::SaveCommand)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(test::ReadBytes(dir_.file("BIT-DAT.TXT")), "00 none\r\n01 drill\r\n");
}

TEST_F(WindowsTest, TemplateWindowEditsSavesAndChooses) {
    ProgramTemplatesForm model(ui_, context_, "Shop lathe");
    ProgramTemplatesDialog dialog(model, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Shop lathe");
    EXPECT_EQ(dialog.list()->count(), 6);
    EXPECT_EQ(dialog.machines()->count(), 30);
    EXPECT_FALSE(dialog.editPanel()->isVisible());
    dialog.button("Edit")->click();
    EXPECT_TRUE(dialog.editPanel()->isVisible());
    EXPECT_FALSE(dialog.list()->isVisible());
    dialog.findChild<QLineEdit*>(QString::fromStdString(ProgramTemplatesForm::DescKey(0)))
        ->setText("Pin");
    dialog.findChild<QLineEdit*>(QString::fromStdString(ProgramTemplatesForm::FileKey(0)))
        ->setText("pin.cnc");
    dialog.button("Save")->click();
    EXPECT_TRUE(dialog.list()->isVisible());
    EXPECT_EQ(dialog.list()->item(0)->text(), "Pin");
    dialog.button("OK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(model.templatePath(), dir_.path() + "/CNC-Templets/pin.cnc");
}

TEST_F(WindowsTest, CutOffWindowLeftHand) {
    context_.MachineType = 1;
    CutOffToolForm model(ui_, context_);
    CutOffToolDialog dialog(model, nullptr);
    dialog.show();
    EXPECT_FALSE(dialog.dimensions()->isVisible());
    dialog.hand(1)->click();
    EXPECT_TRUE(dialog.dimensions()->isVisible());
    dialog.findChild<QPushButton*>(CutOffToolForm::OkCommand)->click();
    EXPECT_EQ(model.output(), ".901");

    // Chosen for a new program, the same choice gives its cut-off position.
    QTimer::singleShot(0, [] {
        auto* window = qobject_cast<CutOffToolDialog*>(QApplication::activeModalWidget());
        if (!window) {
            ADD_FAILURE() << "no cut-off tool window";
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        window->hand(1)->click();
        window->findChild<QPushButton*>(CutOffToolForm::OkCommand)->click();
    });
    EXPECT_EQ(ChooseCutOffTool(nullptr, context_), ".901");
}

TEST_F(WindowsTest, CutOffChamferWindowMakesCodeAndCopiesIt) {
    CutOffChamferForm model(ui_, context_, dataPage_);
    CutOffChamferDialog dialog(model, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* s = dialog.findChild<QLineEdit*>(CutOffChamferForm::StockDiameterField);
    s->setText("1.");
    dialog.findChild<QLineEdit*>(CutOffChamferForm::TurnedDiameterField)->setText(".75");
    auto* a = dialog.findChild<QLineEdit*>(CutOffChamferForm::ChamferAngleField);
    a->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialog.sketch()->highlight(), CutOffChamferForm::ChamferAngleField);
    Type(a, "45");
    Type(dialog.findChild<QLineEdit*>(CutOffChamferForm::ChamferLengthField), ".05");
    EXPECT_EQ(dialog.findChild<QLineEdit*>(CutOffChamferForm::ChamferDiameterField)->text(), ".65");
    dialog.findChild<QPushButton*>(CutOffChamferForm::MakeCodeCommand)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "G0X1.04\r\nG1X.65F.001\r\nG0X.79\r\nW-.07\r\nG1X.65W.07\r\nX-.1\r\n");
}

}  // namespace
}  // namespace lathpad

// The engraving window: its menu item, capitals as typed, the measure and file name
// on leaving the text, the live preview and axis diagram, and writing the file.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "EditorFixture.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"
#include "datapage/FormBinding.h"
#include "editor/DocumentFiles.h"
#include "generators/EngraveDialog.h"

namespace lathpad::test {
namespace {

using F = EngraveFields;

class EngraveWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        App();
        context.AppFolder = appDir.path() + "/";
        EngraveFolder folder;
        folder.working = workDir.path();
        folder.chooseName = [this](std::string& path, const std::string& title) {
            return ChooseSaveAsName(path, title, FileDialogDefaults{}, ui, false);
        };
        model = std::make_unique<EngraveForm>(ui, context, folder);
        dialog = std::make_unique<EngraveDialog>(*model);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    QLineEdit* edit(int index) const {
        return dialog->binding()->edit(EngraveForm::TextKey(index));
    }
    void type(QWidget* widget, const QString& text) {
        widget->setFocus();
        QTest::keyClicks(widget, text);
    }
    void replace(int index, const QString& text) {
        edit(index)->setFocus();
        edit(index)->selectAll();
        QTest::keyClicks(edit(index), text);
    }

    TempDir appDir, workDir;
    FormContext context;
    ScriptedUi ui;
    std::unique_ptr<EngraveForm> model;
    std::unique_ptr<EngraveDialog> dialog;
};

TEST_F(EngraveWindowTest, ShowsTheFormsCaptionFieldsAndButtons) {
    EXPECT_EQ(dialog->windowTitle(), "SCRIBER  -Make CNC Sub to Engrave Letters-");
    EXPECT_EQ(edit(F::HeightAxis)->text(), "YVD");
    EXPECT_EQ(edit(F::PolarFeed)->text(), "100.");
    EXPECT_EQ(dialog->makeButton()->text(), "Make CNC Sub");
    EXPECT_EQ(dialog->exitButton()->text(), "Exit");
    EXPECT_EQ(dialog->calcButton()->text(), "Calc DPM");
    EXPECT_FALSE(dialog->centreBox(0)->isChecked());
    EXPECT_EQ(dialog->axisWidget()->diagram().widthLine, "- -----Z----- +");
}

TEST_F(EngraveWindowTest, TypedLettersBecomeCapitalsPastedOnesStay) {
    type(dialog->textBox(), "ab 1");
    EXPECT_EQ(dialog->textBox()->toPlainText(), "AB 1");
    dialog->textBox()->insertPlainText("c");
    EXPECT_EQ(dialog->textBox()->toPlainText(), "AB 1c");
}

TEST_F(EngraveWindowTest, LeavingTheTextProposesTheNameAndShowsTheSize) {
    type(dialog->textBox(), "ab");
    edit(F::Feed)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit(F::FileName)->text(), "AB.CNC");
    EXPECT_EQ(dialog->sizeLabel(0)->text(), ".1732 MAX WIDE");
    EXPECT_EQ(dialog->sizeLabel(1)->text(), ".2 MAX HIGH");
    // The text box now ends with its line break.
    EXPECT_EQ(dialog->textBox()->toPlainText(), "AB\n");

    edit(F::Height)->setFocus();  // focus on the height blanks the sizes
    QApplication::processEvents();
    EXPECT_TRUE(dialog->sizeLabel(0)->text().isEmpty());

    // Back in the text box, the whole text is selected: typing replaces it.
    type(dialog->textBox(), "");
    QApplication::processEvents();
    QTest::keyClicks(dialog->textBox(), "z");
    EXPECT_EQ(dialog->textBox()->toPlainText(), "Z");
}

TEST_F(EngraveWindowTest, PreviewAndDiagramFollowTheFieldsAsTheyChange) {
    type(dialog->textBox(), "7");
    const auto& first = dialog->previewWidget()->preview();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->strokes.size(), 2u);
    EXPECT_NEAR(first->bottom, 0.1, 1e-6);

    replace(F::Height, ".2");  // no need to leave the field
    ASSERT_TRUE(dialog->previewWidget()->preview());
    EXPECT_NEAR(dialog->previewWidget()->preview()->bottom, 0.2, 1e-6);

    dialog->centreBox(1)->setChecked(true);
    ASSERT_TRUE(dialog->previewWidget()->preview());
    EXPECT_LT(dialog->previewWidget()->preview()->left, 0);

    replace(F::WidthDirection, "-");
    replace(F::HeightAxis, "XUD");
    EXPECT_EQ(dialog->axisWidget()->diagram().widthLine, "+ -----Z----- -");
    EXPECT_EQ(dialog->axisWidget()->diagram().heightColumn[2], "X");

    // Something is drawn: dark pixels for the cuts.
    QImage picture = dialog->previewWidget()->grab().toImage();
    bool dark = false;
    for (int y = 0; y < picture.height() && !dark; ++y)
        for (int x = 0; x < picture.width() && !dark; ++x) dark = qGray(picture.pixel(x, y)) < 60;
    EXPECT_TRUE(dark);
}

TEST_F(EngraveWindowTest, MakeCncSubWritesTheFileAndExitSavesTheFields) {
    const std::string path = workDir.file("SIGN.CNC");
    ui.addAnswer(path);
    type(dialog->textBox(), "-");
    QTest::mouseClick(dialog->makeButton(), Qt::LeftButton);
    EXPECT_EQ(ReadBytes(path),
              "O0001(-)\r\n(-)G0Y0Z0\r\nV.1W.0167\r\nG1X0F10.\r\nW.0333\r\nG0X.1\r\nM99\r\n");
    EXPECT_EQ(dialog->makeButton()->text(), "Make CNC Sub");

    QTest::mouseClick(dialog->exitButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    const std::vector<std::string> saved = Lines(ReadBytes(appDir.path() + "/SCRIBER.INI"));
    ASSERT_EQ(saved.size(), 19u);
    EXPECT_EQ(saved[0], "\"-");
    EXPECT_EQ(saved[1], "\"");
}

TEST_F(EditorFixture, ProgMenuOpensTheEngravingWindow) {
    QAction* item = editorItem("P&rog", "Make &Engrave Sub Program");
    ASSERT_NE(item, nullptr);
    QString title;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<EngraveDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            dialog->reject();
        }
    });
    item->trigger();
    EXPECT_EQ(title, EngraveForm::Caption);
}

}  // namespace
}  // namespace lathpad::test

// The threading windows on the offscreen platform: options show and hide by threading
// type, the code reaches the clipboard, the window keeps its fields between openings,
// and the G76 options and turn-thread windows save their files when they close.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QTimer>
#include <QToolBar>
#include <filesystem>

#include "EditorFixture.h"
#include "base/ScriptedUi.h"
#include "datapage/FormBinding.h"
#include "generators/ThreadingWindows.h"

namespace lathpad::test {
namespace {

class ThreadingWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        App();
        context.AppFolder = folder.path().toStdString() + "/";
        context.MachineType = 1;
        std::filesystem::copy_file(std::string(LATHPAD_SHIPPED_DATA_DIR) + "/THREAD.TXT",
                                   context.AppFolder + "THREAD.TXT");
    }
    QLineEdit* edit(FormBinding* binding, const std::string& key) {
        QLineEdit* found = binding->edit(key);
        EXPECT_NE(found, nullptr) << key;
        return found;
    }

    QTemporaryDir folder;
    FormContext context;
    ScriptedUi ui;
};

TEST_F(ThreadingWindowsTest, ThreadingTypeShowsItsGroupsAndCaptions) {
    ThreadingWindow window(ui, context);
    window.prepare(context);
    auto shown = [&window](const char* name) {
        return !window.findChild<QGroupBox*>(name)->isHidden();
    };
    EXPECT_TRUE(shown(ThreadingForm::ThreadSide));
    EXPECT_FALSE(shown(ThreadingForm::TurretChoice));
    EXPECT_FALSE(window.taperCheck()->isHidden());

    window.optionButton(ThreadingForm::ThreadingType, ThreadingForm::CrossTap)->click();
    EXPECT_TRUE(shown(ThreadingForm::TurretChoice));
    EXPECT_FALSE(shown(ThreadingForm::ThreadSide));
    EXPECT_FALSE(shown(ThreadingForm::TapFeed));
    EXPECT_TRUE(window.taperCheck()->isHidden());
    EXPECT_EQ(window.caption(0)->text(), "&Starting X Dia. Position=");
    EXPECT_EQ(window.caption(2)->text(), "&Length of Thread=");
    // Machine type 1 offers the two turrets, not "QX-05/13".
    EXPECT_FALSE(window.optionButton(ThreadingForm::TurretChoice, 1)->isHidden());
    EXPECT_TRUE(window.optionButton(ThreadingForm::TurretChoice, 2)->isHidden());

    window.optionButton(ThreadingForm::ThreadingType, ThreadingForm::TapDie)->click();
    EXPECT_TRUE(shown(ThreadingForm::TapFeed));
    EXPECT_FALSE(shown(ThreadingForm::TurretChoice));
    EXPECT_EQ(window.caption(0)->text(), "");
    EXPECT_TRUE(window.binding()->edit(ThreadingForm::TaperAmountField)->isHidden());
}

TEST_F(ThreadingWindowsTest, OkPutsTheCodeOnTheClipboardAndFieldsSurvive) {
    ThreadingWindow window(ui, context);
    window.prepare(context);
    window.show();
    ASSERT_EQ(window.threadList()->itemText(0), "Non Common");
    const int entry = window.threadList()->findText("1/4-20 UNC");
    ASSERT_GT(entry, 0);
    emit window.threadList()->activated(entry);
    EXPECT_EQ(edit(window.binding(), ThreadingForm::DiameterField)->text(), ".25");
    EXPECT_EQ(edit(window.binding(), ThreadingForm::FeedField)->text(), ".05");
    edit(window.binding(), ThreadingForm::EndZField)->setText("-.5");
    window.pressOk();
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), window.model().output());
    EXPECT_EQ(QApplication::clipboard()->text().left(22), "G0X.35Z-.05T?M3S1=1400");
    EXPECT_EQ(ui.texts().back(), ThreadPasteMessage);

    window.prepare(context);  // opened again: the list starts at "Non Common", fields stay
    EXPECT_EQ(window.threadList()->currentIndex(), 0);
    EXPECT_EQ(edit(window.binding(), ThreadingForm::EndZField)->text(), "-.5");
}

TEST_F(ThreadingWindowsTest, OptionsWindowSavesWhenClosed) {
    G76Options shared{"01", "10", "60", ".001", ".001"};
    ThreadOptionsForm model(ui, context, shared);
    ThreadOptionsDialog dialog(model);
    EXPECT_EQ(dialog.windowTitle(), "G76 Thread Options");
    edit(dialog.binding(), "thdTextOpt(0)")->setText("03");
    dialog.reject();
    EXPECT_EQ(shared[0], "03");
    const std::string file = ReadFile(context.AppFolder + "THREAD.TXT");
    EXPECT_NE(file.find("[Threading Options]\r\n03,10,60,.001,.001\r\n"), std::string::npos);
}

TEST_F(ThreadingWindowsTest, TurnThreadCodeToTheClipboardAndFieldsToTheIniFile) {
    TurnThreadForm model(ui, context);
    TurnThreadDialog dialog(model);
    for (const auto& [key, text] : {std::pair{"D", ".25"},
                                    {"d", ".2"},
                                    {"p", ".05"},
                                    {"P1", ".02"},
                                    {"A", ".3"},
                                    {"St", ".3"}})
        edit(dialog.binding(), key)->setText(text);
    dialog.runCommand(TurnThreadForm::CreateCommand);
    EXPECT_TRUE(dialog.codeBox()->toPlainText().startsWith("M3S4000\nT202(TURN-1)\n"));
    EXPECT_EQ(dialog.lengthLabel()->text().toStdString(), model.lengthLabel());
    EXPECT_EQ(edit(dialog.binding(), "H")->text(), ".025");

    dialog.codeBox()->setPlainText("G0X1.\nM30");  // the code box may be edited
    dialog.runCommand(TurnThreadForm::ClipboardCommand);
    EXPECT_EQ(QApplication::clipboard()->text(), "G0X1.\r\nM30");
    EXPECT_EQ(ui.texts().back(), TurnThreadPasteMessage);
    EXPECT_EQ(ReadFile(context.AppFolder + "Turn-Thd.INI").substr(0, 13), "\".25\"\r\n\".2\"\r\n");
}

TEST_F(EditorFixture, ThreadingMenuAndToolbarButtonOpenOneThreadingWindow) {
    ASSERT_NE(open(1, "G0\r\n"), nullptr);
    QAction* item = editorItem("P&rog", "&Threading");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start(10);
    item->trigger();
    auto* thread = window->findChild<ThreadingWindow*>();
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(thread->isHidden());

    auto* toolbar = window->findChild<QToolBar*>("pnlToolBar");
    ASSERT_NE(toolbar, nullptr);
    QAction* button = toolbar->actions().value(14);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    button->trigger();
    closer.stop();
    EXPECT_EQ(window->findChildren<ThreadingWindow*>().size(), 1);
}

TEST_F(ThreadingWindowsTest, G76OptionsMenuSavesAndActivatesAgain) {
    ThreadingWindow window(ui, context);
    window.prepare(context);
    window.model().chooseOption(ThreadingForm::ThreadList, 1);
    QTimer::singleShot(0, [] {
        auto* options = qobject_cast<ThreadOptionsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(options, nullptr);
        options->binding()->edit("thdTextOpt(4)")->setText(".003");
        options->accept();
    });
    window.optionsAction()->trigger();
    EXPECT_EQ(window.model().g76Options()[4], ".003");
    EXPECT_EQ(window.model().option(ThreadingForm::ThreadList), 0);  // activated again
    EXPECT_NE(ReadFile(context.AppFolder + "THREAD.TXT").find("\r\n01,10,60,.001,.003\r\n"),
              std::string::npos);
}

TEST_F(EditorFixture, TurnThreadButtonOpensTurnThreadAndClosesTheThreadingWindow) {
    ASSERT_NE(open(1, "G0\r\n"), nullptr);
    bool turnThreadShown = false, clicked = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&turnThreadShown, &clicked] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* turn = qobject_cast<TurnThreadDialog*>(modal)) {
            turnThreadShown = true;
            turn->reject();
        } else if (auto* thread = qobject_cast<ThreadingWindow*>(modal); thread && !clicked) {
            // Clicked from a timer of its own: the turn-thread window's loop runs inside
            // the click, and this timer does not fire again until its handler returns.
            clicked = true;
            QTimer::singleShot(0, thread->findChild<QPushButton*>("Command1"), &QPushButton::click);
        }
    });
    driver.start(10);
    editorItem("P&rog", "&Threading")->trigger();
    driver.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(turnThreadShown);
    EXPECT_EQ(window->findChild<ThreadingWindow*>(), nullptr);
}

}  // namespace
}  // namespace lathpad::test

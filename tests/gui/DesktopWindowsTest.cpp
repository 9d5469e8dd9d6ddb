// The windows as a desktop user meets them: the main window's size on the first
// start, every window's texts readable in full, the drill chart's list on its first
// opening, Esc on the calculators, the comparison window above its main window and
// the keyboard reaching every menu item and check box.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextEdit>
#include <QToolButton>
#include <functional>
#include <map>

#include "EditorFixture.h"
#include "app/AppFolder.h"
#include "app/FolderSetupWindow.h"
#include "app/Twips.h"
#include "base/MemorySettingsStore.h"
#include "base/Settings.h"
#include "calc/CenterDrillWindow.h"
#include "calc/CncCalculatorWindow.h"
#include "calc/DrillChartWindow.h"
#include "calc/NoseRadiusWindow.h"
#include "calc/PartsWindow.h"
#include "calc/SfmWindow.h"
#include "calc/TapDrillWindow.h"
#include "calc/TriangleWindow.h"
#include "checks/CompareWindow.h"
#include "checks/LineNumDialog.h"
#include "checks/QueueWindow.h"
#include "comm/ExaminePositionsDialog.h"
#include "comm/ParametersDialog.h"
#include "comm/SndWindow.h"
#include "comm/SwitchboxDialog.h"
#include "convert/ConvertFileWindow.h"
#include "datapage/DataPageDialog.h"
#include "datapage/SimBitDialog.h"
#include "datapage/SimDialog.h"
#include "dialogs/FolderChooser.h"
#include "editor/FindWindow.h"
#include "editor/ProgramTemplatesDialog.h"
#include "generators/CutOffChamferDialog.h"
#include "generators/CutOffToolDialog.h"
#include "help/HelpViewer.h"

namespace lathpad::test {
namespace {

QString Shown(const QString& text) {
    QString shown = text;
    return shown.replace("&&", "\x01").remove('&').replace('\x01', '&');
}

// The width a text of one line needs in `widget`'s font.
int TextWidth(const QWidget& widget, const QString& text) {
    return widget.fontMetrics().horizontalAdvance(Shown(text));
}

// Why a widget cannot show its whole text, or empty when it can.
QString Clipping(QWidget& widget) {
    QStyle* style = widget.style();
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText) return {};
        if (label->wordWrap()) {
            return label->heightForWidth(label->width()) > label->height()
                       ? QString("needs %1 px height, has %2")
                             .arg(label->heightForWidth(label->width()))
                             .arg(label->height())
                       : QString();
        }
        const QSize needed = label->minimumSizeHint();
        if (needed.width() > label->width() || label->fontMetrics().height() > label->height())
            return QString("needs %1x%2, has %3x%4")
                .arg(needed.width())
                .arg(needed.height())
                .arg(label->width())
                .arg(label->height());
        return {};
    }
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal) return {};
        // The frame, the edit's own margin of 2 on each side and its text margins.
        const QMargins margins = edit->textMargins();
        const int room = edit->width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4 -
                         margins.left() - margins.right();
        return TextWidth(*edit, edit->text()) > room ? QString("text needs %1 px, has %2")
                                                           .arg(TextWidth(*edit, edit->text()))
                                                           .arg(room)
                                                     : QString();
    }
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        if (combo->currentText().isEmpty()) return {};
        // The field the style draws the current text into, eliding what does not fit.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const int room =
            style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
        const int needed = TextWidth(*combo, combo->currentText());
        return needed > room ? QString("text needs %1 px, has %2").arg(needed).arg(room)
                             : QString();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        if (button->text().isEmpty()) return {};
        // A toolbar button that shows its picture alone shows no text to clip.
        if (auto* tool = qobject_cast<QToolButton*>(button);
            tool && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return {};
        int needed = TextWidth(*button, button->text());
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            needed += style->pixelMetric(QStyle::PM_IndicatorWidth) +
                      style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        else
            needed += 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
        return needed > button->width()
                   ? QString("needs %1 px, has %2").arg(needed).arg(button->width())
                   : QString();
    }
    if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        const int needed = TextWidth(*group, group->title()) + 8;
        return needed > group->width()
                   ? QString("title needs %1 px, has %2").arg(needed).arg(group->width())
                   : QString();
    }
    return {};
}

// Every visible label, field, list and button of a window whose text does not fit.
std::vector<std::string> ClippedTexts(QWidget& window) {
    std::vector<std::string> clipped;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window)) continue;
        QString why = Clipping(*widget);
        if (why.isEmpty()) continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) text = edit->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
        if (auto* combo = qobject_cast<QComboBox*>(widget)) text = combo->currentText();
        if (auto* group = qobject_cast<QGroupBox*>(widget)) text = group->title();
        clipped.push_back((window.objectName() + ": " + widget->metaObject()->className() + " \"" +
                           text.left(40) + "\" " + why)
                              .toStdString());
    }
    return clipped;
}

void ShowAndSettle(QWidget& window) {
    window.show();
    QApplication::processEvents();
    // A text set while those events were handled re-lays its window in the next pass.
    QApplication::processEvents();
}

// A window with the models it shows, which must outlive it.
struct OpenWindow {
    std::shared_ptr<void> models;
    std::unique_ptr<QWidget> window;
};

template <typename Model, typename Dialog>
OpenWindow WithModel(std::shared_ptr<Model> model) {
    auto dialog = std::make_unique<Dialog>(*model, nullptr);
    return {model, std::move(dialog)};
}

class DesktopWindowsTest : public EditorFixture {
  public:
    FormContext context() {
        FormContext c = window->state().formContext();
        c.AppFolder = PrepareAppFolder({LATHPAD_SHIPPED_DATA_DIR});
        c.MachineType = 1;
        return c;
    }
    ScriptedUi& scriptedUi() { return ui; }
    MainWindow& main() { return *window; }
    DataPageShared dataPage;
    MemorySettingsStore settings;
    FindState find;
};

struct WindowCase {
    const char* name;
    std::function<OpenWindow(DesktopWindowsTest&)> open;
};

// A window made from the messages' Ui and the surroundings alone.
template <typename Window>
OpenWindow WindowOf(DesktopWindowsTest& t) {
    return {nullptr, std::make_unique<Window>(t.scriptedUi(), t.context())};
}

// The data page of a machine type: each type lays its fields out differently.
std::function<OpenWindow(DesktopWindowsTest&)> DataPageOf(int machineType) {
    return [machineType](DesktopWindowsTest& t) {
        FormContext context = t.context();
        context.MachineType = machineType;
        return WithModel<DataPageForm, DataPageDialog>(
            std::make_shared<DataPageForm>(t.scriptedUi(), context, t.dataPage));
    };
}

const WindowCase kWindows[] = {
    {"calculator", WindowOf<CncCalculatorWindow>},
    {"centre drill", WindowOf<CenterDrillWindow>},
    {"nose radius", WindowOf<NoseRadiusWindow>},
    {"speeds and feeds", WindowOf<SfmWindow>},
    {"tap drill", WindowOf<TapDrillWindow>},
    {"triangle", WindowOf<TriangleWindow>},
    {"parts", WindowOf<PartsWindow>},
    {"drill chart", WindowOf<DrillChartWindow>},
    {"line numbers", WindowOf<LineNumDialog>},
    {"comparison",
     [](DesktopWindowsTest& t) -> OpenWindow {
         return {nullptr, std::make_unique<CompareWindow>(t.scriptedUi(), t.settings)};
     }},
    {"conversion",
     [](DesktopWindowsTest& t) -> OpenWindow {
         return {nullptr,
                 std::make_unique<ConvertFileWindow>(t.scriptedUi(), t.context(), t.settings)};
     }},
    {"find",
     [](DesktopWindowsTest& t) -> OpenWindow {
         return {nullptr,
                 std::make_unique<FindWindow>(t.scriptedUi(), t.find, [] { return nullptr; })};
     }},
    {"queuing codes",
     [](DesktopWindowsTest& t) -> OpenWindow {
         return {nullptr, std::make_unique<QueueWindow>(
                              t.scriptedUi(), t.context().AppFolder,
                              [] { return std::array<PaneEdit*, 3>{}; }, [] { return 1; })};
     }},
    {"code help",
     [](DesktopWindowsTest& t) -> OpenWindow {
         return {nullptr,
                 std::make_unique<HelpViewer>(HelpKind::Codes, t.scriptedUi(), t.main().state())};
     }},
    {"folder setup",
     [](DesktopWindowsTest& t) -> OpenWindow {
         return {nullptr, std::make_unique<FolderSetupWindow>(
                              t.scriptedUi(), t.context(),
                              ShortcutPlaces{"/nonexistent/", "/nonexistent/", "lathpad"})};
     }},
    {"data page of type 1", DataPageOf(1)},
    {"data page of type 5", DataPageOf(5)},
    {"data page of type 13", DataPageOf(13)},
    {"data page of type 20", DataPageOf(20)},
    {"folder chooser",
     [](DesktopWindowsTest& t) -> OpenWindow {
         return {nullptr, std::make_unique<FolderChooser>(nullptr, "Choose a Folder...",
                                                          t.context().AppFolder)};
     }},
    {"simulation data",
     [](DesktopWindowsTest& t) {
         return WithModel<SimForm, SimDialog>(
             std::make_shared<SimForm>(t.scriptedUi(), t.context()));
     }},
    {"tool bits",
     [](DesktopWindowsTest& t) {
         return WithModel<SimBitForm, SimBitDialog>(
             std::make_shared<SimBitForm>(t.scriptedUi(), t.context()));
     }},
    {"templates",
     [](DesktopWindowsTest& t) {
         return WithModel<ProgramTemplatesForm, ProgramTemplatesDialog>(
             std::make_shared<ProgramTemplatesForm>(t.scriptedUi(), t.context(), "Other"));
     }},
    {"templates being edited",
     [](DesktopWindowsTest& t) {
         OpenWindow open = WithModel<ProgramTemplatesForm, ProgramTemplatesDialog>(
             std::make_shared<ProgramTemplatesForm>(t.scriptedUi(), t.context(), "Other"));
         open.window->findChild<QPushButton*>("Edit")->click();
         return open;
     }},
    {"cut-off chamfer",
     [](DesktopWindowsTest& t) {
         return WithModel<CutOffChamferForm, CutOffChamferDialog>(
             std::make_shared<CutOffChamferForm>(t.scriptedUi(), t.context(), t.dataPage));
     }},
    {"communication",
     [](DesktopWindowsTest& t) -> OpenWindow {
         auto machine = std::make_shared<CommMachine>(
             CommMachine{DefaultMachineSettings(), DefaultMachineSettings()});
         auto window = std::make_unique<SndWindow>(nullptr, *machine, nullptr, false, CommHooks{},
                                                   &t.scriptedUi());
         return {machine, std::move(window)};
     }},
    {"parameters",
     [](DesktopWindowsTest& t) -> OpenWindow {
         return {nullptr, std::make_unique<ParametersDialog>(nullptr, t.main().state())};
     }},
    {"switchbox",
     [](DesktopWindowsTest& t) -> OpenWindow {
         return {nullptr, std::make_unique<SwitchboxDialog>(nullptr, t.context())};
     }},
    {"examine",
     [](DesktopWindowsTest&) -> OpenWindow {
         return {nullptr,
                 std::make_unique<ExaminePositionsDialog>(nullptr, std::string("%\r\nO1\r\n%"))};
     }},
    {"cut-off tool",
     [](DesktopWindowsTest& t) {
         return WithModel<CutOffToolForm, CutOffToolDialog>(
             std::make_shared<CutOffToolForm>(t.scriptedUi(), t.context()));
     }},
};

// The font scale stays for the rest of the run only while a test runs.
class FontScale {
  public:
    explicit FontScale(double scale) : saved_(QApplication::font()) {
        QFont font = saved_;
        font.setPointSizeF(saved_.pointSizeF() * scale);
        QApplication::setFont(font);
    }
    ~FontScale() { QApplication::setFont(saved_); }

  private:
    QFont saved_;
};

TEST_F(DesktopWindowsTest, NoWindowClipsItsTexts) {
    // The default font, and the larger one a shop PC far from its user may have.
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        FontScale font(scale);
        // A main window started in that font, with an editor of a three-path program.
        window = std::make_unique<MainWindow>(ui);
        window->resize(1200, 800);
        ASSERT_NE(open(1, "O1\r\n$2\r\nG0\r\n$3\r\nM99\r\n"), nullptr);
        ShowAndSettle(*window);
        for (const std::string& clipped : ClippedTexts(*window)) ADD_FAILURE() << clipped;
        for (const WindowCase& c : kWindows) {
            SCOPED_TRACE(c.name);
            OpenWindow open = c.open(*this);
            ShowAndSettle(*open.window);
            // A calculator's fields take numbers as wide as its widest.
            if (qobject_cast<CalcWindowBase*>(open.window.get()))
                for (QLineEdit* edit : open.window->findChildren<QLineEdit*>())
                    edit->setText(WidestNumber);
            for (const std::string& clipped : ClippedTexts(*open.window)) ADD_FAILURE() << clipped;
        }
    }
}

TEST_F(DesktopWindowsTest, DrillChartShowsWholeRowsOnItsFirstOpening) {
    DrillChartWindow chart(scriptedUi(), context());
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QListWidget* list = chart.list();
    ASSERT_GT(list->count(), 0);
    const QRect viewport = list->viewport()->rect();
    const QFontMetrics metrics = list->fontMetrics();
    // The rows at the start of the list are painted, each one whole.
    EXPECT_TRUE(viewport.contains(list->visualItemRect(list->item(0))));
    int shown = 0;
    for (int row = 0; row < list->count(); ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        if (!viewport.intersects(rect)) continue;
        ++shown;
        SCOPED_TRACE(list->item(row)->text().toStdString());
        EXPECT_GE(rect.width(), metrics.horizontalAdvance(list->item(row)->text()));
        EXPECT_GE(rect.height(), metrics.height());
    }
    EXPECT_GT(shown, 1);
}

TEST_F(DesktopWindowsTest, EscClosesTheCalculatorsWithACloseButton) {
    struct Case {
        const char* name;
        std::function<OpenWindow(DesktopWindowsTest&)> open;
        bool closes;
    } cases[] = {
        {"centre drill", WindowOf<CenterDrillWindow>, true},
        {"nose radius", WindowOf<NoseRadiusWindow>, true},
        {"speeds and feeds", WindowOf<SfmWindow>, true},
        {"tap drill", WindowOf<TapDrillWindow>, true},
        {"triangle", WindowOf<TriangleWindow>, true},
        {"parts", WindowOf<PartsWindow>, true},
        {"calculator", WindowOf<CncCalculatorWindow>, false},  // Esc is its clear key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow open = c.open(*this);
        ShowAndSettle(*open.window);
        open.window->activateWindow();
        QWidget* target = open.window.get();
        if (auto* field = open.window->findChild<QLineEdit*>()) {
            field->setFocus();
            target = field;
        }
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_EQ(open.window->isVisible(), !c.closes);
    }
}

TEST_F(DesktopWindowsTest, ComparisonStaysAboveTheMainWindowWithTwoBoxesOfOneWidth) {
    const std::string folder = MakeMachineFolder(root, "cmp", 1);
    const std::string shortName = WriteFile(folder + "A.CNC", "O1\r\n");
    const std::string longName =
        WriteFile(folder + std::string(60, 'B') + ".CNC", "O1\r\nG0 X1. Z2.\r\n");
    ASSERT_NE(open(1, "O1\r\n"), nullptr);
    ui.addAnswer(shortName);
    ui.addAnswer(longName);
    QAction* item = editorItem("&File", "Compar&e Files");
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* compare = window->findChild<CompareWindow*>();
    ASSERT_NE(compare, nullptr);
    // A window of its own that the desktop keeps above its main window.
    EXPECT_TRUE(compare->isWindow());
    EXPECT_EQ(compare->parentWidget(), window.get());
    // Its menu keys open its own menu, not the main window's.
    compare->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == compare; }));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : compare, Qt::Key_F,
                    Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->window()->parentWidget()->window(), compare);
    popup->close();

    compare->compare();
    QApplication::processEvents();
    EXPECT_LT(compare->oldBox()->x(), compare->newBox()->x());
    EXPECT_NEAR(compare->oldBox()->width(), compare->newBox()->width(), 1);
    EXPECT_EQ(ClippedTexts(*compare), std::vector<std::string>{});
    compare->close();
}

QCheckBox* CheckBoxCaptioned(QWidget& window, const QString& caption) {
    for (QCheckBox* box : window.findChildren<QCheckBox*>())
        if (box->text() == caption) return box;
    return nullptr;
}

TEST_F(DesktopWindowsTest, FindWindowsCheckBoxesAnswerTheirAltKeys) {
    ASSERT_NE(open(1, "O1\r\nX1.\r\n"), nullptr);
    QAction* item = editorItem("&Search", "&Find");
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* find = window->findChild<FindWindow*>();
    ASSERT_NE(find, nullptr);
    find->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == find; }));
    struct Case {
        const char* caption;
        Qt::Key key;
    } cases[] = {{"Match &Value", Qt::Key_V}, {"Match &Case", Qt::Key_C}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QCheckBox* box = CheckBoxCaptioned(*find, c.caption);
        ASSERT_NE(box, nullptr);
        const bool before = box->isChecked();
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        // A mnemonic presses the box as a click does, after showing it pressed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->isChecked() != before; }, 1000));
    }
}

// The letter after a single "&" of a caption, upper case; none when it has no mnemonic.
QChar Mnemonic(const QString& caption) {
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

// Items of one menu (and of its sub-menus) whose mnemonic another visible item shares:
// the keyboard then only moves between them and never chooses one.
std::vector<std::string> SharedMnemonics(const QString& path, const QList<QAction*>& actions) {
    std::vector<std::string> shared;
    std::map<QChar, QString> seen;
    for (QAction* action : actions) {
        if (!action->isVisible() || action->isSeparator()) continue;
        const QChar letter = Mnemonic(action->text());
        if (!letter.isNull()) {
            auto [it, fresh] = seen.emplace(letter, action->text());
            if (!fresh)
                shared.push_back((path + ": \"" + it->second + "\" and \"" + action->text() +
                                  "\" share " + letter)
                                     .toStdString());
        }
        if (QMenu* menu = action->menu()) {
            auto inner = SharedMnemonics(path + " > " + action->text(), menu->actions());
            shared.insert(shared.end(), inner.begin(), inner.end());
        }
    }
    return shared;
}

// Controls of one window that share a mnemonic: Alt and the letter only moves the focus
// between them.
std::vector<std::string> SharedControlMnemonics(QWidget& window) {
    std::vector<std::string> shared;
    std::map<QChar, QString> seen;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window)) continue;
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            text = label->text();
        if (auto* group = qobject_cast<QGroupBox*>(widget)) text = group->title();
        const QChar letter = Mnemonic(text);
        if (letter.isNull()) continue;
        auto [it, fresh] = seen.emplace(letter, text);
        if (!fresh)
            shared.push_back((window.objectName() + ": \"" + it->second + "\" and \"" + text +
                              "\" share " + letter)
                                 .toStdString());
    }
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        auto inMenus = SharedMnemonics(window.objectName() + " menu", bar->actions());
        shared.insert(shared.end(), inMenus.begin(), inMenus.end());
    }
    return shared;
}

TEST_F(DesktopWindowsTest, NoTwoItemsOfAMenuShareAMnemonic) {
    EXPECT_EQ(SharedMnemonics("main window", window->menuBar()->actions()),
              std::vector<std::string>{});
    ASSERT_NE(open(1, "O1\r\n"), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(SharedMnemonics("editor", window->menuBar()->actions()), std::vector<std::string>{});
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        OpenWindow open = c.open(*this);
        ShowAndSettle(*open.window);
        EXPECT_EQ(SharedControlMnemonics(*open.window), std::vector<std::string>{});
    }
}

TEST_F(DesktopWindowsTest, NoseRadiusSketchKeepsItsCaptionsInsideTheWindow) {
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        FontScale font(scale);
        NoseRadiusWindow radius(scriptedUi(), context());
        ShowAndSettle(radius);
        radius.fieldEdit(NoseRadiusForm::NoseRadiusField)->setText(".0312");
        radius.model().enterField(NoseRadiusForm::AngleField, "45");
        const NoseRadiusWindow::Sketch sketch = radius.sketch();
        for (const QRect& text : {sketch.result, sketch.diameterCaption, sketch.zCaption})
            EXPECT_TRUE(radius.rect().contains(text)) << text.x() << "," << text.y();
        // Below the fields, and the diameter caption left of the sketch's vertical line.
        EXPECT_GT(sketch.result.top(),
                  radius.fieldEdit(NoseRadiusForm::AngleField)->geometry().bottom());
        EXPECT_GE(sketch.result.width(),
                  radius.fontMetrics().horizontalAdvance(ToQt(radius.model().result())));
        EXPECT_LT(sketch.diameterCaption.right(), sketch.nose.x() - 30);
    }
}

TEST(ClippedTexts, FindsTextsWiderThanTheirWidgets) {
    App();
    QWidget window;
    window.setObjectName("w");
    auto* label = new QLabel("Tool Nose Radius=", &window);
    auto* edit = new QLineEdit(".2500", &window);
    auto* combo = new QComboBox(&window);
    combo->addItem("01 Example front OD holder 12mm");
    auto* box = new QCheckBox("Match &Value", &window);
    auto* button = new QPushButton("Set Parameters by Examing a File", &window);
    const std::vector<QWidget*> widgets = {label, edit, combo, box, button};
    window.show();
    for (QWidget* widget : widgets) widget->setGeometry(0, 0, 20, 30);
    EXPECT_EQ(ClippedTexts(window).size(), widgets.size());
    for (QWidget* widget : widgets) widget->setGeometry(0, 0, 400, 30);
    EXPECT_EQ(ClippedTexts(window), std::vector<std::string>{});
}

TEST(MainWindowPlace, FirstStartFillsMostOfTheScreenLaterStartsTheStoredPlace) {
    App();
    QWidget window;
    MemorySettingsStore store;
    const WindowPlace defaults = AppSettings{}.mainPlace;
    PlaceMainWindow(window, store, defaults);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NEAR(window.width(), area.width() * FirstStartScreenShare, 1);
    EXPECT_NEAR(window.height(), area.height() * FirstStartScreenShare, 1);
    EXPECT_LE((window.geometry().center() - area.center()).manhattanLength(), 2);

    const WindowPlace stored{300, 450, 4000, 7000};
    WriteSetting(store, settings::Position, FormatWindowPlace(stored));
    PlaceMainWindow(window, store, stored);
    EXPECT_EQ(window.size(), ScreenRectOf(stored).size());
    EXPECT_EQ(window.pos(), ScreenRectOf(stored).topLeft());
}

}  // namespace
}  // namespace lathpad::test

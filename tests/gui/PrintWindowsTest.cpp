// Printing offscreen: the printer setup dialog, the progress window and its Cancel,
// and a program printed as "/P" prints it where no printer is installed.

#include <QBuffer>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "EditorFixture.h"
#include "PdfText.h"
#include "app/AppState.h"
#include "app/QtSettingsStore.h"
#include "base/MemorySettingsStore.h"
#include "help/HelpViewer.h"
#include "print/PrintCommands.h"
#include "print/PrintJobWindow.h"
#include "print/PrintSetDialog.h"

namespace lathpad::test {
namespace {

const char* ThreePaths =
    "O1000\r\n(ROUGH X)\r\nG0 X1.\r\nM30\r\n"
    "$2\r\nO2000\r\nG1 Z2.\r\nM30\r\n"
    "$3\r\nO3000\r\nG28 U0.\r\nM30\r\n";

template <typename T>
T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(PrintSetDialogTest, FirstStartValuesAndSavingTheTextOnlyPage) {
    App();
    MemorySettingsStore store;
    PrintSetDialog dialog(store);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Printer Setup");
    EXPECT_EQ(Child<QLineEdit>(dialog, "Text2")->text(), "0");
    EXPECT_EQ(Child<QLineEdit>(dialog, "Text3")->text(), "80");
    EXPECT_EQ(Child<QLineEdit>(dialog, "Text4")->text(), "58");
    EXPECT_EQ(dialog.options().font.name, "MS Sans Serif");
    EXPECT_EQ(dialog.options().font.size, 8);
    EXPECT_NE(dialog.options().font.bold, 0);

    auto* textOnly = Child<QCheckBox>(dialog, "Check1");
    auto* textPage = Child<QGroupBox>(dialog, "TextPrinterSetup");
    EXPECT_FALSE(textOnly->isChecked());
    EXPECT_FALSE(textPage->isVisible());
    textOnly->click();
    EXPECT_TRUE(textPage->isVisible());

    Child<QLineEdit>(dialog, "Text2")->setText("4");
    Child<QLineEdit>(dialog, "Text3")->setText("133");
    Child<QPushButton>(dialog, "CSCmd2")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReadSetting(store, settings::SendTextOnly), "1");
    EXPECT_EQ(ReadSetting(store, settings::LeftMargin), "4");
    EXPECT_EQ(ReadSetting(store, settings::WidthInChar), "133");
    EXPECT_EQ(ReadSetting(store, settings::HeightInLines), "58");
    EXPECT_EQ(ReadSetting(store, settings::PrintFontName), "MS Sans Serif");
}

TEST(PrintSetDialogTest, CancelStoresNothingButAChosenFontHolds) {
    App();
    MemorySettingsStore store;
    PrintSetDialog dialog(store);
    dialog.show();
    Child<QLineEdit>(dialog, "Text3")->setText("133");
    QFont font("DejaVu Sans Mono");
    font.setPointSize(11);
    dialog.takeFont(font);
    Child<QPushButton>(dialog, "CSCmd1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(ReadSetting(store, settings::WidthInChar), "80");
    EXPECT_EQ(ReadSetting(store, settings::PrintFontName), "DejaVu Sans Mono");
    EXPECT_EQ(ReadSetting(store, settings::PrintFontSize), "11");
    EXPECT_EQ(ReadSetting(store, settings::PrintFontBold), "0");
}

TEST(PrintSetDialogTest, FocusShowsTheFieldsHint) {
    App();
    MemorySettingsStore store;
    PrintSetDialog dialog(store);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* margin = Child<QLineEdit>(dialog, "Text2");
    margin->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Child<QLabel>(dialog, "Label2")
                    ->text()
                    .startsWith("Input the amount of Left Margin in Characters."));
    EXPECT_EQ(margin->selectedText(), "0");
}

// Three columns of 10 one-line pages, as the page model lays them out.
PrintLayout ManyPages() {
    ProgramPrint program;
    program.machineType = 7;
    for (int i = 1; i <= 40; ++i) program.panes[0] += "N" + std::to_string(i) + "\r\n";
    PrintOptions options;
    options.widthInChar = 80;
    options.heightInLines = 13;
    return LayOutProgram(program, TextOnlyGeometry(options));
}

TEST(PrintJobWindowTest, CancelEndsTheJobAtTheNextLine) {
    App();
    PrintOptions options;
    options.sendTextOnly = 1;
    options.widthInChar = 80;
    options.heightInLines = 13;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const ListingSetup setup = ListingSetupFor(writer, options);

    PrintJobWindow job("/cnc/P.CNC", "Test printer");
    EXPECT_EQ(job.windowTitle(), "Printing /cnc/P.CNC");
    EXPECT_EQ(Child<QLabel>(job, "Label2")->text(), "Printing to: Test printer");
    int linesSent = 0;
    QObject::connect(&job, &PrintJobWindow::lineSent, [&](int) {
        if (++linesSent == 3) job.cancelButton()->click();
    });
    job.show();
    EXPECT_FALSE(job.print(writer, ManyPages(), setup));
    EXPECT_TRUE(job.cancelled());
    EXPECT_EQ(linesSent, 3);
    EXPECT_EQ(job.step(), "Printing Page 1 of 5");
}

TEST(PrintToPdfTest, GraphicsAndTextOnlyListingsReadBackInOrder) {
    App();
    ProgramPrint program;
    program.machineType = 5;
    program.panes = {"O1000\r\nG0 X1.\r\n", "$2\r\nO2000\r\nG1 Z2.\r\n", ""};
    program.caption = "/cnc/TWO.CNC";
    program.date = "12-31-26";
    const LayOutListing layOut = [&](const PageGeometry& page) {
        return LayOutProgram(program, page);
    };
    for (int textOnly : {0, 1}) {
        TempDir dir;
        PrintOptions options;
        options.font = {"DejaVu Sans", 10, 0, 0, 0, 0, 0, 0, 0};
        options.sendTextOnly = textOnly;
        options.widthInChar = 80;
        options.heightInLines = 58;
        ScriptedUi ui;
        const std::string pdf = dir.file("TWO.pdf");
        PrintJobWindow job("/cnc/TWO.CNC", ToQt(pdf));
        ASSERT_TRUE(SendListing(job, ui, AppPrinter(), {pdf, true, false}, layOut, options));
        EXPECT_TRUE(ui.shown().empty());
        EXPECT_TRUE(RowsInOrder(PdfText(pdf), {{"File Name: /cnc/TWO.CNC", "Page 1 of 1"},
                                               {"Machine= QX-05 Mitsubishi"},
                                               {"O1000", "|$2"},
                                               {"G0 X1.", "|O2000"},
                                               {"|G1 Z2."}}))
            << "text only: " << textOnly;
    }
}

TEST(PrintToPdfTest, UnreadableTextFileIsReported) {
    App();
    ScriptedUi ui;
    TempDir dir;
    PrintTextFile(nullptr, ui, dir.file("MISSING.TXT"));
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Error reading file!"}));
}

class PrintProgramTest : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // Without a printer the listing goes to a PDF file beside the program.
        ASSERT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty())
            << "these tests print to PDF and need a machine without printers";
    }
};

TEST_F(PrintProgramTest, CommandLinePrintWithoutPrinterWritesPdfBesideAndSaysSo) {
    EditorWindow* editor = open(1, ThreePaths, "P.CNC");
    ASSERT_NE(editor, nullptr);
    window->refreshEditorLayout();
    const std::string program = FromQt(editor->caption());
    PrintActiveProgram(*window, PrintStart::CommandLine);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the normal pointer is back
    const std::string pdf = PdfBeside(program);
    EXPECT_EQ(
        ui.texts(),
        (std::vector<std::string>{"No printer is installed: the listing was printed to " + pdf}));
    EXPECT_TRUE(RowsInOrder(PdfText(pdf), {{"File Name: " + program, "Printed ", "Page 1 of 1"},
                                           {"Machine= QX-01 Mitsubishi"},
                                           {"O1000", "|$2", "|$3"},
                                           {"(ROUGH X)", "|O2000", "|O3000"},
                                           {"G0 X1.", "|G1 Z2.", "|G28 U0."}}));
}

TEST_F(PrintProgramTest, CommandLinePrintsASinglePathProgramInOneColumnWithoutAsking) {
    std::string text;
    for (int i = 1; i <= 30; ++i) text += "N" + std::to_string(i) + "\r\n";
    EditorWindow* editor = open(7, text, "S.CNC");
    ASSERT_NE(editor, nullptr);
    window->refreshEditorLayout();
    PrintActiveProgram(*window, PrintStart::CommandLine);
    ASSERT_EQ(ui.shown().size(), 1u);  // only where the listing went; no column question
    EXPECT_TRUE(RowsInOrder(PdfText(PdfBeside(FromQt(editor->caption()))),
                            {{"Machine= Fanuc"}, {"N1"}, {"N2"}, {"N29"}, {"N30"}}));
}

TEST_F(PrintProgramTest, ExistingPdfBesideIsKeptUnlessReplacing) {
    EditorWindow* editor = open(1, ThreePaths, "P.CNC");
    ASSERT_NE(editor, nullptr);
    window->refreshEditorLayout();
    const std::string pdf = PdfBeside(FromQt(editor->caption()));
    WriteFile(pdf, "keep me");
    ui.addAnswer("no");
    PrintActiveProgram(*window, PrintStart::Toolbar);
    EXPECT_EQ(ReadFile(pdf), "keep me");
    ASSERT_EQ(ui.texts().size(), 1u);
    EXPECT_EQ(ui.texts()[0], pdf + " already exists. Do you want to replace it?");
}

// Answers the modal dialogs as they come up, in order, while it lives. The progress
// window is modal too but asks nothing.
class ModalAnswers {
  public:
    explicit ModalAnswers(std::vector<std::function<void(QWidget*)>> answers)
        : answers_(std::move(answers)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerNext(); });
        timer_.start(20);
    }

  private:
    void answerNext() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() == "frmPrinter") return;
        if (next_ < answers_.size()) answers_[next_++](modal);
    }

    std::vector<std::function<void(QWidget*)>> answers_;
    std::size_t next_ = 0;
    QTimer timer_;
};

TEST_F(PrintProgramTest, MenuPrintGoesThroughThePrintDialogAndThePreview) {
    EditorWindow* editor = open(1, ThreePaths, "P.CNC");
    ASSERT_NE(editor, nullptr);
    window->refreshEditorLayout();
    TempDir dir;
    const std::string pdf = dir.file("CHOSEN.pdf");
    AppPrinter().setOutputFileName(ToQt(pdf));
    QString previewTitle;
    bool printDialogShown = false;
    ModalAnswers answers({[&](QWidget* dialog) {
                              printDialogShown = qobject_cast<QPrintDialog*>(dialog) != nullptr;
                              static_cast<QDialog*>(dialog)->accept();
                          },
                          [&](QWidget* dialog) {
                              previewTitle = dialog->windowTitle();
                              static_cast<QDialog*>(dialog)->accept();
                          }});
    editorItem("&File", "&Print")->trigger();
    EXPECT_TRUE(printDialogShown);
    EXPECT_EQ(previewTitle, "Print Preview");
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_TRUE(RowsInOrder(PdfText(pdf), {{"Machine= QX-01 Mitsubishi"},
                                           {"O1000", "|$2", "|$3"},
                                           {"(ROUGH X)", "|O2000", "|O3000"}}));
}

TEST_F(PrintProgramTest, HelpViewerPrintsItsFileAfterThePrintDialog) {
    TempDir dir;
    AppState state;
    state.AppFolder = dir.path() + "/";
    state.MachineType = 9;
    const std::string help =
        WriteFile(dir.file("MGH01.TXT"), "\r\nTYPE NINE CODES\r\nM03 SPINDLE CW\r\nG00 RAPID\r\n");
    HelpViewer viewer(HelpKind::Codes, ui, state);
    viewer.show();
    const std::string pdf = dir.file("HELP.pdf");
    AppPrinter().setOutputFileName(ToQt(pdf));
    ModalAnswers answers({[](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); }});
    viewer.findChild<QPushButton*>("PrintButton")->click();
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_TRUE(RowsInOrder(PdfText(pdf), {{"File Name: " + help, "Page 1 of 1"},
                                           {"TYPE NINE CODES"},
                                           {"M03 SPINDLE CW"},
                                           {"G00 RAPID"}}));
}

TEST_F(PrintProgramTest, PrintSetupStoresThePageThenOpensPrintSet) {
    QString secondDialog;
    ModalAnswers answers({[](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); },
                          [&](QWidget* dialog) {
                              secondDialog = dialog->objectName();
                              dialog->findChild<QPushButton*>("CSCmd2")->click();
                          }});
    window->menus().mainAction("&File", "Print Set&up")->trigger();
    EXPECT_EQ(secondDialog, "PrintSet");
    QtSettingsStore& store = AppSettingsStore();
    EXPECT_EQ(ReadSetting(store, settings::PaperSize),
              std::to_string(static_cast<int>(AppPrinter().pageLayout().pageSize().id())));
    EXPECT_EQ(ReadSetting(store, settings::Orientation), "1");
    EXPECT_EQ(ReadSetting(store, settings::WidthInChar), "80");
}

TEST_F(PrintProgramTest, PrintItemsAndToolbarButtonAreEnabled) {
    ASSERT_NE(open(1, ThreePaths), nullptr);
    QAction* print = editorItem("&File", "&Print");
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction* setup = editorItem("&File", "Print Set&up");
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isEnabled());
}

}  // namespace
}  // namespace lathpad::test

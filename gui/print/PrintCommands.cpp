#include "print/PrintCommands.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/MainWindow.h"
#include "app/QtSettingsStore.h"
#include "app/QtUi.h"
#include "base/FileIO.h"
#include "base/Ui.h"
#include "datapage/DataPage.h"
#include "editor/EditorWindow.h"
#include "editor/ProgramDocument.h"
#include "machine/MachineTypes.h"
#include "print/PrintJobWindow.h"
#include "print/PrintSetDialog.h"
#include "print/PrintSettings.h"

namespace lathpad {

namespace {

// Windows' paper orientation codes, as the settings keep them.
constexpr int PortraitCode = 1;
constexpr int LandscapeCode = 2;
// Help files are small; a file past this is no help file.
constexpr std::size_t TextFileLimit = std::size_t{16} << 20;

void ApplyStoredSetup(QPrinter& printer, const SettingsStore& store) {
    const QString name = ToQt(ReadSetting(store, settings::PrinterName));
    if (!name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name))
        printer.setPrinterName(name);
    bool ok = false;
    const int paper = ToQt(ReadSetting(store, settings::PaperSize)).toInt(&ok);
    if (ok && paper > 0 && paper < QPageSize::LastPageSize)
        printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(paper)));
    const int bin = ToQt(ReadSetting(store, settings::PaperBin)).toInt(&ok);
    if (ok) printer.setPaperSource(static_cast<QPrinter::PaperSource>(bin));
    const int orientation = ToQt(ReadSetting(store, settings::Orientation)).toInt(&ok);
    if (ok)
        printer.setPageOrientation(orientation == LandscapeCode ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
}

void StoreSetup(const QPrinter& printer, SettingsStore& store) {
    WriteSetting(store, settings::PrinterName, FromQt(printer.printerName()));
    WriteSetting(store, settings::PaperSize,
                 std::to_string(static_cast<int>(printer.pageLayout().pageSize().id())));
    WriteSetting(store, settings::PaperBin,
                 std::to_string(static_cast<int>(printer.paperSource())));
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    WriteSetting(store, settings::Orientation,
                 std::to_string(landscape ? LandscapeCode : PortraitCode));
}

bool PrinterInstalled() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

// A printer that reports no paper size gets the first standard one.
bool PaperSizeReady(QPrinter& printer, Ui& ui) {
    if (printer.pageLayout().pageSize().isValid()) return true;
    ui.inform(PaperSizeNotSetMessage, ProgramTitle);
    if (printer.setPageSize(QPageSize(QPageSize::Letter))) return true;
    ui.inform(ChoosePaperSizeMessage, ProgramTitle);
    return false;
}

// The print dialog with its page range and its PDF output; false when cancelled.
bool AskPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
                      QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, 9999);
    return dialog.exec() == QDialog::Accepted;
}

PageRange RangeOf(const QPrinter& printer) {
    if (printer.printRange() != QPrinter::PageRange) return {};
    return {printer.fromPage(), printer.toPage()};
}

// The PDF file the print dialog chose, if it chose one.
std::string ChosenPdf(const QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::PdfFormat) return {};
    return FromQt(printer.outputFileName());
}

// The listing's pages as they will print; "&Print" starts the job.
bool ShowPreview(QPrinter& printer, const PrintOptions& options, const LayOutListing& layOut,
                 QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName("PrintPreview");
    dialog.setWindowTitle("Print Preview");
    auto* preview = new QPrintPreviewWidget(&printer, &dialog);
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, &dialog, [&](QPrinter* target) {
        const ListingSetup setup = ListingSetupFor(*target, options);
        QPainter painter(target);
        PaintListing(painter, *target, layOut(setup.geometry), setup, {});
    });
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton("&Print", QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(preview);
    layout->addWidget(buttons);
    dialog.resize(700, 800);
    return dialog.exec() == QDialog::Accepted;
}

void PrintListingToPrinter(QWidget* parent, QPrinter& printer, const QString& printed,
                           const LayOutListing& layOut, const PrintOptions& options) {
    PrintJobWindow job(printed, printer.printerName(), parent);
    job.show();
    job.setStep("Checking each printed line length...");
    const ListingSetup setup = ListingSetupFor(printer, options);
    const PrintLayout layout = layOut(setup.geometry);
    if (!layout.pages.empty()) job.print(printer, layout, setup);
    printer.setCopyCount(1);
}

// Where the listing goes and how: the chosen PDF file, the file beside the program
// when no printer is installed, or the printer.
void RunListing(QWidget* parent, Ui& ui, QPrinter& printer, const QString& printed,
                const std::string& fallbackPdf, const std::string& chosenPdf,
                const LayOutListing& layOut, const PrintOptions& options) {
    if (!chosenPdf.empty()) {
        PrintListingToPdf(parent, ui, printed, layOut, options, chosenPdf, false);
    } else if (!PrinterInstalled()) {
        if (PrintListingToPdf(parent, ui, printed, layOut, options, fallbackPdf, true))
            ui.inform("No printer is installed: the listing was printed to " + fallbackPdf,
                      PrintingTitle, Icon::Information);
    } else {
        PrintListingToPrinter(parent, printer, printed, layOut, options);
    }
}

}  // namespace

QPrinter& AppPrinter() {
    static QPrinter* printer = [] {
        auto* made = new QPrinter(QPrinter::HighResolution);
        ApplyStoredSetup(*made, AppSettingsStore());
        return made;
    }();
    return *printer;
}

std::string PdfBeside(const std::string& path) { return path + ".pdf"; }

bool PrintListingToPdf(QWidget* parent, Ui& ui, const QString& printed, const LayOutListing& layOut,
                       const PrintOptions& options, const std::string& pdfPath,
                       bool askBeforeReplacing) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(AppPrinter().pageLayout());
    writer.setResolution(600);
    writer.setCreator("LATHPAD");
    writer.setTitle(printed);

    PrintJobWindow job(printed, ToQt(pdfPath), parent);
    job.show();
    job.setStep("Checking each printed line length...");
    const ListingSetup setup = ListingSetupFor(writer, options);
    const PrintLayout layout = layOut(setup.geometry);
    if (layout.pages.empty() || !job.print(writer, layout, setup)) return false;
    job.close();

    std::error_code ec;
    if (askBeforeReplacing && std::filesystem::exists(pdfPath, ec)) {
        Message replace{pdfPath + " already exists. Do you want to replace it?", ProgramTitle,
                        Icon::Warning, Buttons::YesNo, Answer::No};
        if (ui.ask(replace) != Answer::Yes) return false;
    }
    const QByteArray& bytes = buffer.data();
    WriteFileResult written = WriteFileAtomically(
        pdfPath, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written.ok()) {
        ui.inform(written.reason, PrintingTitle, Icon::Critical);
        return false;
    }
    return true;
}

void PrintActiveProgram(MainWindow& window, PrintStart start) {
    EditorWindow* editor = window.activeEditor();
    if (!editor) return;
    Ui& ui = window.ui();
    QPrinter& printer = AppPrinter();
    if (!PaperSizeReady(printer, ui)) return;
    if (start == PrintStart::Menu && !AskPrintDialog(printer, &window)) return;

    const MachineSettings& machine = editor->document().machine();
    ProgramPrint program;
    program.panes = editor->panes();
    program.machineType = machine.MachType;
    program.caption = FromQt(editor->caption());
    program.date = TodayPrintDate();
    program.range = start == PrintStart::Menu ? RangeOf(printer) : PageRange{};
    if (ReadDataPage(program.panes, machine.MachType, machine.Metric != 0, window.state().DataPage))
        AppendDataPageSummary(program.panes, machine.MachType, window.state().DataPage.Summary);
    const PathGroup group = PathGroupOf(machine.MachType);
    if (group == PathGroup::Single || group == PathGroup::None)
        program.singleColumns = AskSingleColumns(ui, start == PrintStart::CommandLine);

    const PrintOptions options = LoadPrintOptions(AppSettingsStore());
    const LayOutListing layOut = [&](const PageGeometry& page) {
        return LayOutProgram(program, page);
    };
    if (start == PrintStart::Menu && !ShowPreview(printer, options, layOut, &window)) return;
    RunListing(&window, ui, printer, editor->caption(), PdfBeside(program.caption),
               start == PrintStart::Menu ? ChosenPdf(printer) : std::string(), layOut, options);
}

void PrintFromMenu(MainWindow& window) { PrintActiveProgram(window, PrintStart::Menu); }
void PrintFromToolbar(MainWindow& window) { PrintActiveProgram(window, PrintStart::Toolbar); }

void PrintSetup(MainWindow& window) {
    QPrinter& printer = AppPrinter();
    QPageSetupDialog setup(&printer, &window);
    if (setup.exec() != QDialog::Accepted) return;
    StoreSetup(printer, AppSettingsStore());
    PrintSetDialog dialog(AppSettingsStore(), &window);
    dialog.exec();
}

void PrintTextFile(QWidget* parent, Ui& ui, const std::string& path) {
    ReadFileResult file = ReadWholeFile(path, TextFileLimit);
    if (file.status != ReadFileResult::Status::Ok) {
        ui.inform(ReadErrorMessage, ProgramTitle);
        return;
    }
    QPrinter& printer = AppPrinter();
    if (!PaperSizeReady(printer, ui) || !AskPrintDialog(printer, parent)) return;
    PrintOptions options = LoadPrintOptions(AppSettingsStore());
    options.sendTextOnly = 1;  // a text file always prints in character cells
    const PageRange range = RangeOf(printer);
    const std::string date = TodayPrintDate();
    const LayOutListing layOut = [&](const PageGeometry&) {
        return LayOutTextFile(file.bytes, path, date, options, range);
    };
    RunListing(parent, ui, printer, ToQt(path), PdfBeside(path), ChosenPdf(printer), layOut,
               options);
}

}  // namespace lathpad

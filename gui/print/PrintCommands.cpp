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

bool PrintListingToPrinter(PrintJobWindow& job, QPrinter& printer, const LayOutListing& layOut,
                           const PrintOptions& options) {
    const ListingSetup setup = ListingSetupFor(printer, options);
    const PrintLayout layout = layOut(setup.geometry);
    const bool printed = !layout.pages.empty() && job.print(printer, layout, setup);
    printer.setCopyCount(1);
    return printed;
}

bool PrintListingToPdf(PrintJobWindow& job, Ui& ui, const LayOutListing& layOut,
                       const PrintOptions& options, const PrintTarget& target) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(AppPrinter().pageLayout());
    writer.setResolution(600);
    writer.setCreator("LATHPAD");
    const ListingSetup setup = ListingSetupFor(writer, options);
    const PrintLayout layout = layOut(setup.geometry);
    if (layout.pages.empty() || !job.print(writer, layout, setup)) return false;

    std::error_code ec;
    if (target.askBeforeReplacing && std::filesystem::exists(target.pdf, ec)) {
        Message replace{target.pdf + " already exists. Do you want to replace it?", ProgramTitle,
                        Icon::Warning, Buttons::YesNo, Answer::No};
        if (ui.ask(replace) != Answer::Yes) return false;
    }
    const QByteArray& bytes = buffer.data();
    WriteFileResult written = WriteFileAtomically(
        target.pdf, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written.ok()) {
        ui.inform(written.reason, PrintingTitle, Icon::Critical);
        return false;
    }
    return true;
}

// The printer's name, or the PDF file standing in for it.
QString DeviceName(const QPrinter& printer, const PrintTarget& target) {
    return target.pdf.empty() ? printer.printerName() : ToQt(target.pdf);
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

PrintTarget TargetFor(PrintStart start, const QPrinter& printer, const std::string& printed) {
    if (start == PrintStart::Menu) {
        if (printer.outputFormat() == QPrinter::PdfFormat)
            return {FromQt(printer.outputFileName()), false, false};
        return {};
    }
    if (!PrinterInstalled()) return {PdfBeside(printed), true, true};
    return {};
}

bool SendListing(PrintJobWindow& job, Ui& ui, QPrinter& printer, const PrintTarget& target,
                 const LayOutListing& layOut, const PrintOptions& options) {
    if (target.pdf.empty()) return PrintListingToPrinter(job, printer, layOut, options);
    if (!PrintListingToPdf(job, ui, layOut, options, target)) return false;
    job.close();
    if (target.noPrinter)
        ui.inform("No printer is installed: the listing was printed to " + target.pdf,
                  PrintingTitle, Icon::Information);
    return true;
}

void PrintActiveProgram(MainWindow& window, PrintStart start) {
    EditorWindow* editor = window.activeEditor();
    if (!editor) return;
    Ui& ui = window.ui();
    QPrinter& printer = AppPrinter();
    if (!PaperSizeReady(printer, ui)) return;
    if (start == PrintStart::Menu && !AskPrintDialog(printer, &window)) return;

    ProgramPrint program;
    program.caption = FromQt(editor->caption());
    const PrintTarget target = TargetFor(start, printer, program.caption);
    PrintJobWindow job(editor->caption(), DeviceName(printer, target), &window);
    job.show();
    job.setStep("Checking Printer information...");
    const PrintOptions options = LoadPrintOptions(AppSettingsStore());

    const MachineSettings& machine = editor->document().machine();
    program.panes = editor->panes();
    program.machineType = machine.MachType;
    program.date = TodayPrintDate();
    program.range = start == PrintStart::Menu ? RangeOf(printer) : PageRange{};
    job.setStep("Checking Machining Data Page...");
    DataPageShared& dataPage = window.state().DataPage;
    if (ReadDataPage(program.panes, machine.MachType, machine.Metric != 0, dataPage))
        AppendDataPageSummary(program.panes, machine.MachType, dataPage.Summary);
    const PathGroup group = PathGroupOf(machine.MachType);
    if (group == PathGroup::Single || group == PathGroup::None)
        program.singleColumns = AskSingleColumns(ui, start == PrintStart::CommandLine);

    job.setBusy(true);
    job.setStep("Checking each printed line length...");
    const LayOutListing layOut = [&](const PageGeometry& page) {
        return LayOutProgram(program, page);
    };
    if (start == PrintStart::Menu) {
        job.setBusy(false);
        if (!ShowPreview(printer, options, layOut, &job)) return;
    }
    SendListing(job, ui, printer, target, layOut, options);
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
    const PrintTarget target = TargetFor(PrintStart::Menu, printer, path);
    PrintJobWindow job(ToQt(path), DeviceName(printer, target), parent);
    job.show();
    PrintOptions options = LoadPrintOptions(AppSettingsStore());
    options.sendTextOnly = 1;  // a text file always prints in character cells
    const PageRange range = RangeOf(printer);
    const std::string date = TodayPrintDate();
    const LayOutListing layOut = [&](const PageGeometry&) {
        return LayOutTextFile(file.bytes, path, date, options, range);
    };
    SendListing(job, ui, printer, target, layOut, options);
}

}  // namespace lathpad

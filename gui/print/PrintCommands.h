#pragma once
// Printing from the program's menus and buttons: the active program's listing, the
// printer setup and the help viewer's text file. Printing to a PDF file is always
// offered by the print dialog; without any printer the listing goes to a PDF file
// beside the program.

#include <QString>
#include <functional>
#include <string>

#include "base/Settings.h"
#include "print/PrintLayout.h"

class QPrinter;
class QWidget;

namespace lathpad {

class MainWindow;
class PrintJobWindow;
class Ui;

// Lays the listing out on the page the device offers.
using LayOutListing = std::function<PrintLayout(const PageGeometry&)>;

// The program's printer, with the stored printer setup applied when it is first used.
QPrinter& AppPrinter();

enum class PrintStart {
    Menu,         // "&Print": the print dialog with its page range, then a preview
    Toolbar,      // button 3: the default printer, all pages
    CommandLine,  // "/P FILE": as the button, single-path programs in one column
};

// Prints the active program's listing.
void PrintActiveProgram(MainWindow& window, PrintStart start);
void PrintFromMenu(MainWindow& window);
void PrintFromToolbar(MainWindow& window);
// "Print Set&up": the page setup dialog, then the program's own printer setup.
void PrintSetup(MainWindow& window);

// A plain text file (the help viewer's) in character cells, after the print dialog.
void PrintTextFile(QWidget* parent, Ui& ui, const std::string& path);

// Where a listing goes: the printer, or a PDF file written through the safe write.
struct PrintTarget {
    std::string pdf;  // empty: the printer
    bool askBeforeReplacing = false;
    bool noPrinter = false;  // the PDF stands in for a printer that is not there
};
// The target of a print started so: the print dialog's choice, else the printer, or a
// PDF file beside `printed` when no printer is installed.
PrintTarget TargetFor(PrintStart start, const QPrinter& printer, const std::string& printed);

// Lays the listing out on the target's page and sends it in the progress window; an
// existing PDF is replaced only after the question. False when nothing was printed.
bool SendListing(PrintJobWindow& job, Ui& ui, QPrinter& printer, const PrintTarget& target,
                 const LayOutListing& layOut, const PrintOptions& options);

// The PDF file a listing goes to where no printer is installed: the file's path + ".pdf".
std::string PdfBeside(const std::string& path);

}  // namespace lathpad

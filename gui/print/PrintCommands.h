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

// Draws the layout into a PDF file, through the safe write, with the progress window;
// an existing file is replaced only after the question. False when nothing was written.
bool PrintListingToPdf(QWidget* parent, Ui& ui, const QString& printed, const LayOutListing& layOut,
                       const PrintOptions& options, const std::string& pdfPath,
                       bool askBeforeReplacing);

// The PDF file a listing goes to where no printer is installed: the file's path + ".pdf".
std::string PdfBeside(const std::string& path);

}  // namespace lathpad

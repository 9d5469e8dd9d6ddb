// A program's printed listing on a narrow text-only page for every machine type and
// column count, and its PDF: any bytes lay out without a line end inside a printed
// line and without a line wider than its column allows.

#include "FuzzSupport.h"
#include "machine/PathPanes.h"
#include "print/ListingPdf.h"
#include "print/PrintLayout.h"

using namespace lathpad;
using namespace lathpad::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    PrintOptions options;
    options.sendTextOnly = 1;
    options.widthInChar = 40;
    options.heightInLines = 12;
    const PdfListingSetup setup = PdfListingFor(options);
    for (int type = FirstTriedMachineType; type <= LastTriedMachineType; ++type) {
        for (int columns = 0; columns <= 4; ++columns) {
            ProgramPrint program;
            program.panes = SplitLoadedText(text, type);
            program.machineType = type;
            program.singleColumns = columns;
            const PrintLayout layout = LayOutProgram(program, setup.geometry);
            for (const PrintedPage& page : layout.pages) {
                Require(page.number >= 1 && page.number <= layout.pageCount,
                        "a printed page is one of the listing's pages");
                for (const PrintedLine& line : page.lines) {
                    Require(line.text.find_first_of("\r\n") == std::string::npos,
                            "a printed line holds no line end");
                    // The character that passed the widest, the "_" mark and the "|".
                    Require(line.header || line.text.size() <= layout.columns.widest + 3,
                            "a printed line is cut where it passes its column's width");
                }
            }
            if (!layout.pages.empty())
                Require(ListingPdf(layout, setup.sheet).starts_with("%PDF-"),
                        "the listing is written as a PDF");
        }
    }
    return 0;
}

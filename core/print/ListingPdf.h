#pragma once
// A printed listing written as a PDF file in the standard Courier font, for the
// command-line tool, which has no printer: a letter-size sheet whose printable area
// plays the printer's page.

#include <string>

#include "base/Settings.h"
#include "print/PrintLayout.h"

namespace lathpad {

struct PdfSheet {
    double width = 612;  // points: US letter
    double height = 792;
    double margin = 18;  // the printable area starts a quarter inch in
    double unit = 1;     // points per x unit of the layout
    double rowHeight = 0;
    double fontSize = 0;
    double headerFontSize = 8;
    bool cells = false;  // text-only: a text is as wide as its characters' cells

    double textWidth(const PrintedLine& line) const;
};

// The page geometry and the sheet of a PDF listing: in graphics mode Courier at the
// print font's size; in text-only mode `WidthInChar` by `HeightInLines` cells.
struct PdfListingSetup {
    PageGeometry geometry;
    PdfSheet sheet;
};
PdfListingSetup PdfListingFor(const PrintOptions& options);

// The PDF bytes of the listing's pages.
std::string ListingPdf(const PrintLayout& layout, const PdfSheet& sheet);

}  // namespace lathpad

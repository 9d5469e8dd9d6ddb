#pragma once
// Draws a printed listing on a printer or a PDF writer. In graphics mode the page is
// measured with the print font; in text-only mode the page is cut into `WidthInChar`
// by `HeightInLines` character cells of a fixed-pitch font.

#include <QFont>
#include <functional>

#include "base/Settings.h"
#include "print/PrintLayout.h"

class QPagedPaintDevice;
class QPainter;

namespace lathpad {

struct ListingSetup {
    PageGeometry geometry;  // what the listing is laid out with
    QFont body;
    QFont header;
    double unit = 1;  // device pixels per x unit of the layout
    double rowHeight = 0;
};

// The print font of the settings, as the printer's font is set before printing.
QFont PrintFont(const FontSettings& font);
ListingSetup ListingSetupFor(QPagedPaintDevice& device, const PrintOptions& options);

// Called after each body line drawn; false ends the job at once.
using LineSent = std::function<bool(int pageNumber)>;

// Draws the pages on `device` through `painter` (begun on it), a new sheet between
// pages. False when `lineSent` stopped it.
bool PaintListing(QPainter& painter, QPagedPaintDevice& device, const PrintLayout& layout,
                  const ListingSetup& setup, const LineSent& lineSent);

}  // namespace lathpad

#include "print/ListingPainter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace lathpad {

namespace {

QString Latin1(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::array<double, 256> AdvancesOf(const QFont& font, QPaintDevice& device) {
    const QFontMetricsF metrics(font, &device);
    std::array<double, 256> advances{};
    for (int byte = 0; byte < 256; ++byte)
        advances[static_cast<std::size_t>(byte)] = metrics.horizontalAdvance(QChar(byte));
    return advances;
}

// A fixed-pitch font whose characters fit cells `cellWidth` by `cellHeight` pixels.
QFont CellFont(QPaintDevice& device, double cellWidth, double cellHeight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(std::max(1, static_cast<int>(cellHeight * 0.85)));
    const double advance = QFontMetricsF(font, &device).horizontalAdvance(QChar('M'));
    if (advance > cellWidth && advance > 0)
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * cellWidth / advance)));
    return font;
}

}  // namespace

QFont PrintFont(const FontSettings& settings) {
    QFont font(QString::fromStdString(settings.name));
    font.setPointSizeF(settings.size > 0 ? settings.size : 8);
    font.setBold(settings.bold != 0);
    font.setItalic(settings.italic != 0);
    font.setUnderline(settings.underline != 0);
    font.setStrikeOut(settings.strikethru != 0);
    return font;
}

ListingSetup ListingSetupFor(QPagedPaintDevice& device, const PrintOptions& options) {
    ListingSetup setup;
    const double pageWidth = device.width();
    const double pageHeight = device.height();
    if (options.sendTextOnly != 0) {
        setup.geometry = TextOnlyGeometry(options);
        setup.unit = pageWidth / std::max(1, options.widthInChar);
        setup.rowHeight = pageHeight / std::max(1, options.heightInLines);
        setup.body = CellFont(device, setup.unit, setup.rowHeight);
        setup.header = setup.body;
        return setup;
    }
    setup.body = PrintFont(options.font);
    setup.header = setup.body;
    setup.header.setPointSizeF(8);
    const QFontMetricsF metrics(setup.body, &device);
    setup.rowHeight = metrics.height();
    setup.geometry = GraphicsGeometry(pageWidth, pageHeight, AdvancesOf(setup.body, device),
                                      setup.rowHeight, options.leftMargin);
    return setup;
}

bool PaintListing(QPainter& painter, QPagedPaintDevice& device, const PrintLayout& layout,
                  const ListingSetup& setup, const LineSent& lineSent) {
    const QFontMetricsF bodyMetrics(setup.body, &device);
    const QFontMetricsF headerMetrics(setup.header, &device);
    bool firstSheet = true;
    for (const PrintedPage& page : layout.pages) {
        if (!firstSheet) device.newPage();
        firstSheet = false;
        for (const PrintedLine& line : page.lines) {
            const QFontMetricsF& metrics = line.header ? headerMetrics : bodyMetrics;
            const QString text = Latin1(line.text);
            const double width = setup.geometry.textOnly
                                     ? static_cast<double>(text.size()) * setup.unit
                                     : metrics.horizontalAdvance(text);
            double x = line.x * setup.unit;
            if (line.align == Align::Right) x -= width;
            if (line.align == Align::Center) x -= width / 2;
            painter.setFont(line.header ? setup.header : setup.body);
            painter.drawText(QPointF(x, line.row * setup.rowHeight + metrics.ascent()), text);
            if (!line.header && lineSent && !lineSent(page.number)) return false;
        }
    }
    return true;
}

}  // namespace lathpad

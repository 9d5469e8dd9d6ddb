#include "print/ListingPdf.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace lathpad {

namespace {

// Courier's every character is 600/1000 of the font size wide.
constexpr double CourierAdvance = 0.6;
// Lines of the graphics listing are spaced like a printer's font height.
constexpr double LineSpacing = 1.2;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A PDF string of Latin-1 bytes: control characters become blanks, the bytes the
// standard encoding leaves empty "?", and the string delimiters are escaped.
std::string PdfString(const std::string& text) {
    std::string out = "(";
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '(' || ch == ')' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            out += ' ';
        } else if (byte >= 0x7F && byte < 0xA0) {
            out += '?';
        } else {
            out += ch;
        }
    }
    out += ')';
    return out;
}

std::string PageContent(const PrintedPage& page, const PdfSheet& sheet) {
    std::string content;
    for (const PrintedLine& line : page.lines) {
        const double size = line.header && !sheet.cells ? sheet.headerFontSize : sheet.fontSize;
        double x = sheet.margin + line.x * sheet.unit;
        if (line.align == Align::Right) x -= sheet.textWidth(line);
        if (line.align == Align::Center) x -= sheet.textWidth(line) / 2;
        // The baseline sits a fifth of a row above the row's bottom.
        const double y = sheet.height - sheet.margin - (line.row + 0.8) * sheet.rowHeight;
        content += "BT /F1 " + Number(size) + " Tf 1 0 0 1 " + Number(x) + " " + Number(y) +
                   " Tm " + PdfString(line.text) + " Tj ET\n";
    }
    return content;
}

// Collects numbered objects and writes them with their cross-reference table.
class PdfFile {
  public:
    int reserve() {
        objects_.emplace_back();
        return static_cast<int>(objects_.size());
    }
    void set(int number, std::string body) {
        objects_[static_cast<std::size_t>(number - 1)] = std::move(body);
    }

    std::string bytes(int root) const {
        std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        std::vector<std::size_t> offsets;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            offsets.push_back(out.size());
            out += std::to_string(i + 1) + " 0 obj\n" + objects_[i] + "\nendobj\n";
        }
        const std::size_t xref = out.size();
        out += "xref\n0 " + std::to_string(objects_.size() + 1) + "\n0000000000 65535 f \n";
        for (std::size_t offset : offsets) {
            char entry[24];
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
            out += entry;
        }
        out += "trailer\n<< /Size " + std::to_string(objects_.size() + 1) + " /Root " +
               std::to_string(root) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return out;
    }

  private:
    std::vector<std::string> objects_;
};

}  // namespace

double PdfSheet::textWidth(const PrintedLine& line) const {
    const auto length = static_cast<double>(line.text.size());
    if (cells) return length * unit;
    return length * CourierAdvance * (line.header ? headerFontSize : fontSize);
}

PdfListingSetup PdfListingFor(const PrintOptions& options) {
    PdfListingSetup setup;
    PdfSheet& sheet = setup.sheet;
    const double pageWidth = sheet.width - 2 * sheet.margin;
    const double pageHeight = sheet.height - 2 * sheet.margin;
    if (options.sendTextOnly != 0) {
        setup.geometry = TextOnlyGeometry(options);
        sheet.cells = true;
        sheet.unit = pageWidth / std::max(1, options.widthInChar);
        sheet.rowHeight = pageHeight / std::max(1, options.heightInLines);
        sheet.fontSize = std::min(sheet.unit / CourierAdvance, sheet.rowHeight);
        sheet.headerFontSize = sheet.fontSize;
        return setup;
    }
    sheet.fontSize = options.font.size > 0 ? options.font.size : 8;
    sheet.rowHeight = sheet.fontSize * LineSpacing;
    std::array<double, 256> advances;
    advances.fill(sheet.fontSize * CourierAdvance);
    setup.geometry =
        GraphicsGeometry(pageWidth, pageHeight, advances, sheet.rowHeight, options.leftMargin);
    return setup;
}

std::string ListingPdf(const PrintLayout& layout, const PdfSheet& sheet) {
    PdfFile file;
    const int catalog = file.reserve();
    const int pages = file.reserve();
    const int font = file.reserve();
    file.set(font,
             "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
    std::string kids;
    for (const PrintedPage& page : layout.pages) {
        const int pageObject = file.reserve();
        const int contents = file.reserve();
        const std::string content = PageContent(page, sheet);
        file.set(contents, "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" +
                               content + "endstream");
        file.set(pageObject, "<< /Type /Page /Parent " + std::to_string(pages) +
                                 " 0 R /MediaBox [0 0 " + Number(sheet.width) + " " +
                                 Number(sheet.height) + "] /Resources << /Font << /F1 " +
                                 std::to_string(font) + " 0 R >> >> /Contents " +
                                 std::to_string(contents) + " 0 R >>");
        kids += std::to_string(pageObject) + " 0 R ";
    }
    file.set(pages, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                        std::to_string(layout.pages.size()) + " >>");
    file.set(catalog, "<< /Type /Catalog /Pages " + std::to_string(pages) + " 0 R >>");
    return file.bytes(catalog);
}

}  // namespace lathpad

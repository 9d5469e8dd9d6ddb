#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "print/ListingPdf.h"

using namespace lathpad;

namespace {

PrintLayout OnePage(std::string text) {
    PrintLayout layout;
    layout.pageCount = 1;
    layout.pages.push_back({1, {{HeaderRows, 0, 0, Align::Left, false, std::move(text)}}});
    return layout;
}

TEST(ListingPdf, CrossReferenceOffsetsPointAtTheirObjects) {
    PrintLayout layout = OnePage("G0 X1.");
    layout.pages.push_back({2, {{HeaderRows, 0, 0, Align::Left, false, "M30"}}});
    layout.pageCount = 2;
    const std::string pdf = ListingPdf(layout, PdfListingFor(PrintOptions{{}, 1, 0, 80, 58}).sheet);

    const std::size_t xref = pdf.rfind("\nxref\n");
    ASSERT_NE(xref, std::string::npos);
    EXPECT_NE(pdf.find("startxref\n" + std::to_string(xref + 1) + "\n"), std::string::npos);
    const std::string table = pdf.substr(xref);
    std::regex entry("(\\d{10}) 00000 n ");
    int object = 1;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), entry);
         it != std::sregex_iterator(); ++it, ++object) {
        const std::size_t offset = std::stoul((*it)[1].str());
        const std::string header = std::to_string(object) + " 0 obj\n";
        EXPECT_EQ(pdf.compare(offset, header.size(), header), 0) << object;
    }
    EXPECT_EQ(object, 8);  // catalog, pages, font and a page with its content for each page
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
}

TEST(ListingPdf, StringDelimitersAreEscapedAndControlCharactersBlanked) {
    const std::string pdf =
        ListingPdf(OnePage("(A)\\B\tC\x85"), PdfListingFor(PrintOptions{{}, 1, 0, 80, 58}).sheet);
    EXPECT_NE(pdf.find("(\\(A\\)\\\\B C?) Tj"), std::string::npos);
}

TEST(ListingPdf, TextOnlyCellsFillThePrintableWidth) {
    const PdfListingSetup setup = PdfListingFor(PrintOptions{{}, 1, 0, 96, 42});
    EXPECT_TRUE(setup.sheet.cells);
    EXPECT_DOUBLE_EQ(setup.sheet.unit * 96, setup.sheet.width - 2 * setup.sheet.margin);
    EXPECT_DOUBLE_EQ(setup.sheet.rowHeight * 42, setup.sheet.height - 2 * setup.sheet.margin);
    EXPECT_EQ(setup.geometry.usableWidth, 96);
    EXPECT_EQ(setup.geometry.bodyLines, 39);
}

}  // namespace

#pragma once
// The text of a PDF file as pdftotext lays it out (poppler-utils, which
// scripts/bootstrap installs); a missing or failing tool fails the calling test.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace lathpad::test {

inline std::string PdfText(const std::string& pdf) {
    std::string quoted = "'";
    for (char c : pdf) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    std::string text;
    FILE* pipe = ::popen(("pdftotext -layout " + quoted + " - 2>&1").c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot start pdftotext";
        return text;
    }
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << "pdftotext (poppler-utils, see scripts/bootstrap) failed: " << text;
    return text;
}

// Each row's texts appear left to right on one line, and the rows one below the other.
inline testing::AssertionResult RowsInOrder(const std::string& text,
                                            const std::vector<std::vector<std::string>>& rows) {
    const std::vector<std::string> lines = Lines(text);
    std::size_t at = 0;
    for (const auto& row : rows) {
        bool found = false;
        for (; at < lines.size() && !found; ++at) {
            std::size_t from = 0;
            found = true;
            for (const std::string& cell : row) {
                from = lines[at].find(cell, from);
                if (from == std::string::npos) {
                    found = false;
                    break;
                }
                from += cell.size();
            }
        }
        if (!found)
            return testing::AssertionFailure()
                   << "no line after the last row holds " << row.front() << "...:\n"
                   << text;
    }
    return testing::AssertionSuccess();
}

}  // namespace lathpad::test

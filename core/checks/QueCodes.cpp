#include "checks/QueCodes.h"

#include "app/Helpers.h"

namespace lathpad {

std::vector<std::string> ReadQueCodeFields(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto isLineEnd = [&](std::size_t k) { return text[k] == '\r' || text[k] == '\n'; };
    while (i < n) {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i < n && isLineEnd(i)) {  // a line with nothing (more) on it
            ++i;
            continue;
        }
        if (i >= n) break;
        std::string field;
        if (text[i] == '"') {
            std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) close = n;
            field = std::string(text.substr(i + 1, close - i - 1));
            i = close + 1;
            // Anything between the closing quote and the next delimiter is not part of it.
            while (i < n && text[i] != ',' && !isLineEnd(i)) ++i;
        } else {
            std::size_t end = i;
            while (end < n && text[end] != ',' && !isLineEnd(end)) ++end;
            field = TrimBlanks(text.substr(i, end - i));
            i = end;
        }
        fields.push_back(std::move(field));
        if (i < n && text[i] == ',') ++i;
    }
    return fields;
}

QueCodesRead ReadQueCodes(std::string_view fileText, std::string_view machineName) {
    QueCodesRead result;
    std::vector<std::string> fields = ReadQueCodeFields(fileText);
    const std::string marker = "[" + std::string(machineName) + "]";
    std::size_t k = 0;
    while (k < fields.size() && fields[k].find(marker) == std::string::npos) ++k;
    if (k == fields.size()) {
        result.status = QueCodesRead::Status::SectionNotFound;
        return result;
    }
    for (++k; k < fields.size(); k += 2) {
        // A full table leaves no room even for the "[END]" field.
        if (static_cast<int>(result.codes.size()) == MaxQueCodes) {
            result.status = QueCodesRead::Status::Corrupt;
            break;
        }
        if (fields[k] == "[END]") break;
        if (k + 1 >= fields.size()) {
            result.status = QueCodesRead::Status::Corrupt;
            break;
        }
        result.codes.push_back({fields[k], fields[k + 1]});
    }
    if (result.status != QueCodesRead::Status::Ok) result.codes.clear();
    return result;
}

}  // namespace lathpad

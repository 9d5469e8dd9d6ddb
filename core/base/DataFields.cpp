#include "base/DataFields.h"

#include "base/Text.h"

namespace lathpad {

std::vector<std::string> ReadDataFields(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        std::string field;
        if (text[i] == '"') {
            auto close = text.find('"', i + 1);
            if (close == std::string_view::npos) close = text.size();
            field = std::string(text.substr(i + 1, close - i - 1));
            i = close + 1;
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') ++i;
        } else {
            auto end = text.find_first_of(",\r\n", i);
            if (end == std::string_view::npos) end = text.size();
            field = TrimBlanks(text.substr(i, end - i));
            i = end;
        }
        fields.push_back(std::move(field));
        if (i < text.size() && text[i] == ',') {
            ++i;
            // A comma at the end of a line leaves an empty last field on that line.
            if (i >= text.size() || text[i] == '\r' || text[i] == '\n') fields.emplace_back();
        }
        while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
    }
    return fields;
}

}  // namespace lathpad

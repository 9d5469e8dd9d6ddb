#include "checks/QueCodes.h"

#include "base/DataFields.h"

namespace lathpad {

QueCodesRead ReadQueCodes(std::string_view fileText, std::string_view machineName) {
    QueCodesRead result;
    std::vector<std::string> fields = ReadDataFields(fileText);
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

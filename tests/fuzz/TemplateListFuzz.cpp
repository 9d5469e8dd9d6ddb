// NewCNCFiles.INI, the program templates of every machine: each machine's section
// is read, then one section is rewritten, which must leave the others as they were.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "editor/ProgramTemplatesForm.h"

using namespace lathpad;
using namespace lathpad::fuzz;

namespace {

namespace fs = std::filesystem;

// The names templates are kept under: those of machine types 1 to 29.
constexpr int TemplateMachineTypes = 29;

// The template list is read from a file: each run of the target has its own, in
// memory where the system has a folder for that, since saving syncs it to disk.
const fs::path& ListPath() {
    static const fs::path folder =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    static const fs::path path =
        folder / ("lathpad-fuzz-" + std::to_string(::getpid()) + "-" + TemplateListFileName);
    return path;
}

std::vector<TemplateSection> ReadEverySection() {
    std::vector<TemplateSection> sections;
    for (int type = 1; type <= TemplateMachineTypes; ++type) {
        sections.push_back(
            ReadTemplateSection(ListPath().string(), std::string(MachineTypeName(type))));
    }
    return sections;
}

TemplateSection MadeUpSection() {
    TemplateSection section;
    for (int i = 0; i < TemplatesPerMachine; ++i) {
        section[static_cast<std::size_t>(i)] = {"Part family " + std::to_string(i),
                                                "FAMILY" + std::to_string(i) + ".CNC"};
    }
    return section;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(ListPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::vector<TemplateSection> before = ReadEverySection();

    // The input's length picks the machine whose templates are saved.
    const int saved = 1 + static_cast<int>(size % TemplateMachineTypes);
    const TemplateSection written = MadeUpSection();
    if (WriteTemplateSection(ListPath().string(), std::string(MachineTypeName(saved)), written)) {
        std::vector<TemplateSection> after = ReadEverySection();
        for (int type = 1; type <= TemplateMachineTypes; ++type) {
            const std::size_t k = static_cast<std::size_t>(type - 1);
            const TemplateSection& expected = type == saved ? written : before[k];
            for (int i = 0; i < TemplatesPerMachine; ++i) {
                const std::size_t row = static_cast<std::size_t>(i);
                Require(after[k][row].description == expected[row].description &&
                            after[k][row].fileName == expected[row].fileName,
                        "saving one machine's templates keeps every other's");
            }
        }
    }
    std::error_code ignored;
    fs::remove(ListPath(), ignored);
    return 0;
}

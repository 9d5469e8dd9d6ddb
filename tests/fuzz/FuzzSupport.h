#pragma once
// Pieces every fuzz target uses: the input as text, the machine types a parser is
// tried with, and a check that ends the run when a property of the result fails
// (the fuzzer reports it as a crash, the replay test fails).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "machine/MachineTypes.h"

namespace lathpad::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Every machine type and one unknown number on either side of them.
inline constexpr int FirstTriedMachineType = 0;
inline constexpr int LastTriedMachineType = MachineTypeCount + 1;

inline void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property failed: %s\n", property);
    std::abort();
}

}  // namespace lathpad::fuzz

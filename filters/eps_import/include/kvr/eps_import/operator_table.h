// The built-in operators: 181 rows, one for each name, searched by a hash of
// the name's first four characters, then by the whole name; and the 12 font
// keys.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps {

using OperatorHandler = PsStatus (*)();

struct OperatorEntry {
    std::string_view name;
    uint16_t hash;  // HashName (name, 100)
    OperatorHandler handler;
};

constexpr size_t kOperatorCount = 181;
constexpr size_t kFontKeyCount = 12;

extern const std::array<OperatorEntry, kOperatorCount> kOperatorTable;
extern const std::array<OperatorEntry, kFontKeyCount> kFontKeyTable;

// The row of the name, or -1.
int FindOperator(std::string_view name);
// The font key of the name (compared whole), or -1.
int FindFontKey(std::string_view name);

}  // namespace kvr::ps

// Parameter words of the metafile records the tests build; their function
// numbers are kvr::MetaFunction's.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kvr/metafile/record_functions.h"

namespace kvr::testing {

// Characters as parameter words, padded to an even length.
inline std::vector<uint16_t> TextWords(std::string_view text) {
    std::vector<uint16_t> words((text.size() + 1) / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        words[i / 2] |= static_cast<uint16_t>(static_cast<uint8_t>(text[i]) << (8 * (i % 2)));
    }
    return words;
}

inline std::vector<uint16_t> Join(std::initializer_list<std::vector<uint16_t>> parts) {
    std::vector<uint16_t> words;
    for (const auto& part : parts) words.insert(words.end(), part.begin(), part.end());
    return words;
}

}  // namespace kvr::testing

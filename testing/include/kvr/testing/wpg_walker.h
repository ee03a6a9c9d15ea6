// Reads a WordPerfect graphics (level 1) file back record by record and
// checks the framing every file of the WPG export must have: the header,
// the Start record first, a colour map of 256 entries from index 0 next,
// every record's length in its shortest form and inside the file, the End
// record last at the very end of the file, and the records' data against
// their layouts (a point list's or text's count inside its record). The
// records come back decoded, for the tests to compare with their sources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvr/wpg/wpg_format.h"

namespace kvr::testing {

struct WpgWalkRecord {
    uint8_t type = 0;
    uint32_t length = 0;
    uint8_t headerSize = 0;  // 2, 4 or 6: the length form
    size_t offset = 0;       // of the record's type byte
    std::vector<uint8_t> data;
};

struct WpgWalk {
    bool ok = false;
    std::string error;  // what is wrong, when not ok
    wpg::WpgStart start;
    std::vector<wpg::WpgRgb> colors;  // the 256 entries of the map
    std::vector<WpgWalkRecord> records;  // every record, Start and End included

    // The records of one type, in file order.
    std::vector<const WpgWalkRecord*> OfType(uint8_t type) const;
    // The types in file order, the first three (Start, colour map) left out.
    std::vector<uint8_t> DrawingTypes() const;
};

WpgWalk WalkWpg(const std::vector<uint8_t>& file);

}  // namespace kvr::testing

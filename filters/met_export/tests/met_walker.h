// Reads an OS/2 metafile the export wrote, field by field with the import's
// field reader, and checks what every file of the export must hold: field
// lengths inside the file, begin and end fields that pair up, a colour
// table of 256 elements, graphics data fields whose segment lengths were
// patched, drawing orders that end inside their segment, and Bitblt orders
// that name an image of the document.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kvr::met_export::testing {

struct MetField {
    uint16_t type = 0;
    uint32_t offset = 0;
    uint16_t length = 0;  // from the introducer, the introducer included
};

struct MetWalk {
    bool ok = false;
    std::string error;
    std::vector<MetField> fields;
    int16_t window[4] = {};  // left, right, bottom, top (little-endian in the descriptor)
    int colorElements = 0;
    uint8_t colors[256][3] = {};  // red, green, blue of the document's table
    // The orders of each graphics data field, segment header left out.
    std::vector<std::vector<uint8_t>> segments;
    std::map<uint8_t, int> orderCounts;  // by code (0xFE for extended orders)
    std::vector<std::string> imageNames;
    int bitblts = 0;

    size_t FieldsOf(uint16_t type) const;
};

MetWalk WalkMet(const std::string& path);

}  // namespace kvr::met_export::testing

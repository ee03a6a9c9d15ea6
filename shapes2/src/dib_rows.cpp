// DIB row helpers.
#include "kvr/shapes2/dib_rows.h"

#include <algorithm>

namespace kvr::shapes2 {

FilterStatus FlipDibRows(std::span<uint8_t> rows, size_t rowCount, size_t rowBytes) {
    // Rows without bytes have nothing to turn over; the height of such a
    // bitmap comes from the file and may be huge.
    if (rowBytes == 0) return STATUS_OK;
    if (rowCount > rows.size() / rowBytes) return STATUS_BAD_FORMAT;
    for (size_t i = 0; i < rowCount / 2; ++i) {
        uint8_t* top = rows.data() + i * rowBytes;
        uint8_t* bottom = rows.data() + (rowCount - 1 - i) * rowBytes;
        std::swap_ranges(top, top + rowBytes, bottom);
    }
    return STATUS_OK;
}

}  // namespace kvr::shapes2

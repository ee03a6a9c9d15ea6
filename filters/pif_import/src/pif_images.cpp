// Inline images of the PIF. A PIF stream carries no colour table for them,
// so the image would have whatever palette the bitmap state holds (all
// black): a 1-bit image draws its set bits in the colour in force on white
// instead, a deeper one takes its colours from the colour-index table.
#include "kvr/frame/bitmap.h"
#include "kvr/goca/goca_state.h"
#include "kvr/goca/images.h"
#include "kvr/goca/order_handlers.h"
#include "kvr/pif_import/pif_loader.h"

namespace kvr::pif {

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;

void PutColor(uint8_t (&entry)[4], uint32_t colorRef) {
    entry[0] = static_cast<uint8_t>(colorRef >> 16);  // blue
    entry[1] = static_cast<uint8_t>(colorRef >> 8);   // green
    entry[2] = static_cast<uint8_t>(colorRef);        // red
    entry[3] = 0;
}

// Runs the shared image order, then colours the image it began.
FilterStatus BeginWithPalette(FilterStatus (*begin)()) {
    DrawObject* before = gGocaImages.currentImage;
    if (FilterStatus status = begin()) return status;
    DrawObject* image = gGocaImages.currentImage;
    if (!image || image == before) return STATUS_OK;
    ObjectExtras& bitmap = image->extra();
    const uint16_t count = ColorCountForBits(bitmap.bitCount);
    std::vector<uint8_t>& dib = bitmap.dib.Mutable();
    if (count == 0 || dib.size() < BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE + count * 4u) return STATUS_OK;
    uint8_t table[256][4] = {};
    for (uint16_t i = 0; i < count; ++i) {
        const uint32_t color = count == 2 ? (i == 0 ? kWhite : gGoca.lineColor) : ColorIndexToColorRef(i);
        PutColor(table[i], color);
    }
    CopyPaletteToBuffer(table, dib.data() + BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE, count);
    return STATUS_OK;
}

}  // namespace

FilterStatus BeginImage() { return BeginWithPalette(goca::BeginImage); }
FilterStatus BeginImageAtCP() { return BeginWithPalette(goca::BeginImageAtCP); }

}  // namespace kvr::pif

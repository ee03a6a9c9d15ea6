/*
 * Runs a draw model through SaveMet into a scratch file, then keeps the file's bytes and the
 * walker's reading of them side by side in one SavedMet. Tests search the orders of its first
 * segment with FindBytes and build the expected bytes with Join. MakeDib supplies the bitmaps such
 * a model carries, with sizes a test can set apart from the real ones.
 */
#include "met_test_support.h"

#include <algorithm>

#include "kvr/frame/bitmap.h"
#include "kvr/met_export/met_writer.h"

namespace kvr::met_export::testing {

// Returns a reference into walk, so the SavedMet must outlive it; a walk without segments gives a
// shared empty vector instead.
const std::vector<uint8_t>& SavedMet::orders() const {
    static const std::vector<uint8_t> none;
    return walk.segments.empty() ? none : walk.segments.front();
}

const std::vector<uint8_t> kOpeningOrders = {0x68, 0x80, 0x60, 0x00};

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The raw model pointer goes to SaveMet. After a failed save, bytes and walk keep their defaults,
// so check status first.
SavedMet SaveModel(std::unique_ptr<DrawModel> model, FilterOptions* options) {
    kvr::testing::ScratchDir dir;
    const std::string path = dir.File("drawing.met");
    SavedMet saved;
    saved.status = SaveMet(path.c_str(), model.release(), options);
    if (saved.status == STATUS_OK) {
        saved.bytes = kvr::testing::ReadFileBytes(path);
        saved.walk = WalkMet(path);
    }
    return saved;
}

size_t FindBytes(const std::vector<uint8_t>& haystack, const std::vector<uint8_t>& needle, size_t from) {
    if (from > haystack.size()) return std::string::npos;
    auto at = std::search(haystack.begin() + static_cast<ptrdiff_t>(from), haystack.end(), needle.begin(), needle.end());
    return at == haystack.end() ? std::string::npos : static_cast<size_t>(at - haystack.begin());
}

// With colors 0 the table gets the full count for the depth, while the header still says 0.
std::vector<uint8_t> MakeDib(int32_t width, int32_t height, uint16_t bitCount, uint16_t colors, uint32_t imageSize,
                             uint8_t fill) {
    BitmapInfoHeader info;
    info.headerSize = BITMAP_INFO_HEADER_SIZE;
    info.width = width;
    info.height = height;
    info.planes = 1;
    info.bitCount = bitCount;
    info.imageSize = imageSize;
    info.colorsUsed = colors;
    const uint32_t stride = DibRowStride(DibRowSize(width, bitCount, 1));
    const uint16_t tableColors = colors != 0 ? colors : ColorCountForBits(bitCount);
    std::vector<uint8_t> dib(BITMAP_INFO_HEADER_SIZE + 4u * tableColors);
    WriteBitmapInfoHeader(info, dib.data());
    for (uint16_t i = 0; i < tableColors; ++i) {
        dib[BITMAP_INFO_HEADER_SIZE + 4u * i] = static_cast<uint8_t>(i);          // blue
        dib[BITMAP_INFO_HEADER_SIZE + 4u * i + 1] = static_cast<uint8_t>(i * 3);  // green
        dib[BITMAP_INFO_HEADER_SIZE + 4u * i + 2] = static_cast<uint8_t>(255 - i);  // red
    }
    // imageSize can only lengthen the bits: 10 x 3 at 8 bits gives 12 * 3 = 36 bytes for size 0.
    dib.resize(dib.size() + std::max<uint64_t>(imageSize, uint64_t{stride} * static_cast<uint32_t>(std::abs(height))), fill);
    return dib;
}

}  // namespace kvr::met_export::testing

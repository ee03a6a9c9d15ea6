// The bitmap writer: a Bitmap symbol, a Palette record for 4- and 8-bit
// bitmaps, and the rows in Band records, top row first.
#include <algorithm>

#include "kvr/drw/data_records.h"
#include "kvr/drw_export/mgx_writer.h"
#include "kvr/frame/bitmap.h"
#include "kvr/frame/byte_order.h"
#include "kvr/frame/dos_file.h"

namespace kvr::mgx {

using drw::DrwKind;
using drw::SymbolBlock;
using namespace drw::symbol;

namespace {

constexpr uint32_t kHeadersSize = BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE;

// The bitmap file image of a node: held in memory, or read from its
// temporary file (which the reader made no larger than an image may be).
bool LoadFileImage(const BitmapData& bitmap, std::vector<uint8_t>& owned, std::span<const uint8_t>& image) {
    if (bitmap.storage == BITMAP_IN_MEMORY) {
        image = bitmap.fileImage;
        return true;
    }
    if (bitmap.storage != BITMAP_IN_TEMP_FILE || bitmap.tempFile.empty()) return false;
    const int handle = OpenDosFile(bitmap.tempFile.path().c_str(), 0);
    if (handle < 0) return false;
    const int64_t size = SeekDosFile(handle, 0, 2);
    bool read = size > 0 && static_cast<uint64_t>(size) <= kMaxImageBytes + kHeadersSize + 1024 &&
                SeekDosFile(handle, 0, 0) == 0;
    if (read) {
        owned.resize(static_cast<size_t>(size));
        read = ReadDosFileHuge(handle, owned.data(), static_cast<uint32_t>(size)) == size;
    }
    CloseDosFile(handle);
    image = owned;
    return read;
}

uint32_t EntryColour(std::span<const uint8_t> palette, size_t entry) {
    if (4 * entry + 3 > palette.size()) return 0;
    return palette[4 * entry + 2] | (uint32_t{palette[4 * entry + 1]} << 8) | (uint32_t{palette[4 * entry]} << 16);
}

}  // namespace

FilterStatus WriteMgxBitmap(MgxOutput& output, ExportNode& node) {
    auto* bitmap = std::get_if<BitmapData>(&node.data);
    if (!bitmap) return STATUS_NO_MEMORY;
    if (const FilterStatus status = CheckMgxCoordFormat(node)) return status;
    std::vector<uint8_t> owned;
    std::span<const uint8_t> image;
    // A bitmap without bits draws nothing.
    if (!LoadFileImage(*bitmap, owned, image) || image.size() < kHeadersSize) return STATUS_OK;
    BitmapFileHeader file;
    ReadBitmapFileHeader(file, image.data());
    BitmapInfoHeader info;
    ReadBitmapInfoHeader(info, image.data() + BITMAP_FILE_HEADER_SIZE);
    // 32-bit rows go out as 24-bit ones, the fourth byte of each pixel
    // left out: the format has no 32-bit bitmaps.
    const bool dropAlpha = info.bitCount == 32;
    const uint16_t bitCount = dropAlpha ? 24 : info.bitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) return STATUS_BAD_FORMAT;
    const uint32_t sourceStride = DibRowStride(DibRowSize(info.width, info.bitCount, info.planes));
    const uint32_t stride = dropAlpha ? DibRowStride(DibRowSize(info.width, 24, 1)) : sourceStride;
    // Run-length rows, rows of no bytes, and rows too long for a band of
    // one row cannot be written as bands.
    if (info.compression != 0 || stride == 0 || stride > kMaxBandRow) return STATUS_OK;
    if (file.dataOffset < kHeadersSize || file.dataOffset > image.size()) return STATUS_OK;
    const std::span<const uint8_t> palette = image.subspan(kHeadersSize, file.dataOffset - kHeadersSize);
    const std::span<const uint8_t> bits = image.subspan(file.dataOffset);
    const bool topDown = info.height < 0;
    const uint32_t height = static_cast<uint32_t>(topDown ? -int64_t{info.height} : info.height);
    // The symbol states its sizes in 16 bits; an image short of its rows
    // was cut and is left out.
    if (height == 0 || height > INT16_MAX || info.width > INT16_MAX || bits.size() / sourceStride < height)
        return STATUS_OK;
    const uint32_t rows = height;
    if (const FilterStatus status = LoadMgxAttributes(node)) return status;

    Box16 box{CoordToShort(bitmap->destBox.x0), CoordToShort(bitmap->destBox.y0), CoordToShort(bitmap->destBox.x1),
              CoordToShort(bitmap->destBox.y1)};
    MapMgxBox(box);
    SymbolBlock block;
    block.SetU8(kKind, static_cast<uint8_t>(DrwKind::Bitmap));
    block.SetPoint(kPos, {box.x0, box.y0});
    block.SetBox(kBox, {box.x0, box.y0, box.x1, box.y1});
    const FixedBox& source = bitmap->sourceBox;
    block.SetBox(kSource,
                 {CoordToShort(source.x0), CoordToShort(source.y0), static_cast<int16_t>(CoordToShort(source.x1) - 1),
                  static_cast<int16_t>(CoordToShort(source.y1) - 1)});
    block.SetU16(kBitCount, bitCount);
    block.SetU16(kRowBytes, static_cast<uint16_t>(stride));
    block.SetU16(kPlanes, dropAlpha ? 1 : info.planes);
    block.SetS16(kBitmapHeight, static_cast<int16_t>(rows));
    block.SetS16(kBitmapWidth, static_cast<int16_t>(info.width));
    FinishMgxBlock(block);
    // A one-bit bitmap's two colours travel in the symbol.
    if (bitCount == 1) {
        block.SetU32(kColor, EntryColour(palette, 0));
        block.SetU32(kAltFillColor, EntryColour(palette, 1));
    }
    if (const FilterStatus status = output.Symbol(block)) return status;
    if (bitCount == 4 || bitCount == 8) {
        std::vector<uint8_t> entries(std::min<size_t>(palette.size() / 4, size_t{1} << bitCount) * 4);
        for (size_t i = 0; i < entries.size(); i += 4) {
            entries[i] = palette[i + 2];
            entries[i + 1] = palette[i + 1];
            entries[i + 2] = palette[i];
        }
        if (const FilterStatus status = output.Record(drw::RecordType::Palette, entries)) return status;
    }

    const uint32_t rowsPerBand = std::max<uint32_t>(1, kBandRowBytes / stride);
    std::vector<uint8_t> band;
    for (uint32_t first = 0; first < rows; first += rowsPerBand) {
        const uint32_t count = std::min(rowsPerBand, rows - first);
        const auto head = drw::EncodeBandHeader(
            {0, static_cast<uint16_t>(first), static_cast<uint16_t>(stride), static_cast<uint16_t>(count)});
        band.assign(head.begin(), head.end());
        for (uint32_t r = first; r < first + count; ++r) {
            // Stored rows run bottom up unless the height is negative.
            const uint32_t stored = topDown ? r : height - 1 - r;
            const auto row = bits.subspan(size_t{stored} * sourceStride, sourceStride);
            if (!dropAlpha) {
                band.insert(band.end(), row.begin(), row.end());
                continue;
            }
            for (int32_t x = 0; x < info.width; ++x) band.insert(band.end(), &row[4 * x], &row[4 * x + 3]);
            band.resize(band.size() + stride - 3 * static_cast<uint32_t>(info.width));  // the row's padding
        }
        if (const FilterStatus status = output.Record(drw::RecordType::Band, band)) return status;
    }
    return STATUS_OK;
}

}  // namespace kvr::mgx

// Bitmap records of the second-version metafile reader. The record's fixed
// head gives the boxes; the DIB follows in the record and is kept in memory
// as a packed DIB (information header, palette, rows), or spooled to a
// temporary bitmap file that the object owns from the file's creation on:
// bitmaps of 24 bits per pixel as they are, run-length encoded ones decoded.
#include <algorithm>
#include <cstdlib>
#include <span>

#include "kvr/metafile/dib_reader.h"
#include "kvr/metafile/dib_temp_file.h"
#include "kvr/metafile/pattern_blt.h"
#include "kvr/shapes2/dib_rows.h"
#include "kvr/shapes2/rle_dib.h"
#include "wmf_reader2_state.h"

namespace kvr::shapes2::wmf2 {

namespace {

constexpr uint32_t ROP_PATTERN_MERGE = 0x00B8074A;  // takes the brush colour for a monochrome bitmap
constexpr uint32_t SET_DIBITS_ROP = 0x00010000;     // the usage word goes in the low word
constexpr size_t ROW_BUFFER_BYTES = 32768;

// Which colour the writer gets for the bitmap's foreground.
enum class PenColorRule { BRUSH_OR_TEXT, MONOCHROME_BRUSH_OR_TEXT, NONE };

struct DibRecordRule {
    DibRowRule rows;
    bool keepsColorCount;
    PenColorRule penColor;
};

constexpr DibRecordRule kDibBitBlt{DibRowRule::DIB_BITBLT, false, PenColorRule::BRUSH_OR_TEXT};
constexpr DibRecordRule kDibStretchBlt{DibRowRule::STANDARD, true, PenColorRule::MONOCHROME_BRUSH_OR_TEXT};
constexpr DibRecordRule kStretchDibits{DibRowRule::STANDARD, true, PenColorRule::NONE};
constexpr DibRecordRule kSetDibitsToDevice{DibRowRule::STANDARD, true, PenColorRule::NONE};

uint32_t PenColorOf(const Reader& reader, const ShapeObject& bitmap, PenColorRule rule) {
    if (rule == PenColorRule::NONE) return 0;
    if (rule == PenColorRule::MONOCHROME_BRUSH_OR_TEXT && bitmap.bitCount != 1) return 0;
    return bitmap.rasterOp == ROP_PATTERN_MERGE ? reader.brush.color : reader.text.textColor;
}

// Memory form: information header, palette and rows, no file header. The
// rows are kept bottom-up, as most DIBs and every writer have them: a
// top-down bitmap's rows are turned over and its height made positive; and
// they are turned over (again) when the destination box was.
FilterStatus ReadDibToMemory(ShapeObject& bitmap, DibSource& source, const DibLayout& layout, bool flipRows) {
    if (layout.info.imageSize == 0) return STATUS_OK;
    std::vector<uint8_t> dib(BITMAP_INFO_HEADER_SIZE + layout.palette.size() + layout.info.imageSize);
    BitmapInfoHeader info = layout.info;
    const bool topDown = info.height < 0;
    // The header's checks bound the height far inside 32 bits.
    if (topDown) info.height = static_cast<int32_t>(-int64_t{info.height});
    flipRows = flipRows != topDown;
    WriteBitmapInfoHeader(info, dib.data());
    std::copy(layout.palette.begin(), layout.palette.end(), dib.begin() + BITMAP_INFO_HEADER_SIZE);
    std::span<uint8_t> rows(dib.data() + BITMAP_INFO_HEADER_SIZE + layout.palette.size(), layout.info.imageSize);
    FilterStatus status = source.Read(rows.data(), layout.info.imageSize);
    if (status == STATUS_OK && flipRows) {
        status = FlipDibRows(rows, static_cast<size_t>(std::llabs(layout.info.height)), layout.rowStride);
    }
    if (status != STATUS_OK) return status;
    bitmap.dib = std::move(dib);
    bitmap.pixelHeight = static_cast<int16_t>(info.height);
    bitmap.penStyle = BITS_IN_MEMORY;
    return STATUS_OK;
}

// Creates the temporary file and hands its name to the object at once.
FilterStatus CreateOwnedTempFile(const Reader& reader, ShapeObject& bitmap, DibTempFile& file) {
    FilterStatus status = file.Create(reader.options);
    if (status != STATUS_OK) return status;
    bitmap.dibFile = platform::OwnedTempFile(file.path());
    bitmap.penStyle = BITS_IN_TEMP_FILE;
    return STATUS_OK;
}

// Temporary file form: the bitmap file as it stands in the record, rows in
// their order.
FilterStatus WriteDibTempFile(const Reader& reader, ShapeObject& bitmap, DibSource& source, const DibLayout& layout) {
    DibTempFile file;
    FilterStatus status = CreateOwnedTempFile(reader, bitmap, file);
    if (status != STATUS_OK) return status;
    status = file.WriteHeaders(layout);
    if (status == STATUS_OK) status = file.CopyFrom(source, layout.info.imageSize);
    FilterStatus closed = file.Close();
    return status != STATUS_OK ? status : closed;
}

// Run-length rows decoded into an uncompressed temporary bitmap file. The
// runs must match the bit count: 8-bit runs for 8 bits, 4-bit for 4.
FilterStatus WriteRleDibTempFile(const Reader& reader, ShapeObject& bitmap, DibSource& source,
                                 const DibLayout& layout) {
    const RleFormat format = layout.info.compression == BI_RLE8 ? RleFormat::RLE8 : RleFormat::RLE4;
    if (layout.info.bitCount != (format == RleFormat::RLE8 ? 8 : 4)) return STATUS_BAD_FORMAT;
    std::vector<uint8_t> encoded(layout.info.imageSize);
    FilterStatus status = source.Read(encoded.data(), layout.info.imageSize);
    if (status != STATUS_OK) return status;

    const auto width = static_cast<uint32_t>(std::llabs(layout.info.width));
    const auto height = static_cast<uint32_t>(std::llabs(layout.info.height));
    if (height > 0 && layout.rowStride < DibRowSize(static_cast<int32_t>(width), layout.info.bitCount, 1)) {
        return STATUS_BAD_FORMAT;  // rows too short for their pixels (no planes)
    }
    DibLayout decoded = layout;
    decoded.info.compression = BI_RGB;
    decoded.info.imageSize = static_cast<uint32_t>(layout.DecodedSize());
    DibTempFile file;
    status = CreateOwnedTempFile(reader, bitmap, file);
    if (status != STATUS_OK) return status;
    status = file.WriteHeaders(decoded);
    // Decoded rows reach the file in pieces of at least ROW_BUFFER_BYTES.
    std::vector<uint8_t> rows;
    auto flush = [&] {
        FilterStatus written = file.Write(rows.data(), static_cast<uint32_t>(rows.size()));
        rows.clear();
        return written;
    };
    if (status == STATUS_OK) {
        status = DecodeRleDib(encoded, format, width, height, layout.rowStride, [&](std::span<const uint8_t> row) {
            rows.insert(rows.end(), row.begin(), row.end());
            return rows.size() >= ROW_BUFFER_BYTES ? flush() : STATUS_OK;
        });
    }
    if (status == STATUS_OK) status = flush();
    FilterStatus closed = file.Close();
    return status != STATUS_OK ? status : closed;
}

// The palette's first two entries (blue, green, red, reserved) as the
// background and pen colours (COLORREFs).
void TakeTwoColours(ShapeObject& bitmap, const DibLayout& layout) {
    auto colour = [&](size_t entry) {
        const uint8_t* bgr = layout.palette.data() + 4 * entry;
        return static_cast<uint32_t>(bgr[2]) | static_cast<uint32_t>(bgr[1]) << 8 | static_cast<uint32_t>(bgr[0]) << 16;
    };
    bitmap.bkColor = colour(0);
    bitmap.penColor = colour(1);
}

// Run-length rows are decoded; other compressions are kept as they are. The
// bitmaps one load keeps take gImageBudget at most.
FilterStatus StoreDib(Reader& reader, ShapeObject& bitmap, DibSource& source, const DibLayout& layout, bool flipRows) {
    const uint64_t bytes = layout.DecodedSize();
    if (reader.imageBytes > gImageBudget || bytes > gImageBudget - reader.imageBytes) return STATUS_LIMIT;
    reader.imageBytes += bytes;
    if (layout.runLength()) return WriteRleDibTempFile(reader, bitmap, source, layout);
    if (layout.info.bitCount == 24) return WriteDibTempFile(reader, bitmap, source, layout);
    return ReadDibToMemory(bitmap, source, layout, flipRows);
}

// The DIB's header is read first: its sizes, checked against the record,
// decide whether the record is whole before anything is made of it. The
// object is appended before the rows are stored, so that a bitmap spooled
// before a failure is still owned by the list.
FilterStatus ReadDibRecord(Reader& reader, const BitmapRecordHead& head, uint32_t rasterOp, const DibRecordRule& rule) {
    if (reader.params().overrun()) return STATUS_BAD_FORMAT;  // a record shorter than its head
    RecordBodyDibSource source(reader.input);
    DibLayout layout;
    FilterStatus status = ReadDibHeader(source, rule.rows, layout, kMaxImageBytes);
    if (status != STATUS_OK) return status;

    ShapeObject& bitmap = reader.Append(KIND_BITMAP);
    bitmap.rasterOp = rasterOp;
    bitmap.sourceRect = AreaBox(head.source);
    bitmap.box = AreaBox(head.destination, 1);
    reader.MapBox(bitmap.box);
    const bool flipRows = bitmap.box.y1 < bitmap.box.y0;
    if (flipRows) std::swap(bitmap.box.y0, bitmap.box.y1);
    bitmap.bitCount = layout.info.bitCount;
    bitmap.planes = layout.info.planes;
    bitmap.pixelHeight = static_cast<int16_t>(layout.info.height);
    bitmap.pixelWidth = static_cast<int16_t>(layout.info.width);
    bitmap.rowBytes = static_cast<uint16_t>(layout.rowStride);
    if (rule.keepsColorCount) bitmap.colorCount = static_cast<uint16_t>(std::min<uint32_t>(layout.colorCount, 0xFFFF));
    bitmap.penColor = PenColorOf(reader, bitmap, rule.penColor);
    switch (reader.policy.bitmaps) {
        case BitmapRule::KEPT: return StoreDib(reader, bitmap, source, layout, flipRows);
        case BitmapRule::PLACEMENT_AND_COLOURS:
            if (layout.colorCount == 2) TakeTwoColours(bitmap, layout);
            break;
        case BitmapRule::PLACEMENT_ONLY: break;
    }
    // The rows are left where they are: the record's end is theirs.
    bitmap.penStyle = BITMAP_NOT_STORED;
    return STATUS_OK;
}

}  // namespace

FilterStatus ReadDibBitBltRecord(Reader& reader) {
    if (CarriesNoBitmap(reader.input.record())) return ReadPatBltRecord(reader);
    BitmapRecordHead head = ReadBitBltHead(reader.params());
    return ReadDibRecord(reader, head, head.rasterOp, kDibBitBlt);
}

FilterStatus ReadDibStretchBltRecord(Reader& reader) {
    if (CarriesNoBitmap(reader.input.record())) return ReadPatBltRecord(reader);
    BitmapRecordHead head = ReadStretchHead(reader.params(), false);
    return ReadDibRecord(reader, head, head.rasterOp, kDibStretchBlt);
}

FilterStatus ReadStretchDibitsRecord(Reader& reader) {
    BitmapRecordHead head = ReadStretchHead(reader.params(), true);
    return ReadDibRecord(reader, head, head.rasterOp, kStretchDibits);
}

FilterStatus ReadSetDibitsToDeviceRecord(Reader& reader) {
    BitmapRecordHead head = ReadSetDibitsHead(reader.params());
    return ReadDibRecord(reader, head, SET_DIBITS_ROP | head.usage, kSetDibitsToDevice);
}

}  // namespace kvr::shapes2::wmf2

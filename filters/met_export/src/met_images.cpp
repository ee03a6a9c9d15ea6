// Bitmaps: an IOCA image object per Bitmap before the graphics object, and
// the Bitblt order that draws it, tied to it by an identifier counted from 1
// in the document.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "kvr/drawmodel/writer_state.h"
#include "kvr/frame/bitmap.h"
#include "kvr/frame/filter_files.h"
#include "kvr/goca/met_codes.h"
#include "kvr/met_export/met_bytes.h"
#include "kvr/met_export/met_writer.h"

namespace kvr::met_export {

namespace {

using namespace goca;

// Size of one file read in ImageBits::Next, and so of its buffer; longer requests are met in
// several reads.
constexpr uint32_t kTransferBlockSize = 32767;
// 81 is the most entries whose group length, 3 * 81 + 11 = 254, still fits the length byte; 82
// would give 257.
constexpr uint32_t kColorElementEntries = 81;
// Image data fields: pieces of whole rows once more than kLastPieceMax bytes
// are left, as many as kRowPieceMax holds; a longer row goes alone in a field
// of its own up to kSingleRowMax bytes.
constexpr uint32_t kLastPieceMax = 32750;
constexpr uint32_t kRowPieceMax = 32759;
constexpr uint32_t kSingleRowMax = 65519;

// The bits of a bitmap: in memory after its headers, or in its temporary
// bitmap file after the colour table.
class ImageBits {
public:
    // The span is a view, so its bytes must outlive this object.
    explicit ImageBits(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    explicit ImageBits(PagedFile* file) : file_(file), buffer_(kTransferBlockSize) {}

    // The next count bytes: 16 when the file ends first.
    FilterStatus Next(uint32_t count, MetBytes& out) {
        // The memory path does no range check of its own: subspan needs count bytes left from
        // offset_. WriteImageObject ensures this by comparing the image size with the memory
        // before any read.
        if (!file_) {
            out.Bytes(bytes_.subspan(offset_, count));
            offset_ += count;
            return STATUS_OK;
        }
        while (count > 0) {
            const uint32_t piece = std::min<uint32_t>(count, kTransferBlockSize);
            // A short read fails the whole call, though pieces read before it are already in out.
            // A request for 65519 bytes, for example, is read as 32767 and then 32752.
            if (ReadHuge(buffer_.data(), 1, piece, file_) != piece) return STATUS_TRUNCATED;
            out.Bytes(std::span<const uint8_t>(buffer_.data(), piece));
            count -= piece;
        }
        return STATUS_OK;
    }

private:
    std::span<const uint8_t> bytes_;
    // Position in bytes_ only; for a file, the file's own position does this work, so OpenBitmap
    // must have moved it to the first pixel row.
    size_t offset_ = 0;
    PagedFile* file_ = nullptr;
    std::vector<uint8_t> buffer_;
};

// Closes the file on each way out of the scope. A null file is allowed, which is the case for
// bitmaps in memory, and copying is deleted so that one file is not closed twice.
class ClosedOnReturn {
public:
    explicit ClosedOnReturn(PagedFile* file) : file_(file) {}
    ~ClosedOnReturn() {
        if (file_) ClosePagedFile(file_);
    }
    ClosedOnReturn(const ClosedOnReturn&) = delete;
    ClosedOnReturn& operator=(const ClosedOnReturn&) = delete;

private:
    PagedFile* file_;
};

// Colours of the bitmap: colours used when set, else by its bit count; 350
// for a bit count this writer does not take.
FilterStatus ImageColorCount(const BitmapInfoHeader& info, uint16_t& count) {
    // The bit count is checked before colorsUsed, so a 16-bit bitmap is refused even when it
    // brings a palette.
    switch (info.bitCount) {
        case 1:
        case 4:
        case 8:
        case 24:
        case 32: break;
        default: return STATUS_BAD_FORMAT;
    }
    if (info.colorsUsed != 0) {
        // With at most 256 colours, the index of the first entry in each group of the colour table
        // fits one byte.
        if (info.colorsUsed > 256) return STATUS_BAD_BITMAP;
        count = static_cast<uint16_t>(info.colorsUsed);
    } else {
        count = ColorCountForBits(info.bitCount);
    }
    return STATUS_OK;
}

// Writes the palette as a resource of its own, then an environment group that maps it to the image
// by name. It reads the entries from gCurrentDib, so it must run before another bitmap is opened.
// The caller skips it when the count is 0.
FilterStatus WriteImageColorTable(uint16_t count, uint32_t identifier) {
    const std::string imageName = ImageName(identifier);
    const std::string tableName = ColorTableName(identifier);
    if (FilterStatus status = WriteNamedField(FIELD_BEGIN_RESOURCE_GROUP, tableName)) return status;
    if (FilterStatus status = WriteNamedField(FIELD_BEGIN_CLR_ATTR_TABLE, tableName)) return status;
    MetBytes table;
    table.Bytes({0x00, 0x00, 0x00});
    // 256 colours make four groups, starting at 0, 81, 162 and 243; the last holds 13 entries.
    for (uint32_t first = 0; first < count; first += kColorElementEntries) {
        const uint32_t entries = std::min(kColorElementEntries, count - first);
        // The length byte counts itself: 11 bytes come before the colours, and each colour adds 3.
        // The last group of a 256-colour table thus has 3 * 13 + 11 = 50.
        table.U8(3 * entries + 11).Bytes({0x01, 0x00, 0x01, 0x00, 0x00}).U8(first).Bytes({0x08, 0x08, 0x08, 0x03});
        for (uint32_t i = first; i < first + entries; ++i) {
            const uint8_t* entry = gCurrentDib.colorTable[i];
            // Palette entries are stored blue, green, red, unused; the table takes them as red,
            // green, blue.
            table.U8(entry[2]).U8(entry[1]).U8(entry[0]);
        }
    }
    if (FilterStatus status = WriteField(FIELD_CLR_ATTR_TABLE, table)) return status;
    if (FilterStatus status = WriteNamedField(FIELD_END_CLR_ATTR_TABLE, tableName)) return status;
    if (FilterStatus status = WriteNamedField(FIELD_END_RESOURCE_GROUP, tableName)) return status;
    if (FilterStatus status = WriteNamedField(FIELD_BEGIN_OBJECT_ENVR_GROUP, imageName)) return status;
    MetBytes map;
    map.Bytes({0x00, 0x12, 0x0C, 0x02, 0x84, 0x00}).Text(tableName).Bytes({0x04, 0x24, 0x07, 0x01});
    if (FilterStatus status = WriteField(FIELD_MAP_CLR_ATTR_TABLE, map)) return status;
    return WriteNamedField(FIELD_END_OBJECT_ENVR_GROUP, imageName);
}

// Opens the image segment and content that the last field of WriteImageData closes, so the two
// must be called in this order. The bit count here must be that of the data written: 32-bit
// bitmaps have already become 24-bit ones.
FilterStatus WriteImageParameters(const BitmapInfoHeader& info, uint16_t width, uint16_t height) {
    MetBytes parameters;
    parameters.Bytes({0x70, 0x00, 0x91, 0x01, 0xFF});
    parameters.Bytes({0x94, 0x09, 0x02, 0x00, 0x00, 0x00, 0x00}).Be16(height).Be16(width);
    parameters.Bytes({0x95, 0x02, 0x03, 0x03, 0x96, 0x01}).U8(info.bitCount);
    if (info.bitCount == 24) {
        parameters.Bytes({0x9B, 0x08, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01});
    } else {
        parameters.Bytes({0x97, 0x01, 0x01});
    }
    return WriteField(FIELD_IMAGE_PIC_DATA, parameters);
}

// The image data in fields of whole rows; the last field also closes the
// image content and its segment. At least one field is written. Pixels of
// 24 bits (width across) are written in IOCA's order.
FilterStatus WriteImageData(ImageBits& bits, uint32_t size, uint32_t stride, const BitmapInfoHeader& info) {
    uint32_t written = 0;
    do {
        const uint32_t remaining = size - written;
        uint32_t piece = remaining;
        // With a stride of 1000 and 100000 bytes, the pieces are three of 32000 and a last one of
        // 4000, which is taken whole because it is below kLastPieceMax.
        if (remaining > kLastPieceMax) {
            piece = kRowPieceMax / stride * stride;
            // Not even one row fits kRowPieceMax, so the row gets its own field; its length must
            // still fit the 16-bit count written below.
            if (piece == 0) {
                if (stride > kSingleRowMax) return STATUS_BAD_FORMAT;
                piece = stride;
            }
            // The rounded piece can exceed what is left: with a stride of 4 it is 32756, while
            // 32752 bytes may remain. Without this the read would pass the end and last would not
            // become true.
            piece = std::min(piece, remaining);
        }
        const bool last = written + piece == size;
        MetBytes data;
        data.Bytes({0xFE, 0x92}).Be16(piece);
        if (FilterStatus status = bits.Next(piece, data)) return status;
        // Swapping needs the piece to start at a row start, which whole-row pieces guarantee. It
        // must come before the closing bytes are appended, since Last counts back from the end of
        // data.
        if (info.bitCount == 24) SwapRedAndBlue(data.Last(piece), stride, static_cast<uint32_t>(info.width));
        if (last) data.Bytes({0x93, 0x00, 0x71, 0x00});
        if (FilterStatus status = WriteField(FIELD_IMAGE_PIC_DATA, data)) return status;
        written += piece;
    } while (written < size);
    return STATUS_OK;
}

// A bitmap's height and width as the descriptor holds them: 300 for one
// that cannot be drawn.
FilterStatus ImageSize(const BitmapInfoHeader& info, uint16_t& width, uint16_t& height) {
    const int64_t w = info.width;
    // The sign of the height is dropped, so negative heights are accepted, unlike negative widths.
    // Widening to 64 bits first lets the most negative 32-bit height be negated without overflow.
    const int64_t h = std::llabs(int64_t{info.height});
    if (w <= 0 || h == 0 || w > 0xFFFF || h > 0xFFFF) return STATUS_BAD_BITMAP;
    width = static_cast<uint16_t>(w);
    height = static_cast<uint16_t>(h);
    return STATUS_OK;
}

// The bitmap's description and a source of its bits in gCurrentDib and bits.
FilterStatus OpenBitmap(DrawObject* object, PagedFile*& file, std::span<const uint8_t>& memory) {
    ObjectExtras& extra = object->extra();
    if (!extra.dibFile.empty()) {
        file = OpenPagedFile(extra.dibFile.path().c_str(), "rb");
        if (!file) return STATUS_OPEN_PREVIEW;
        if (FilterStatus status = ReadDibHeadersFromStream(file)) return status;
        // A temporary file starts with a file header that the in-memory form lacks. With 256
        // colours the bits start at 14 + 40 + 4 * 256 = 1078.
        const uint32_t bitsAt = BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE + 4u * gCurrentDib.colorCount;
        if (SeekPaged(file, static_cast<int32_t>(bitsAt), SEEK_SET) != 0) return STATUS_SEEK_TEMP;
        return STATUS_OK;
    }
    const std::vector<uint8_t>& dib = extra.dib;
    if (dib.empty()) return STATUS_NO_MEMORY;
    if (dib.size() < BITMAP_INFO_HEADER_SIZE) return STATUS_BAD_BITMAP;
    ReadBitmapInfoHeader(gCurrentDib.infoHeader, dib.data());
    uint16_t colors = 0;
    if (FilterStatus status = ImageColorCount(gCurrentDib.infoHeader, colors)) return status;
    const size_t tableBytes = 4u * colors;
    // Checked before the palette is copied, so that neither the copy nor the subspan below runs
    // past the buffer.
    if (dib.size() < BITMAP_INFO_HEADER_SIZE + tableBytes) return STATUS_BAD_BITMAP;
    CopyPaletteFromBuffer(gCurrentDib.colorTable, dib.data() + BITMAP_INFO_HEADER_SIZE, colors);
    gCurrentDib.colorCount = colors;
    // Only a view: the object's bytes must stay until the image data is written. WriteBitbltOrder
    // lets go of them later.
    memory = std::span<const uint8_t>(dib).subspan(BITMAP_INFO_HEADER_SIZE + tableBytes);
    return STATUS_OK;
}

// A 32-bit bitmap becomes a 24-bit one: IOCA images have no fourth byte.
FilterStatus ToTrueColour(BitmapInfoHeader& info, ImageBits& bits, uint32_t height, std::vector<uint8_t>& rows) {
    const uint32_t width = static_cast<uint32_t>(info.width);
    const uint32_t sourceStride = DibRowStride(DibRowSize(info.width, 32, 1));
    // Rows are padded to four bytes in both forms: a width of 5 takes 20 bytes at 32 bits, and 15
    // padded to 16 at 24 bits.
    const uint32_t stride = DibRowStride(DibRowSize(info.width, 24, 1));
    MetBytes source;
    if (FilterStatus status = bits.Next(sourceStride * height, source)) return status;
    const std::span<const uint8_t> pixels = source;
    // Filling with zeros also sets the padding at the row ends, which the copy loop does not
    // touch.
    rows.assign(uint64_t{stride} * height, 0);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* from = &pixels[uint64_t{y} * sourceStride + 4 * x];
            std::copy(from, from + 3, &rows[uint64_t{y} * stride + 3 * x]);
        }
    }
    info.bitCount = 24;
    info.imageSize = static_cast<uint32_t>(rows.size());
    return STATUS_OK;
}

// Digits from 10 to 15 become the characters ':' to '?' that follow '9', not letters.
std::string NameOfDigits(const uint8_t (&digits)[8]) {
    std::string name(8, '0');
    for (size_t i = 0; i < 8; ++i) name[i] = static_cast<char>('0' + digits[i]);
    return name;
}

}  // namespace

// Eight hexadecimal digits, highest first: identifier 0x12 gives 00000012. The Bitblt order
// carries the same identifier with its highest byte first.
std::string ImageName(uint32_t identifier) {
    uint8_t digits[8];
    for (int i = 0; i < 8; ++i) digits[i] = (identifier >> (28 - 4 * i)) & 0x0F;
    return NameOfDigits(digits);
}

// Same digits as ImageName but with the lowest byte first, so 0x12 gives 12000000. Begin, end and
// map fields must all use this one form for the table to be found.
std::string ColorTableName(uint32_t identifier) {
    uint8_t digits[8];
    for (int byte = 0; byte < 4; ++byte) {
        const uint8_t value = (identifier >> (8 * byte)) & 0xFF;
        digits[2 * byte] = value >> 4;
        digits[2 * byte + 1] = value & 0x0F;
    }
    return NameOfDigits(digits);
}

// Checks the bitmap fully before the first field is written, so that a bad header leaves no
// half-written object; a file that ends early is noticed only while its data is read.
FilterStatus WriteImageObject(DrawObject* object, uint32_t identifier) {
    PagedFile* file = nullptr;
    std::span<const uint8_t> memory;
    FilterStatus status = OpenBitmap(object, file, memory);
    // Made after OpenBitmap, which sets file, and before the status check, so that a file opened
    // by a failed call is closed too.
    ClosedOnReturn closer(file);
    if (status != STATUS_OK) return status;

    // A copy, because ToTrueColour changes the bit count and image size.
    BitmapInfoHeader info = gCurrentDib.infoHeader;
    uint16_t colors = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    if (FilterStatus bad = ImageColorCount(info, colors)) return bad;
    if (FilterStatus bad = ImageSize(info, width, height)) return bad;
    uint32_t stride = DibRowStride(DibRowSize(info.width, info.bitCount, 1));
    if (stride == 0) return STATUS_BAD_BITMAP;
    // A header without a data size holds whole rows.
    uint64_t size = info.imageSize != 0 ? uint64_t{info.imageSize} : uint64_t{stride} * height;
    if (size > kMaxImageBytes) return STATUS_BAD_BITMAP;
    // A file's length is not compared here; if it is too short, ImageBits::Next returns
    // STATUS_TRUNCATED.
    if (!file && size > memory.size()) return STATUS_BAD_BITMAP;
    ImageBits bits = file ? ImageBits(file) : ImageBits(memory);
    std::vector<uint8_t> trueColour;
    if (info.bitCount == 32) {
        // The conversion reads height whole rows whatever size the header states, so a smaller
        // stated size is refused.
        if (uint64_t{stride} * height > size) return STATUS_BAD_BITMAP;
        if (FilterStatus s = ToTrueColour(info, bits, height, trueColour)) return s;
        // From here on bits views trueColour, which is why that vector is declared outside this
        // block. Size and stride must change with it.
        bits = ImageBits(trueColour);
        size = trueColour.size();
        stride = DibRowStride(DibRowSize(info.width, 24, 1));
    }

    const std::string name = ImageName(identifier);
    if (FilterStatus s = WriteNamedField(FIELD_BEGIN_IMAGE_OBJECT, name)) return s;
    if (colors != 0) {
        if (FilterStatus s = WriteImageColorTable(colors, identifier)) return s;
    }
    MetBytes descriptor;
    descriptor.Bytes({0x00, 0x00, 0x00, 0x01, 0x00, 0x48, 0x00, 0x48}).Be16(height).Be16(width);
    if (FilterStatus s = WriteField(FIELD_IMAGE_DATA_DESCRIPTOR, descriptor)) return s;
    if (FilterStatus s = WriteImageParameters(info, width, height)) return s;
    if (FilterStatus s = WriteImageData(bits, static_cast<uint32_t>(size), stride, info)) return s;
    if (FilterStatus s = WriteNamedField(FIELD_END_IMAGE_OBJECT, name)) return s;
    return STATUS_OK;
}

// Walks the tree depth first and numbers bitmaps as it meets them. WriteGraphicsOrders must meet
// the same bitmaps in the same order, because WriteBitbltOrder counts its identifiers separately
// and the two are matched by count alone.
FilterStatus WriteImageObjects(DrawObject* first) {
    for (DrawObject* object = first; object; object = object->next.get()) {
        if (object->kind == KIND_BITMAP || object->kind == KIND_VBM) {
            FilterStatus status = WriteImageObject(object, gMet.nextImageId++);
            // The temporary file has been copied (or failed): it goes now.
            object->extra().dibFile.Reset();
            if (status != STATUS_OK) return status;
        } else if (IsGroupKind(object->kind)) {
            if (FilterStatus status = WriteImageObjects(object->firstChild.get())) return status;
        }
    }
    return STATUS_OK;
}

// Draws the image that has the same number. It releases the object's bitmap at the end, so the
// image object must have been written before.
FilterStatus WriteBitbltOrder(DrawObject* object) {
    const uint32_t identifier = gMet.nextBitbltId++;
    ObjectExtras& extra = object->extra();
    const BoxF& box = object->box;
    int32_t ya = 0;
    int32_t yb = 0;
    // The 1 added covers the last pixel row. For y1 = 10 and y2 = 19 this gives 10 and 20;
    // mirrored in a box with maxY 100 it gives 80 and 90, the same height of 10.
    if (gWriter.pageOrientation == gWriter.targetOrientation) {
        ya = Coord16(box.y1);
        yb = Coord16(box.y2) + 1;
    } else {
        const float top = gWriter.mirrorBox.maxY;
        ya = Coord16(top - box.y2 - 1.0f);
        yb = Coord16(top - box.y1);
    }
    const int32_t x1 = Coord16(box.x1);
    const int32_t x2 = Coord16(box.x2) + 1;
    // The whole order: 2 bytes of code and length, and the 36 (0x24) the length byte counts. A
    // changed field must change both numbers.
    if (FilterStatus status = MakeRoomFor(38)) return status;
    MetBytes order;
    order.Bytes({ORDER_BITBLT, 0x24, 0x00, 0x00, 0xCC, 0x00}).Be32(identifier).Bytes({0x02, 0x01, 0x01, 0x00});
    order.Le16(x1).Le16(ya).Le16(x2).Le16(yb).Zeros(8);
    const BoxF& source = extra.sourceRect;
    order.Le32(static_cast<uint32_t>(static_cast<int32_t>(Coord16(source.x2 - source.x1))));
    order.Le32(static_cast<uint32_t>(static_cast<int32_t>(Coord16(source.y2 - source.y1))));
    // Both corners go into the drawing's extent, just as the points of other shapes do.
    MergeExtentPoint(static_cast<float>(x1), static_cast<float>(ya));
    MergeExtentPoint(static_cast<float>(x2), static_cast<float>(yb));
    extra.dib = SharedBytes{};
    extra.dibFile.Reset();
    return WriteOrders(order);
}

}  // namespace kvr::met_export

// Images: the bitmap blocks of image objects and inline images, Bitblt, and
// the inline image orders (BeginImage, ImageData, EndImage).
#include <algorithm>
#include <cstring>

#include "kvr/frame/bitmap.h"
#include "kvr/goca/goca_state.h"
#include "kvr/goca/images.h"
#include "kvr/goca/order_handlers.h"

namespace kvr {

GocaImages gGocaImages;

// The raster operation the Bitblt order accepts, and its metafile form.
constexpr uint16_t kGocaSourceCopy = 0x00CC;
constexpr uint32_t kSourceCopyRop = 0x00CC0020;

FilterStatus PlanDib(uint16_t bitCount, int32_t width, int32_t height, DibLayout& layout) {
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) return STATUS_BAD_FORMAT;
    if (width <= 0 || height <= 0) return STATUS_BAD_FORMAT;
    layout = DibLayout{};
    layout.bitCount = bitCount;
    layout.width = width;
    layout.height = height;
    layout.colorCount = ColorCountForBits(bitCount);
    layout.rowSize = DibRowSize(width, bitCount, 1);
    layout.rowStride = DibRowStride(layout.rowSize);
    // Bitmap objects keep their stride in 16 bits.
    if (layout.rowSize == 0 || layout.rowStride > 0xFFFF) return STATUS_BAD_FORMAT;
    layout.bitsOffset = BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE + layout.colorCount * 4u;
    uint64_t imageSize = uint64_t{layout.rowStride} * static_cast<uint32_t>(height);
    if (imageSize + layout.bitsOffset > kMaxImageBytes) return STATUS_BAD_FORMAT;
    layout.imageSize = static_cast<uint32_t>(imageSize);
    layout.fileSize = layout.imageSize + layout.bitsOffset;
    return STATUS_OK;
}

void DescribeDib(const DibLayout& layout) {
    CurrentDib& dib = gCurrentDib;
    dib.fileHeader = BitmapFileHeader{BITMAP_TYPE_BM, layout.fileSize, 0, 0, layout.bitsOffset};
    dib.infoHeader = BitmapInfoHeader{};
    dib.infoHeader.headerSize = BITMAP_INFO_HEADER_SIZE;
    dib.infoHeader.width = layout.width;
    dib.infoHeader.height = layout.height;
    dib.infoHeader.planes = 1;
    dib.infoHeader.bitCount = layout.bitCount;
    // Readers that size the rows from the header find them here.
    dib.infoHeader.imageSize = layout.imageSize;
    dib.colorCount = layout.colorCount;
    dib.rowSize = layout.rowSize;
    dib.rowStride = layout.rowStride;
}

void WriteDibHeaders(std::vector<uint8_t>& block) {
    const CurrentDib& dib = gCurrentDib;
    if (block.size() < BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE + dib.colorCount * 4u) return;
    WriteBitmapFileHeader(dib.fileHeader, block.data());
    WriteBitmapInfoHeader(dib.infoHeader, block.data() + BITMAP_FILE_HEADER_SIZE);
    CopyPaletteToBuffer(dib.colorTable, block.data() + BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE,
                        dib.colorCount);
}

FilterStatus ChargeImageBytes(uint64_t bytes) {
    GocaImages& images = gGocaImages;
    if (bytes > images.budget || images.bytesCharged > images.budget - bytes) return STATUS_LIMIT;
    images.bytesCharged += bytes;
    return STATUS_OK;
}

void ResetGocaImages() {
    const uint64_t budget = gGocaImages.budget;
    gGocaImages = GocaImages{};
    gGocaImages.budget = budget;
}

void OpenImageEntry(const uint8_t* name, size_t length) {
    ImageEntry entry;
    std::memcpy(entry.name, name, std::min<size_t>(length, sizeof entry.name));
    gGocaImages.table.push_back(std::move(entry));
    std::string key(reinterpret_cast<const char*>(entry.name), sizeof entry.name);
    gGocaImages.byName[key] = gGocaImages.table.size() - 1;
}

ImageEntry* CurrentImageEntry() { return gGocaImages.table.empty() ? nullptr : &gGocaImages.table.back(); }

namespace goca {

namespace {

// The 8-character name of a Bitblt source identifier: each nibble, high
// first, as '0' plus its value (10 to 15 give ':' to '?').
std::string IdentifierName(const uint8_t (&identifier)[4]) {
    std::string name;
    for (uint8_t byte : identifier) {
        name.push_back(static_cast<char>('0' + (byte >> 4)));
        name.push_back(static_cast<char>('0' + (byte & 0x0F)));
    }
    return name;
}

// BeginImage (a position first) and BeginImageAtCP: the format (bits per
// pixel), a byte passed over, width and height (high byte first). The
// object gets a whole bitmap at once, its rows blank until ImageData fills
// them, so that it is a sound bitmap however many rows the file supplies.
FilterStatus BeginInlineImage(bool atCurrentPosition) {
    if (FilterStatus status = OpenLongOrder()) return status;
    OrderCursor& cursor = gGoca.cursor;
    PointF at = atCurrentPosition ? CurrentPosition() : ReadPoint();
    uint8_t format = cursor.Byte();
    cursor.Byte();
    int16_t width = static_cast<int16_t>(cursor.BigEndianWord());
    int16_t height = static_cast<int16_t>(cursor.BigEndianWord());
    if (cursor.Overrun() || cursor.Position() > *gGoca.orderEnd) return STATUS_BAD_FORMAT;
    DibLayout layout;
    if (FilterStatus status = PlanDib(format, width, height, layout)) return status;
    if (FilterStatus status = ChargeImageBytes(layout.fileSize)) return status;

    if (FilterStatus status = NewObject()) return status;
    DrawObject* object = gGoca.currentObject;
    ObjectExtras& bitmap = object->extra();
    object->kind = KIND_BITMAP;
    gGocaImages.currentImage = object;
    gGocaImages.nextRow = 0;
    // The box spans the row bytes (rounded up to even) or the pixels across,
    // and the rows down.
    int16_t span = width;
    if (!gGocaVariant->imageBoxInPixels) {
        span = static_cast<int16_t>((format * width + 7) / 8);
        span = static_cast<int16_t>((span + 1) & ~1);
    }
    object->box = BoxF{at.x, at.y, at.x + span, at.y + height};
    bitmap.bitCount = format;
    bitmap.pixelWidth = width;
    bitmap.pixelHeight = height;
    bitmap.rowBytes = static_cast<uint16_t>(layout.rowStride);
    // The whole bitmap is the source.
    bitmap.sourceRect = BoxF{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    bitmap.rasterOp = kSourceCopyRop;
    DescribeDib(layout);
    std::vector<uint8_t>& bits = bitmap.dib.Mutable();
    bits.assign(layout.fileSize, 0);
    WriteDibHeaders(bits);
    FinishObjectExtents(object);
    return STATUS_OK;
}

}  // namespace

FilterStatus BeginImage() { return BeginInlineImage(false); }
FilterStatus BeginImageAtCP() { return BeginInlineImage(true); }

// Each ImageData order holds one row; rows are stored in the order they come,
// as the rows of image objects are, so that both kinds of image stand the
// same way up in the drawing. Bytes beyond the row and rows beyond the
// height are dropped.
FilterStatus ImageData() {
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    DrawObject* image = gGocaImages.currentImage;
    if (!image || gGocaImages.nextRow >= image->extra().pixelHeight) return STATUS_OK;
    ObjectExtras& bitmap = image->extra();
    uint32_t rowSize = DibRowSize(bitmap.pixelWidth, bitmap.bitCount, 1);
    uint32_t bitsOffset = BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE + ColorCountForBits(bitmap.bitCount) * 4u;
    uint32_t row = static_cast<uint32_t>(gGocaImages.nextRow);
    size_t at = bitsOffset + size_t{row} * bitmap.rowBytes;
    std::memcpy(bitmap.dib.Mutable().data() + at, gGoca.cursor.Position(), std::min(length, rowSize));
    ++gGocaImages.nextRow;
    return STATUS_OK;
}

FilterStatus EndImage() {
    if (FilterStatus status = OpenLongOrder()) return status;
    gGocaImages.currentImage = nullptr;
    return STATUS_OK;
}

FilterStatus Bitblt() {
    if (FilterStatus status = OpenLongOrder()) return status;
    OrderCursor& cursor = gGoca.cursor;
    cursor.Skip(2);
    uint16_t rop = cursor.Word();
    uint8_t identifier[4] = {cursor.Byte(), cursor.Byte(), cursor.Byte(), cursor.Byte()};
    cursor.Skip(4);
    PointF targetLow = ReadPoint();
    PointF targetHigh = ReadPoint();
    uint32_t source[4] = {cursor.Dword(), cursor.Dword(), cursor.Dword(), cursor.Dword()};
    if (cursor.Overrun() || cursor.Position() > *gGoca.orderEnd) return STATUS_BAD_FORMAT;
    if (rop != kGocaSourceCopy) return STATUS_BAD_FORMAT;

    auto found = gGocaImages.byName.find(IdentifierName(identifier));
    if (found == gGocaImages.byName.end()) return STATUS_BAD_FORMAT;
    const ImageEntry& entry = gGocaImages.table[found->second];
    // Only a whole bitmap may reach the writer.
    if (entry.bitmap.empty() || !entry.headersWritten) return STATUS_NO_IMAGE;

    if (FilterStatus status = NewObject()) return status;
    DrawObject* object = gGoca.currentObject;
    ObjectExtras& bitmap = object->extra();
    object->kind = KIND_BITMAP;
    object->box = BoxF{targetLow.x, targetLow.y, targetHigh.x - 1.0f, targetHigh.y - 1.0f};
    bitmap.sourceRect = BoxF{static_cast<float>(source[0]), static_cast<float>(source[1]),
                             static_cast<float>(source[2]), static_cast<float>(source[3])};
    bitmap.pixelWidth = entry.width;
    bitmap.pixelHeight = entry.height;
    bitmap.bitCount = entry.bitCount;
    bitmap.rowBytes = entry.rowStride;
    bitmap.rasterOp = kSourceCopyRop;
    // The object shares the image's bits: many Bitblt orders of one image
    // hold it once.
    bitmap.dib = entry.bitmap;
    // The image is part of the picture: it widens the drawing's box (a
    // drawing of images alone would otherwise have no frame), but not an
    // open area.
    gGocaVariant->widenDrawingBox(object);
    return STATUS_OK;
}

}  // namespace goca
}  // namespace kvr

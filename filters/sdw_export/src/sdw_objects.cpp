// Records of texts, groups, embedded metafiles and bitmaps (types 13, 14,
// 17, 18).
#include <algorithm>
#include <memory>

#include "kvr/exportmodel/drawing_units.h"
#include "kvr/exportmodel/fixed_point.h"
#include "kvr/frame/byte_order.h"
#include "kvr/frame/filter_files.h"
#include "kvr/metafile/default_font.h"
#include "kvr/sdw_export/sdw_writer.h"

namespace kvr::sdw {

namespace {

constexpr size_t SDW_TEXT_MAX_CHARACTERS = SdwRecordCapacity(SDW_TEXT_FIXED, 1);
constexpr size_t SDW_METAFILE_MAX_BYTES = SdwRecordCapacity(SDW_METAFILE_FIXED, 1);  // 65,511
constexpr size_t SDW_BITMAP_MAX_BYTES = SdwRecordCapacity(SDW_BITMAP_FIXED, 1);      // 65,515

Box16 ShortBox(const FixedBox& box) {
    return Box16{CoordToShort(box.x0), CoordToShort(box.y0), CoordToShort(box.x1), CoordToShort(box.y1)};
}

// The font a text takes when its node names none, as a metafile's text does
// before it selects one: an empty face at 12 points in the node's units.
FontAttribute DefaultTextFont(const ExportNode& node) {
    PlaceableHeader units;
    units.key = PLACEABLE_KEY;
    const uint16_t metafileUnits = gSdw.model ? DrawingUnitsPerInch(*gSdw.model) : SDW_UNITS_PER_INCH;
    units.unitsPerInch = (node.flags & EXPORT_UNITS_1440) ? metafileUnits : 72;
    FontAttribute font;
    font.height = Fixed16{DefaultFontHeight(units), 0};
    return font;
}

uint16_t SdwTextStyle(uint16_t styleBits) {
    uint16_t style = 0;
    if (styleBits & FONT_BOLD) style |= 1;
    if (styleBits & FONT_ITALIC) style |= 2;
    if (styleBits & FONT_UNDERLINE) style |= 4;
    if (styleBits & FONT_STRIKE_OUT) style |= 8;
    return style;
}

int16_t CharacterExtra(const ExportNode& node) {
    const auto* spacing = gSdw.attributes.Find<CharSpacingAttribute>(node, AttributeType::CHAR_SPACING);
    return spacing && !spacing->widths.empty() ? SdwSize(node.flags, spacing->widths.front()) : 0;
}

// Attribute type 11: a 32.16 length stored as its six bytes.
int16_t LengthAttribute(const ExportNode& node) {
    const auto* length = gSdw.attributes.Find<RawAttribute>(node, AttributeType::TYPE_11);
    if (!length || length->bytes.size() < 6) return 0;
    const auto integer = static_cast<int32_t>(GetU32(length->bytes.data()));
    const uint16_t fraction = GetU16(length->bytes.data() + 4);
    return SdwSize(node.flags, DivideRoundAway(integer, static_cast<int16_t>(fraction), 1));
}

// The bytes a bitmap file's header says it holds, from memory or from its
// temporary file; image stays empty for a bitmap too large for a record.
// 300 when the image is shorter than its header says, 18 when the
// temporary file cannot be opened, 8 when it is shorter than it says.
constexpr size_t kSizeFieldEnd = 6;  // the file header's size field at bytes 2 to 5

FilterStatus BitmapFromMemory(const std::vector<uint8_t>& file, std::vector<uint8_t>& image) {
    if (file.size() < kSizeFieldEnd) return STATUS_BAD_BITMAP;
    const uint32_t size = GetU32(file.data() + 2);
    if (size > SDW_BITMAP_MAX_BYTES) return STATUS_OK;
    if (size < kSizeFieldEnd || size > file.size()) return STATUS_BAD_BITMAP;
    image.assign(file.begin(), file.begin() + size);
    return STATUS_OK;
}

FilterStatus BitmapFromTempFile(const std::string& path, std::vector<uint8_t>& image) {
    std::unique_ptr<PagedFile, int (*)(PagedFile*)> file(OpenPagedFile(path.c_str(), "rb"), ClosePagedFile);
    if (!file) return STATUS_OPEN_PREVIEW;
    uint8_t head[kSizeFieldEnd];
    if (ReadHuge(head, 1, sizeof head, file.get()) != sizeof head) return STATUS_READ;
    const uint32_t size = GetU32(head + 2);
    if (size > SDW_BITMAP_MAX_BYTES) return STATUS_OK;
    if (size < kSizeFieldEnd) return STATUS_BAD_BITMAP;
    std::vector<uint8_t> bytes(head, head + sizeof head);
    bytes.resize(size);
    const uint32_t rest = size - static_cast<uint32_t>(sizeof head);
    if (ReadHuge(bytes.data() + sizeof head, 1, rest, file.get()) != rest) return STATUS_READ;
    image = std::move(bytes);
    return STATUS_OK;
}

FilterStatus BitmapImage(const BitmapData& bitmap, std::vector<uint8_t>& image) {
    if (bitmap.storage == BITMAP_IN_MEMORY) return BitmapFromMemory(bitmap.fileImage, image);
    if (bitmap.storage == BITMAP_IN_TEMP_FILE && !bitmap.tempFile.empty()) {
        return BitmapFromTempFile(bitmap.tempFile.path(), image);
    }
    return STATUS_OK;  // nothing was stored
}

// Declares a path group's node as the source of its members' attributes
// while they are written; the enclosing group's setting comes back after.
class GroupAttributeScope {
public:
    GroupAttributeScope(const ExportNode& node, const GroupData& group) : enclosing_(gSdw.attributes.groupNode()) {
        if (group.subKind != GROUP_PLAIN) gSdw.attributes.SetGroupNode(&node);
    }
    ~GroupAttributeScope() { gSdw.attributes.SetGroupNode(enclosing_); }
    GroupAttributeScope(const GroupAttributeScope&) = delete;
    GroupAttributeScope& operator=(const GroupAttributeScope&) = delete;

private:
    const ExportNode* enclosing_;
};

}  // namespace

FilterStatus WriteSdwText(SdwOutput& output, const ExportNode& node) {
    const TextData* data = KindData<TextData>(node);
    if (!data) return STATUS_BAD_FORMAT;
    if (data->text.size() > SDW_TEXT_MAX_CHARACTERS) return STATUS_LIMIT;
    SdwRecord record(SDW_TEXT);
    const Box16 box = PrepareSdwRecordBox(node, CoordFormatReadable(node) ? ShortBox(data->box) : Box16{});
    AppendSdwRecordBox(record, box);
    const Point16 at = SdwOffsetPoint({box.x0, box.y0});
    record.S16(at.x).S16(at.y);
    record.S16(static_cast<int16_t>(box.x1 - box.x0)).S16(static_cast<int16_t>(box.y1 - box.y0));

    const auto* found = gSdw.attributes.Find<FontAttribute>(node, AttributeType::FONT);
    const FontAttribute font = found ? *found : DefaultTextFont(node);
    record.Bytes(std::span(reinterpret_cast<const uint8_t*>(font.faceName.data()), font.faceName.size()));
    record.U8(font.pitchAndFamily);
    record.S16(SdwSize(node.flags, RoundFixed16(font.height.integer, font.height.fraction)));
    // Black when the node names no text colour.
    const auto* colour = gSdw.attributes.Find<ColorAttribute>(node, AttributeType::TEXT_COLOR);
    const ColorAttribute text = colour ? *colour : ColorAttribute{};
    record.U8(text.blue).U8(text.green).U8(text.red).U8(0);
    record.U16(SdwTextStyle(font.styleBits)).U16(0);
    // Tenths of a degree become degrees, the other way round.
    record.S16(static_cast<int16_t>(static_cast<int16_t>(font.escapement) / -10));
    record.S16(CharacterExtra(node));
    record.Bytes(std::span(reinterpret_cast<const uint8_t*>(data->text.data()), data->text.size()));
    record.U8(0).U8(0);
    return output.WriteRecord(record);
}

FilterStatus WriteSdwGroup(SdwOutput& output, const ExportNode& node) {
    const GroupData* group = KindData<GroupData>(node);
    if (!group) return STATUS_BAD_FORMAT;
    SdwRecord record(SDW_GROUP);
    const Box16 box = PrepareSdwRecordBox(node, CoordFormatReadable(node) ? group->box : Box16{});
    AppendSdwRecordBox(record, box);
    record.U16(0);
    if (const FilterStatus status = output.WriteRecord(record)) return status;

    // The nested drawing: its count and length are known once its members
    // are written.
    const int64_t start = output.Tell();
    if (const FilterStatus status = output.Write(SdwHeader(0, SdwOffsetBox(box), 0))) return status;
    const uint32_t enclosing = output.records();
    output.SetRecords(0);
    {
        GroupAttributeScope scope(node, *group);
        for (const ExportNode& member : group->members) {
            if (const FilterStatus status = WriteSdwNode(output, member)) return status;
        }
    }
    const uint32_t nested = output.records();
    output.SetRecords(enclosing);
    const int64_t end = output.Tell();
    if (start < 0 || end < start) return STATUS_WRITE;
    if (const FilterStatus status = output.PatchU16(start + SDW_HEADER_COUNT_AT, static_cast<uint16_t>(nested))) {
        return status;
    }
    return output.PatchU16(start + SDW_HEADER_LENGTH_AT, static_cast<uint16_t>(end - start));
}

FilterStatus WriteSdwMetafileComment(SdwOutput& output, const ExportNode& node) {
    const CommentData* data = KindData<CommentData>(node);
    if (!data) return STATUS_BAD_FORMAT;
    // Only an embedded metafile has a record; one too large for a record's
    // length word is left out like any other comment.
    if (data->tag != "WMF" || data->bytes.empty() || data->bytes.size() > SDW_METAFILE_MAX_BYTES) return STATUS_OK;
    SdwRecord record(SDW_METAFILE);
    const Box16 box = PrepareSdwRecordBox(node, CoordFormatReadable(node) ? data->box : Box16{});
    AppendSdwRecordBox(record, box);
    const Box16 moved = SdwOffsetBox(box);
    record.S16(moved.x0).S16(moved.y0).S16(moved.x1).S16(moved.y1);
    record.Bytes(data->bytes);
    return output.WriteRecord(record);
}

FilterStatus WriteSdwBitmap(SdwOutput& output, const ExportNode& node) {
    const BitmapData* data = KindData<BitmapData>(node);
    if (!data) return STATUS_BAD_FORMAT;
    std::vector<uint8_t> image;
    if (const FilterStatus status = BitmapImage(*data, image)) return status;
    if (image.empty()) return STATUS_OK;  // too large for a record, or never stored
    SdwRecord record(SDW_BITMAP);
    const Box16 box = PrepareSdwRecordBox(node, CoordFormatReadable(node) ? ShortBox(data->destBox) : Box16{});
    AppendSdwRecordBox(record, box);
    record.S16(LengthAttribute(node)).U16(0);
    record.Bytes(image);
    return output.WriteRecord(record);
}

// Points have no record.
FilterStatus WriteSdwPoints(SdwOutput&, const ExportNode&) { return STATUS_OK; }

}  // namespace kvr::sdw

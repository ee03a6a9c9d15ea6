/*
 * Keeps the export model's attribute table free of repeated rows, counts nodes, names kinds and
 * types, and creates and frees models. NewExportPage gives a model its single page and resets the
 * AttributeChains that go with that page's table. FindOrAdd then turns a record into a row index:
 * ValueKey lays the record out as bytes, an equal key returns the row already stored, and
 * otherwise a row is appended and linked behind the last one of its type. The chains hold indexes
 * into one table, so Reset must run on that table before the first FindOrAdd.
 */
#include "kvr/exportmodel/export_model.h"

#include <optional>
#include <type_traits>

namespace kvr {

namespace {

// Indexed by the numeric value of ExportKind, so the order must follow the enum. A kind counted in
// EXPORT_KIND_COUNT but given no name here would leave a null pointer, which ExportKindName
// returns unnoticed because it checks only the index.
constexpr std::array<const char*, EXPORT_KIND_COUNT> kKindNames = {
    "ARC", "POLYPOINTS", "GROUP", "TEXT", "LINE", "RECTANGLE", "BITMAP", "POINTS", "COMMENT"};

// Indexed by the numeric value of AttributeType, under the same rule of order as the kind names.
constexpr std::array<const char*, ATTRIBUTE_TYPE_COUNT> kAttributeTypeNames = {
    "font",  "row0",     "pen",    "row1",   "brush",     "textColor", "lineEnds", "type7",    "scale",
    "type9", "rotation", "type11", "type12", "textAlign", "bkMode",    "bkColor",  "rasterOp", "charSpacing"};

// The bytes of an attribute row as the attribute table lays it out: two
// records are the same value exactly when these bytes are equal.
class KeyBytes {
public:
    // The type leads the key, so equal values of different types stay apart: a text colour and a
    // background colour of the same red, green and blue get separate rows.
    explicit KeyBytes(AttributeType type) { bytes_.push_back(static_cast<char>(type)); }
    KeyBytes& U8(uint8_t v) {
        bytes_.push_back(static_cast<char>(v));
        return *this;
    }
    // Low byte first whatever the machine: 0x1234 is appended as 34 12. U32, F16 and Coord all
    // build on this order.
    KeyBytes& U16(uint16_t v) { return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8)); }
    KeyBytes& U32(uint32_t v) { return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16)); }
    KeyBytes& F16(Fixed16 v) { return U16(static_cast<uint16_t>(v.integer)).U16(v.fraction); }
    KeyBytes& Coord(FixedCoord v) { return U32(static_cast<uint32_t>(v.integer)).U16(v.fraction); }
    KeyBytes& Raw(const void* data, size_t size) {
        bytes_.append(static_cast<const char*>(data), size);
        return *this;
    }
    // Moves the bytes out, so the builder is spent afterwards.
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Which record each type carries, for the type check of FindOrAdd.
bool CarriesRecordOf(AttributeType type, const AttributeData& data) {
    // Types that share a record, such as the two colours, are told apart only by the type itself.
    // The fixed rows accept no record, as Reset alone makes them, and a number outside the enum
    // falls through to false.
    switch (type) {
        case AttributeType::FONT: return std::holds_alternative<FontAttribute>(data);
        case AttributeType::PEN: return std::holds_alternative<PenAttribute>(data);
        case AttributeType::BRUSH: return std::holds_alternative<BrushAttribute>(data);
        case AttributeType::TEXT_COLOR:
        case AttributeType::BACKGROUND_COLOR: return std::holds_alternative<ColorAttribute>(data);
        case AttributeType::TEXT_ALIGN:
        case AttributeType::BACKGROUND_MODE: return std::holds_alternative<WordAttribute>(data);
        case AttributeType::RASTER_OP: return std::holds_alternative<RasterOpAttribute>(data);
        case AttributeType::CHAR_SPACING: return std::holds_alternative<CharSpacingAttribute>(data);
        case AttributeType::ROTATION: return std::holds_alternative<RotationAttribute>(data);
        case AttributeType::LINE_ENDS:
        case AttributeType::TYPE_7:
        case AttributeType::SCALE:
        case AttributeType::TYPE_9:
        case AttributeType::TYPE_11:
        case AttributeType::TYPE_12: return std::holds_alternative<RawAttribute>(data);
        case AttributeType::FIXED_ROW_0:
        case AttributeType::FIXED_ROW_1: return false;
    }
    return false;
}

// The comparison bytes of a record; none for records that own a block.
std::optional<std::string> ValueKey(AttributeType type, const AttributeData& data) {
    // Each branch writes all fields that make a value distinct. A field added to a record but not
    // here would let FindOrAdd hand out the row of a different value.
    KeyBytes key(type);
    return std::visit(
        [&](const auto& record) -> std::optional<std::string> {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<Record, FontAttribute>) {
                key.U16(record.styleBits).F16(record.height).F16(record.width);
                key.U16(record.escapement).U16(record.orientation).U8(record.pitchAndFamily).U8(record.charSet).U8(0);
                // The whole name buffer is compared, so bytes after the terminating zero count
                // too.
                key.Raw(record.faceName.data(), record.faceName.size());
            } else if constexpr (std::is_same_v<Record, PenAttribute>) {
                key.U16(record.style).U32(record.color).F16(record.widthX).F16(record.widthY).U16(0);
            } else if constexpr (std::is_same_v<Record, BrushAttribute>) {
                // A brush with a pattern has no key, so it is never matched and every FindOrAdd of
                // one appends a row.
                if (record.pattern) return std::nullopt;
                key.U16(record.styleCode).U32(record.color).U16(0);
            } else if constexpr (std::is_same_v<Record, ColorAttribute>) {
                key.U8(record.blue).U8(record.green).U8(record.red).U8(0);
            } else if constexpr (std::is_same_v<Record, WordAttribute>) {
                key.U16(record.value).U16(0);
            } else if constexpr (std::is_same_v<Record, RasterOpAttribute>) {
                key.U32(record.value).U32(0);
            } else if constexpr (std::is_same_v<Record, RotationAttribute>) {
                key.F16(record.angle).Coord(record.centerX).Coord(record.centerY);
            } else if constexpr (std::is_same_v<Record, RawAttribute>) {
                key.Raw(record.bytes.data(), record.bytes.size());
            } else {
                return std::nullopt;  // no data, or a character spacing
            }
            return key.Take();
        },
        data);
}

// The type must be below ATTRIBUTE_TYPE_COUNT, which FindOrAdd checks before it calls this.
uint16_t& Slot(std::array<uint16_t, ATTRIBUTE_TYPE_COUNT>& slots, AttributeType type) {
    return slots[static_cast<uint16_t>(type)];
}

}  // namespace

const char* ExportKindName(ExportKind kind) {
    auto index = static_cast<uint16_t>(kind);
    return index < kKindNames.size() ? kKindNames[index] : "?";
}

const char* AttributeTypeName(AttributeType type) {
    auto index = static_cast<uint16_t>(type);
    return index < kAttributeTypeNames.size() ? kAttributeTypeNames[index] : "?";
}

FixedBox FixedBoxFromShorts(const Box16& box) {
    return FixedBox{CoordFromShort(box.x0), CoordFromShort(box.y0), CoordFromShort(box.x1), CoordFromShort(box.y1)};
}

// Counts a group as one node plus everything inside it, at any depth: a line beside a group of
// three texts gives 5.
uint16_t CountExportNodes(const std::vector<ExportNode>& nodes) {
    uint16_t count = 0;
    for (const ExportNode& node : nodes) {
        ++count;
        if (const auto* group = std::get_if<GroupData>(&node.data)) {
            count = static_cast<uint16_t>(count + CountExportNodes(group->members));
        }
    }
    return count;
}

// Both keys are built with the same type, so only the values decide. A record without a key equals
// nothing, not even itself.
bool SameAttribute(AttributeType type, const AttributeData& row, const AttributeData& record) {
    auto rowKey = ValueKey(type, row);
    return rowKey && rowKey == ValueKey(type, record);
}

// Starts the table with the two fixed rows at indexes 0 and 1, each the head and tail of its own
// chain, so the first row added later gets index 2. The value map has to be emptied with the
// table, or old keys would lead to rows that are gone.
void AttributeChains::Reset(std::vector<AttributeEntry>& table) {
    heads_.fill(ATTRIBUTE_NONE);
    tails_.fill(ATTRIBUTE_NONE);
    rowsByValue_.clear();
    table.clear();
    table.push_back(AttributeEntry{AttributeType::FIXED_ROW_0, {}, ATTRIBUTE_NONE});
    table.push_back(AttributeEntry{AttributeType::FIXED_ROW_1, {}, ATTRIBUTE_NONE});
    Slot(heads_, AttributeType::FIXED_ROW_0) = Slot(tails_, AttributeType::FIXED_ROW_0) = 0;
    Slot(heads_, AttributeType::FIXED_ROW_1) = Slot(tails_, AttributeType::FIXED_ROW_1) = 1;
}

// On a fresh table a first pen becomes row 2 and a different pen row 3, with row 2 linking on to
// 3; the first pen again returns 2. ATTRIBUTE_NONE reports a record that does not fit its type or
// a full table.
uint16_t AttributeChains::FindOrAdd(std::vector<AttributeEntry>& table, AttributeType type, AttributeData record) {
    if (type == AttributeType::FIXED_ROW_0) return 0;
    if (type == AttributeType::FIXED_ROW_1) return 1;
    if (static_cast<uint16_t>(type) >= ATTRIBUTE_TYPE_COUNT || !CarriesRecordOf(type, record)) return ATTRIBUTE_NONE;

    // Taken before the record is moved into the table. The lookup also precedes the test for a
    // full table, so values already stored are still found then.
    std::optional<std::string> key = ValueKey(type, record);
    if (key) {
        auto found = rowsByValue_.find(*key);
        if (found != rowsByValue_.end()) return found->second;
    }
    // Row indexes are 16-bit and 0xFFFF means none: the table is full.
    if (table.size() >= ATTRIBUTE_NONE) return ATTRIBUTE_NONE;

    auto index = static_cast<uint16_t>(table.size());
    table.push_back(AttributeEntry{type, std::move(record), ATTRIBUTE_NONE});
    uint16_t& tail = Slot(tails_, type);
    if (tail == ATTRIBUTE_NONE) {
        Slot(heads_, type) = index;
    } else {
        table[tail].nextOfType = index;
    }
    tail = index;
    if (key) rowsByValue_.emplace(std::move(*key), index);
    return index;
}

// Drops all earlier pages, and with them any reference to their nodes or rows. The returned
// reference holds as long as model.pages is not changed.
ExportPage& NewExportPage(ExportModel& model, AttributeChains& chains) {
    model.pages.clear();
    ExportPage& page = model.pages.emplace_back();
    chains.Reset(page.attributeTable);
    return page;
}

// Counts the first page only; a null model or one without pages gives 0.
uint16_t CountExportObjects(const ExportModel* model) {
    if (!model || model->pages.empty()) return 0;
    return CountExportNodes(model->pages.front().nodes);
}

void FreeExportModel(ExportModel* model) { delete model; }

}  // namespace kvr

// Text output and face mapping: the face tables and the TrueType switch, and
// the writers of Labels and of the text runs of Text objects.
#include "kvr/drawmodel/text.h"
#include "kvr/drawmodel/writer_state.h"

#include <algorithm>
#include <array>

#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/records.h"
#include "kvr/frame/byte_order.h"
#include "kvr/frame/options.h"
#include "kvr/metafile/numeric.h"
#include "kvr/platform/system.h"

namespace kvr {

namespace {

struct FaceRow {
    std::string_view key;
    uint16_t family;
    std::string_view face;
};

constexpr std::array<FaceRow, 8> kFacesWithoutTrueType{{
    {"systemFont", 0x10, "System"},
    {"system", 0x10, "System"},
    {"times", 0x10, "Times Roman"},
    {"tms rmn", 0x10, "Times Roman"},
    {"helvetica", 0x20, "Helvetica"},
    {"helv", 0x20, "Helvetica"},
    {"courier", 0x30, "Courier"},
    {"symbol", 0x50, "Symbol"},
}};

constexpr std::array<FaceRow, 9> kFacesWithTrueType{{
    {"times", 0x10, "Times New Roman"},
    {"tms rmn", 0x10, "Times New Roman"},
    {"Times New Roman", 0x10, "Times New Roman"},
    {"Arial", 0x30, "Arial"},
    {"helvetica", 0x30, "Arial"},
    {"helv", 0x30, "Arial"},
    {"Courier New", 0x30, "Courier New"},
    {"courier", 0x30, "Courier New"},
    {"symbol", 0x10, "Symbol"},
}};

char FoldLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool PrefixesAgree(std::string_view name, std::string_view key) {
    const size_t n = std::min(name.size(), key.size());
    for (size_t i = 0; i < n; ++i) {
        if (FoldLetter(name[i]) != FoldLetter(key[i])) return false;
    }
    return true;
}

template <size_t N>
bool MapWith(const std::array<FaceRow, N>& rows, std::string_view name, uint16_t& family, std::string& face) {
    for (const FaceRow& row : rows) {
        if (PrefixesAgree(name, row.key)) {
            family = row.family;
            face = row.face;
            return true;
        }
    }
    return false;
}

}  // namespace

void MapFaceName(std::string_view name, uint16_t& family, std::string& face, int trueType) {
    const bool found =
        trueType ? MapWith(kFacesWithTrueType, name, family, face) : MapWith(kFacesWithoutTrueType, name, family, face);
    if (found) return;
    family = 0x30;
    face = trueType ? std::string("Arial") : std::string(name);
}

int IsTrueTypeEnabledFor(uint16_t versionWord, int (*profileInt)(const char*, const char*, int)) {
    if (versionWord < platform::PLATFORM_VERSION_3_10) return 0;
    return profileInt("TrueType", "TTEnable", 0);
}

int IsTrueTypeEnabled() { return IsTrueTypeEnabledFor(platform::GetVersionWord(), platform::GetProfileInt); }

namespace {

// The face when an object names none.
std::string DefaultFace(int trueType) { return trueType ? "Arial" : "system"; }

// Weight, italic, underline and strike-out from the Label style bits.
void SetStyle(LogFont& font, uint8_t style) {
    font.weight = (style & LABEL_BOLD) ? 700 : 400;
    font.italic = (style & LABEL_ITALIC) ? 1 : 0;
    font.underline = (style & LABEL_UNDERLINE) ? 1 : 0;
    font.strikeOut = (style & LABEL_STRIKEOUT) ? 1 : 0;
}

// Frees the font slot, lets the host see the font, and creates it in the
// slot, which is also selected.
FilterStatus EmitFontRecordSequence() {
    if (FilterStatus status = RecycleObjectSlot(SLOT_FONT, SLOT_ALTERNATE)) return status;
    if (gOptions && gOptions->fontProc) {
        // The host sees the record as written and may change it.
        uint8_t bytes[LOGFONT_SIZE];
        EncodeLogFont(gWriter.fontCache, bytes);
        gOptions->fontProc(FONTPROC_LOGFONT, 0, bytes);
        DecodeLogFont(gWriter.fontCache, bytes, sizeof bytes);
    }
    return EmitCreateFontIndirect(gWriter.fontCache, SLOT_FONT);
}

// A TextOut record of the bytes (count at most 65535), a pad byte 0xFF after
// an odd count, the reference point last.
FilterStatus EmitTextOut(const uint8_t* bytes, uint16_t count, int16_t x, int16_t y) {
    MetaRecord record(META_TEXT_OUT, 6 + (count + 1u) / 2);
    record.Word(count).Bytes(bytes, count);
    if (count & 1) {
        const uint8_t pad = 0xFF;
        record.Bytes(&pad, 1);
    }
    record.Short(y).Short(x);
    return record.Write();
}

// The face of a text-run face byte: 0 is the default face, n names the
// (n - 1)th face of the runs.
FilterStatus RunFace(const TextRuns& runs, uint8_t faceByte, int trueType, uint16_t& family, std::string& face) {
    family = 0x30;
    face = DefaultFace(trueType);
    if (faceByte == 0) return STATUS_OK;
    if (faceByte > runs.faces.size()) return STATUS_NO_MEMORY;  // a face block that cannot be had
    MapFaceName(runs.faces[faceByte - 1], family, face, trueType);
    return STATUS_OK;
}

// The font fields that a run font record and the initial font share.
FilterStatus SetRunFont(const TextRuns& runs, uint8_t faceByte, uint8_t style, int16_t angle) {
    LogFont& font = gWriter.fontCache;
    const int trueType = IsTrueTypeEnabled();
    uint16_t family = 0;
    std::string face;
    if (FilterStatus status = RunFace(runs, faceByte, trueType, family, face)) return status;
    font.escapement = font.orientation = angle;
    SetStyle(font, style);
    font.outPrecision = 0;
    font.clipPrecision = 0x10;
    font.quality = 1;
    font.pitchAndFamily = static_cast<uint8_t>(family);
    font.SetFaceName(face);
    font.charSet = trueType ? 0 : 0xFF;
    return STATUS_OK;
}

// Reads the fields of the text-run block and its streams, every read
// checked against the bytes there.
class RunReader {
public:
    RunReader(const uint8_t* bytes, size_t size) : at_(bytes), end_(bytes + size) {}
    bool Has(size_t count) const { return static_cast<size_t>(end_ - at_) >= count; }
    uint8_t Byte() { return *at_++; }
    uint16_t Word() {
        uint16_t value = GetU16(at_);
        at_ += 2;
        return value;
    }
    const uint8_t* Take(size_t count) {
        const uint8_t* start = at_;
        at_ += count;
        return start;
    }

private:
    const uint8_t* at_;
    const uint8_t* end_;
};

// Block layout.
constexpr size_t kRunAngleAt = 4, kRunFaceAt = 6, kRunStyleAt = 7, kRunWidthAt = 8, kRunHeightAt = 10;
constexpr size_t kRunCountAt = 12, kRunRecordsAt = 14, kRunRecordSize = 31;
constexpr size_t kRecordXAt = 15, kRecordYAt = 17, kRecordStreamAt = 23;

enum RunTag : int8_t { RUN_END = 0, RUN_FONT = 1, RUN_SKIP = 3, RUN_TEXT = 4, RUN_COLOR = 6 };

// Where the kth string of a run goes, by the object's rotation.
void PlaceRunString(const DrawObject* object, int16_t width, int k, int16_t& x, int16_t& y) {
    const int16_t r = object->rotation;
    const int16_t boxWidth = MetaCoord(static_cast<double>(object->box.x2) - object->box.x1);
    const int16_t boxHeight = MetaCoord(static_cast<double>(object->box.y2) - object->box.y1);
    const int16_t step = static_cast<int16_t>(k * width);
    if (r > 0 && r <= 900) {
        y = static_cast<int16_t>(boxHeight + y);
        x = static_cast<int16_t>(x + step);
    } else if (r > 900 && r <= 1800) {
        x = static_cast<int16_t>(boxWidth + x);
        y = static_cast<int16_t>(boxHeight + y);
        x = static_cast<int16_t>(x + step);
    } else if (r > 1800 && r <= 2700) {
        x = static_cast<int16_t>(boxWidth + x);
        x = static_cast<int16_t>(x - step);
    } else if (r > 2700 && r <= 3600) {
        x = static_cast<int16_t>(x - step);
    }
}

// Writes the records of one run's stream.
FilterStatus WriteRun(DrawObject* object, const uint8_t* block, const uint8_t* runRecord,
                      std::vector<uint8_t>& stream) {
    const TextRuns& runs = object->runs;
    const int16_t angle = static_cast<int16_t>(GetU16(block + kRunAngleAt));
    const int16_t stepWidth = static_cast<int16_t>(GetU16(block + kRunWidthAt));
    const int16_t runX = static_cast<int16_t>(GetU16(runRecord + kRecordXAt));
    const int16_t runY = static_cast<int16_t>(GetU16(runRecord + kRecordYAt));
    RunReader in(stream.data(), stream.size());
    int k = -1;
    while (in.Has(1)) {
        const int8_t tag = static_cast<int8_t>(in.Byte());
        if (tag == RUN_END) break;
        if (!in.Has(2)) return STATUS_BAD_FORMAT;
        const uint16_t length = in.Word();
        if (tag == RUN_FONT) {
            if (!in.Has(6)) return STATUS_BAD_FORMAT;
            const uint8_t face = in.Byte(), style = in.Byte();
            const int16_t width = static_cast<int16_t>(in.Word()), height = static_cast<int16_t>(in.Word());
            gWriter.fontCache.width = width;
            gWriter.fontCache.height = height;
            if (FilterStatus status = SetRunFont(runs, face, style, angle)) return status;
        } else if (tag == RUN_SKIP) {
            if (!in.Has(9)) return STATUS_BAD_FORMAT;
            in.Take(9);
        } else if (tag == RUN_COLOR) {
            if (!in.Has(3)) return STATUS_BAD_FORMAT;
            const uint8_t blue = in.Byte(), green = in.Byte(), red = in.Byte();
            gWriter.textColor = red | (green << 8) | (static_cast<uint32_t>(blue) << 16);
        } else if (tag == RUN_TEXT) {
            if (!in.Has(14)) return STATUS_BAD_FORMAT;
            const int16_t dx = static_cast<int16_t>(in.Word()), dy = static_cast<int16_t>(in.Word());
            in.Take(8);
            const uint16_t count = in.Word();
            if (!in.Has(count)) return STATUS_BAD_FORMAT;
            const uint8_t* text = in.Take(count);
            ++k;
            if (FilterStatus status = EmitSetTextColor(gWriter.textColor)) return status;
            if (FilterStatus status = EmitSetTextAlign(gWriter.textAlign)) return status;
            if (FilterStatus status = EmitFontRecordSequence()) return status;
            int16_t x = static_cast<int16_t>(MetaCoord(object->originX) + runX + dx);
            int16_t y = static_cast<int16_t>(MetaCoord(object->originY) + runY + dy);
            PlaceRunString(object, stepWidth, k, x, y);
            ApplyTopGroupToTextPoint(x, y);
            if (FilterStatus status = EmitTextOut(text, count, x, y)) return status;
        } else {
            if (!in.Has(length)) return STATUS_BAD_FORMAT;
            in.Take(length);
        }
    }
    stream = {};
    return STATUS_OK;
}

}  // namespace

void ReplaceLineBreaks(const uint8_t* source, uint8_t* target, size_t length) {
    for (size_t i = 0; i < length; ++i) target[i] = (source[i] == 0x0D || source[i] == 0x0A) ? 0x20 : source[i];
}

void ApplyTopGroupToTextPoint(int16_t& x, int16_t& y) {
    if (gWriter.groupDepth == -1) return;
    const GroupEntry& top = TopGroupLevel();
    const int16_t scaledX = MetaCoord(static_cast<double>(x) * top.xScale);
    const int16_t scaledY = MetaCoord(static_cast<double>(y) * top.yScale);
    x = MetaCoord(static_cast<double>(top.group->originX) + scaledX);
    y = MetaCoord(static_cast<double>(top.group->originY) + scaledY);
}

FilterStatus WriteLabelText(DrawObject* object) {
    if (object->text.empty()) return STATUS_OK;
    // The record's count is one word: a longer text is cut there.
    const uint16_t count = static_cast<uint16_t>(std::min<size_t>(object->text.size(), 0xFFFF));
    std::vector<uint8_t> bytes(count + 2u);
    ReplaceLineBreaks(reinterpret_cast<const uint8_t*>(object->text.data()), bytes.data(), count);
    object->text = {};
    int16_t x = object->textX != 0 ? object->textX : MetaCoord(object->originX);
    int16_t y = object->textY != 0 ? object->textY : MetaCoord(object->originY);
    if (object->rotation == 0) ApplyTopGroupToTextPoint(x, y);
    return EmitTextOut(bytes.data(), count, x, y);
}

FilterStatus WriteLabel(DrawObject* object) {
    if (object->text.empty()) return STATUS_OK;
    LogFont& font = gWriter.fontCache;
    font = LogFont{};
    font.height = object->charHeight;
    font.width = object->charWidth == object->charHeight ? 0 : object->charWidth;
    font.escapement = font.orientation = object->rotation;
    SetStyle(font, object->penStyle);
    font.clipPrecision = 0x10;
    font.quality = 1;
    const int trueType = IsTrueTypeEnabled();
    uint16_t family = 0x30;
    std::string face = DefaultFace(trueType);
    if (object->faceName) MapFaceName(*object->faceName, family, face, trueType);
    font.SetFaceName(face);
    font.charSet = trueType ? 0 : 0xFF;
    font.pitchAndFamily = static_cast<uint8_t>(trueType ? family | 4 : family);
    font.outPrecision = trueType ? 4 : 0;
    if (FilterStatus status = EmitFontRecordSequence()) return status;
    if (FilterStatus status = EmitSetTextColor(object->penColor)) return status;
    if (FilterStatus status = EmitSetTextAlign(object->alignment)) return status;
    return WriteLabelText(object);
}

FilterStatus InitTextRunFont(const std::vector<uint8_t>& block, const DrawObject* object) {
    if (block.size() < kRunRecordsAt) return STATUS_NO_MEMORY;
    const uint8_t* b = block.data();
    LogFont& font = gWriter.fontCache;
    font = LogFont{};
    if (FilterStatus status = SetRunFont(object->runs, b[kRunFaceAt], b[kRunStyleAt], object->rotation)) return status;
    int16_t height = static_cast<int16_t>(static_cast<int16_t>(GetU16(b + kRunHeightAt)) / 4 * 3);
    // Every open level but the innermost scales the height.
    for (int32_t level = 0; level < gWriter.groupDepth; ++level)
        height = MetaCoord(static_cast<double>(height) * gWriter.groupStack[level].yScale);
    font.height = height;
    font.width = static_cast<int16_t>(static_cast<int16_t>(GetU16(b + kRunWidthAt)) / 4 * 3);
    gWriter.textColor = object->penColor;
    gWriter.textAlign = object->penStyle;
    return STATUS_OK;
}

FilterStatus WriteText(DrawObject* object) {
    TextRuns& runs = object->runs;
    const std::vector<uint8_t>& block = runs.block;
    if (FilterStatus status = InitTextRunFont(block, object)) return status;
    const uint16_t runCount = GetU16(block.data() + kRunCountAt);
    if (block.size() < kRunRecordsAt + size_t{runCount} * kRunRecordSize) return STATUS_BAD_FORMAT;
    for (uint16_t i = 0; i < runCount; ++i) {
        const uint8_t* record = block.data() + kRunRecordsAt + size_t{i} * kRunRecordSize;
        const uint16_t stream = GetU16(record + kRecordStreamAt);
        if (stream == 0 || stream > runs.streams.size()) return STATUS_NO_MEMORY;  // a stream that cannot be had
        if (FilterStatus status = WriteRun(object, block.data(), record, runs.streams[stream - 1])) return status;
    }
    runs = TextRuns{};
    return STATUS_OK;
}

}  // namespace kvr

// Text output and face mapping: the face tables and the TrueType switch, and
// the writers of Labels and of the text runs of Text objects.
#include "kvr/drawmodel/text.h"
#include "kvr/drawmodel/writer_state.h"

#include <algorithm>
#include <array>

#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/text_runs.h"
#include "kvr/frame/byte_order.h"
#include "kvr/frame/options.h"
#include "kvr/metafile/numeric.h"
#include "kvr/platform/system.h"

namespace kvr {

namespace {

// Order matters: MapWith takes the first row that agrees over the shorter of the two lengths.
// "Helv" agrees with "helvetica" and stops there, while "Helv Narrow" fails that row at the fifth
// letter and is caught by the "helv" row.
constexpr std::array<FaceRow, 8> kFacesWithoutTrueTypeRows{{
    {"systemFont", 0x10, "System"},
    {"system", 0x10, "System"},
    {"times", 0x10, "Times Roman"},
    {"tms rmn", 0x10, "Times Roman"},
    {"helvetica", 0x20, "Helvetica"},
    {"helv", 0x20, "Helvetica"},
    {"courier", 0x30, "Courier"},
    {"symbol", 0x50, "Symbol"},
}};

// Several keys share one face, so old and new names of a typeface end up alike. The family values
// are this table's own: "helvetica" gives 0x30 here and 0x20 in the table above.
constexpr std::array<FaceRow, 9> kFacesWithTrueTypeRows{{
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

// Folds ASCII letters only and does not depend on the locale; bytes of 0x80 and above compare as
// they are.
char FoldLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares just the common length, so either string may be the longer one. "Times New Roman"
// agrees with "times", and so does "T"; an empty name agrees with every key and thus takes the
// first row of a table.
bool PrefixesAgree(std::string_view name, std::string_view key) {
    const size_t n = std::min(name.size(), key.size());
    for (size_t i = 0; i < n; ++i) {
        if (FoldLetter(name[i]) != FoldLetter(key[i])) return false;
    }
    return true;
}

// Leaves family and face untouched when no row agrees, so the caller has to supply the fallback.
bool MapWith(FaceTable rows, std::string_view name, uint16_t& family, std::string& face) {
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

const FaceTable kImportFacesWithoutTrueType{kFacesWithoutTrueTypeRows};
const FaceTable kFacesWithTrueType{kFacesWithTrueTypeRows};

void MapFaceNameIn(std::string_view name, uint16_t& family, std::string& face, int trueType,
                   FaceTable withoutTrueType) {
    if (MapWith(trueType ? kFacesWithTrueType : withoutTrueType, name, family, face)) return;
    // No row agreed. A name such as "Gothic" becomes Arial with TrueType on and stays "Gothic"
    // with it off; the family is 0x30 in both cases.
    family = 0x30;
    face = trueType ? std::string("Arial") : std::string(name);
}

void MapFaceName(std::string_view name, uint16_t& family, std::string& face, int trueType) {
    MapFaceNameIn(name, family, face, trueType, kImportFacesWithoutTrueType);
}

int IsTrueTypeEnabledFor(uint16_t versionWord, int (*profileInt)(const char*, const char*, int)) {
    // Versions below 3.10 answer 0 before the profile is asked, so an entry left there cannot
    // switch TrueType on.
    if (versionWord < platform::PLATFORM_VERSION_3_10) return 0;
    // The last argument is the default: without an entry the switch counts as off.
    return profileInt("TrueType", "TTEnable", 0);
}

int IsTrueTypeEnabled() { return IsTrueTypeEnabledFor(platform::GetVersionWord(), platform::GetProfileInt); }

namespace {

// The face when an object names none.
std::string DefaultFace(int trueType) { return trueType ? "Arial" : "system"; }

// Weight, italic, underline and strike-out from the Label style bits.
void SetStyle(LogFont& font, uint8_t style) {
    // Weight 700 is bold and 400 normal on the Windows scale. All four fields are set either way,
    // so no style bit of an earlier font survives.
    font.weight = (style & LABEL_BOLD) ? 700 : 400;
    font.italic = (style & LABEL_ITALIC) ? 1 : 0;
    font.underline = (style & LABEL_UNDERLINE) ? 1 : 0;
    font.strikeOut = (style & LABEL_STRIKEOUT) ? 1 : 0;
}

// Frees the font slot, lets the host see the font, and creates it in the
// slot, which is also selected.
FilterStatus EmitFontRecordSequence() {
    // The slot has to be free before the create record at the end fills it again; a failure here
    // leaves the host uncalled.
    if (FilterStatus status = RecycleObjectSlot(SLOT_FONT, SLOT_ALTERNATE)) return status;
    if (gOptions && gOptions->fontProc) {
        // The host sees the record as written and may change it.
        uint8_t bytes[LOGFONT_SIZE];
        EncodeLogFont(gWriter.fontCache, bytes);
        gOptions->fontProc(FONTPROC_LOGFONT, 0, bytes);
        // The host's changes go back into the shared font cache, not just into this record. Later
        // strings of a Text object that bring no font record of their own start from the changed
        // font, and the host is shown it again.
        DecodeLogFont(gWriter.fontCache, bytes, sizeof bytes);
    }
    return EmitCreateFontIndirect(gWriter.fontCache, SLOT_FONT);
}

// The face of a text-run face byte: 0 is the default face, n names the
// (n - 1)th face of the runs.
FilterStatus RunFace(const TextRuns& runs, uint8_t faceByte, int trueType, uint16_t& family, std::string& face) {
    // The defaults are set first, so that face byte 0 can return with both outputs filled.
    family = 0x30;
    face = DefaultFace(trueType);
    if (faceByte == 0) return STATUS_OK;
    // Has to stand before the subscript below: with two faces, bytes 1 and 2 pass and 3 is
    // refused.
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
    // Resolved before the first assignment to font, so a face byte out of range leaves the fields
    // set below as they were. Height and width are not set here; both callers do that themselves.
    if (FilterStatus status = RunFace(runs, faceByte, trueType, family, face)) return status;
    // Windows counts both angles in tenths of a degree, the same unit PlaceRunString tests.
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

// The records of one run's stream: fonts and colours change the writer's
// state, each string is written with them.
class RunWriter : public RunVisitor {
public:
    // Keeps references to the header and the run, so both must outlive the writer; WriteText makes
    // one per run inside its loop.
    RunWriter(DrawObject* object, const TextRunHeader& header, const TextRunRecord& run)
        : object_(object), header_(header), run_(run) {}

    FilterStatus Font(uint8_t face, uint8_t style, int16_t width, int16_t height) override {
        // The sizes of a font record are taken as stored. The factor 3/4 and the scaling by group
        // levels belong to the initial font in InitTextRunFont.
        gWriter.fontCache.width = width;
        gWriter.fontCache.height = height;
        return SetRunFont(object_->extra().runs, face, style, header_.angle);
    }
    void Color(uint32_t colorRef) override { gWriter.textColor = colorRef; }
    FilterStatus String(int k, int16_t dx, int16_t dy, const uint8_t* text, uint16_t count) override {
        // A metafile is played in order, so colour, alignment and font have to come before the
        // text they apply to.
        if (FilterStatus status = EmitSetTextColor(gWriter.textColor)) return status;
        if (FilterStatus status = EmitSetTextAlign(gWriter.textAlign)) return status;
        if (FilterStatus status = EmitFontRecordSequence()) return status;
        // Object origin, run offset and string offset add up in int and are then cut to 16 bits:
        // 100 + 20 + 5 gives 125.
        int16_t x = static_cast<int16_t>(MetaCoord(object_->originX) + run_.x + dx);
        int16_t y = static_cast<int16_t>(MetaCoord(object_->originY) + run_.y + dy);
        const BoxF& box = object_->box;
        // Moves the point by box size and string number while it is still in the object's own
        // units; the group scaling that follows then covers these shifts too.
        PlaceRunString(object_->rotation, MetaCoord(static_cast<double>(box.x2) - box.x1),
                       MetaCoord(static_cast<double>(box.y2) - box.y1), header_.width, k, x, y);
        ApplyTopGroupToTextPoint(x, y);
        return EmitTextOut(text, count, x, y);
    }

private:
    DrawObject* object_;
    const TextRunHeader& header_;
    const TextRunRecord& run_;
};

}  // namespace

FilterStatus EmitTextOut(const uint8_t* bytes, uint16_t count, int16_t x, int16_t y) {
    // The size is in words: two for the size, one for the function, one each for count, y and x,
    // and the text rounded up. Five bytes of text take three words, so the record has nine.
    MetaRecord record(META_TEXT_OUT, 6 + (count + 1u) / 2);
    record.Word(count).Bytes(bytes, count);
    // An odd text gets one filler byte so that y starts on a word boundary; count still states the
    // true length.
    if (count & 1) {
        const uint8_t pad = 0xFF;
        record.Bytes(&pad, 1);
    }
    // The record stores y ahead of x, the reverse of the parameter order.
    record.Short(y).Short(x);
    return record.Write();
}

// Replaces byte for byte, so the length stays the same and a CR LF pair becomes two blanks. The
// target must hold length bytes.
void ReplaceLineBreaks(const uint8_t* source, uint8_t* target, size_t length) {
    for (size_t i = 0; i < length; ++i) target[i] = (source[i] == 0x0D || source[i] == 0x0A) ? 0x20 : source[i];
}

void ApplyTopGroupToTextPoint(int16_t& x, int16_t& y) {
    // Depth -1 means that no group is open; the test has to come before the top level is fetched.
    if (gWriter.groupDepth == -1) return;
    const GroupEntry& top = TopGroupLevel();
    // Scales first, then shifts by the group's origin. With x = 100, xScale = 0.5 and originX =
    // 200 this is 100 * 0.5 = 50, then 200 + 50 = 250.
    const int16_t scaledX = MetaCoord(static_cast<double>(x) * top.xScale);
    const int16_t scaledY = MetaCoord(static_cast<double>(y) * top.yScale);
    x = MetaCoord(static_cast<double>(top.group->originX) + scaledX);
    y = MetaCoord(static_cast<double>(top.group->originY) + scaledY);
}

FilterStatus WriteLabelText(DrawObject* object) {
    ObjectExtras& label = object->extra();
    if (label.text.empty()) return STATUS_OK;
    // The record's count is one word: a longer text is cut there.
    const uint16_t count = static_cast<uint16_t>(std::min<size_t>(label.text.size(), 0xFFFF));
    std::vector<uint8_t> bytes(count + 2u);
    ReplaceLineBreaks(reinterpret_cast<const uint8_t*>(label.text.data()), bytes.data(), count);
    // The text is used up once copied: writing the same label again returns STATUS_OK and puts out
    // nothing.
    label.text = {};
    // Zero means that the label has no text position on this axis; the object's origin is used
    // instead, separately for x and y.
    int16_t x = label.textX != 0 ? label.textX : MetaCoord(object->originX);
    int16_t y = label.textY != 0 ? label.textY : MetaCoord(object->originY);
    // A rotated label keeps its coordinates as they stand; RunWriter applies the group at every
    // rotation.
    if (object->rotation == 0) ApplyTopGroupToTextPoint(x, y);
    return EmitTextOut(bytes.data(), count, x, y);
}

FilterStatus WriteLabel(DrawObject* object) {
    ObjectExtras& label = object->extra();
    // Leaves before any record is written, so an empty label costs no font, colour or alignment
    // record.
    if (label.text.empty()) return STATUS_OK;
    LogFont& font = gWriter.fontCache;
    // Starts from a blank font, since the cache still holds that of the object written before.
    font = LogFont{};
    font.height = label.charHeight;
    // Width 0 lets Windows pick the width that suits the height. Sizes 20 by 20 give 0, while 12
    // wide and 20 high keeps 12.
    font.width = label.charWidth == label.charHeight ? 0 : label.charWidth;
    font.escapement = font.orientation = object->rotation;
    // For a Label, penStyle carries the style bits; for a Text object InitTextRunFont reads the
    // alignment from it.
    SetStyle(font, object->penStyle);
    font.clipPrecision = 0x10;
    font.quality = 1;
    const int trueType = IsTrueTypeEnabled();
    uint16_t family = 0x30;
    std::string face = DefaultFace(trueType);
    if (label.faceName) MapFaceName(*label.faceName, family, face, trueType);
    font.SetFaceName(face);
    font.charSet = trueType ? 0 : 0xFF;
    // With TrueType, family 0x30 becomes 0x34, and outPrecision is 4 as well; SetRunFont does
    // neither for text runs.
    font.pitchAndFamily = static_cast<uint8_t>(trueType ? family | 4 : family);
    font.outPrecision = trueType ? 4 : 0;
    if (FilterStatus status = EmitFontRecordSequence()) return status;
    if (FilterStatus status = EmitSetTextColor(object->penColor)) return status;
    if (FilterStatus status = EmitSetTextAlign(label.alignment)) return status;
    return WriteLabelText(object);
}

FilterStatus InitTextRunFont(const std::vector<uint8_t>& block, const DrawObject* object) {
    TextRunHeader header;
    // Only a block too short for its fixed part stops here. If just the run records are cut short,
    // the header fields are filled already, and WriteText's own read reports STATUS_BAD_FORMAT.
    if (FilterStatus status = ReadTextRunHeader(block, header); status == STATUS_NO_MEMORY) return status;
    LogFont& font = gWriter.fontCache;
    font = LogFont{};
    if (FilterStatus status = SetRunFont(object->extra().runs, header.face, header.style, object->rotation))
        return status;
    // Divides before it multiplies, in whole numbers: 50 gives 12 * 3 = 36, not 37.
    int16_t height = static_cast<int16_t>(header.height / 4 * 3);
    // Every open level but the innermost scales the height.
    for (int32_t level = 0; level < gWriter.groupDepth; ++level)
        height = MetaCoord(static_cast<double>(height) * gWriter.groupStack[level].yScale);
    font.height = height;
    font.width = static_cast<int16_t>(header.width / 4 * 3);
    gWriter.textColor = object->penColor;
    gWriter.textAlign = object->penStyle;
    return STATUS_OK;
}

FilterStatus WriteText(DrawObject* object) {
    TextRuns& runs = object->extra().runs;
    const std::vector<uint8_t>& block = runs.block;
    // Runs once per object, ahead of the loop, so a font or colour set in one run stays in force
    // for the next until a record changes it.
    if (FilterStatus status = InitTextRunFont(block, object)) return status;
    TextRunHeader header;
    if (FilterStatus status = ReadTextRunHeader(block, header)) return status;
    for (uint16_t i = 0; i < header.runCount; ++i) {
        const TextRunRecord run = ReadTextRunRecord(block, i);
        // Stream numbers start at 1, as face numbers do; 0 names no stream.
        if (run.stream == 0 || run.stream > runs.streams.size())
            return STATUS_NO_MEMORY;  // a stream that cannot be had
        std::vector<uint8_t>& stream = runs.streams[run.stream - 1];
        RunWriter writer(object, header, run);
        if (FilterStatus status = ReadRunStream(stream, writer)) return status;
        // The stream is spent: a later run with the same number finds it empty and writes nothing.
        stream = {};
    }
    // Cleared last because block refers into runs. After an earlier error return, what has not
    // been consumed stays in the object.
    runs = TextRuns{};
    return STATUS_OK;
}

}  // namespace kvr

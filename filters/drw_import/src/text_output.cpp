/*
 * Turns the Labels and Text symbols of a drawing into metafile text records. Both writers fill
 * gCurrentFont, emit colour, alignment and font, then place the characters at a point carried
 * outwards through the open groups. BeginDrwText has to run first, because font lookups go through
 * the drawing it keeps. The current font, text colour and reference point are shared state: an
 * item of one paragraph can change what a later one starts from.
 */
#include "kvr/drw_import/text_output.h"

#include <algorithm>
#include <string_view>

#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/text.h"
#include "kvr/drw/record_format.h"
#include "kvr/drw_import/drw_geometry.h"
#include "kvr/drw_import/drw_metafile.h"
#include "kvr/frame/byte_order.h"
#include "kvr/metafile/numeric.h"

namespace kvr::drw_import {

// Follows the last text written or the last reference item; LabelPoint falls back on it.
DrwReferencePoint gDrwReferencePoint;

namespace {

using drw::DrwKind;
namespace symbol = drw::symbol;

// Borrowed, not owned: the drawing must outlive the text writing. It is null until BeginDrwText,
// and the font functions dereference it without a test.
const drw::DrwDrawing* gDrwFonts = nullptr;
// The colour of Text lines only; Labels pass their block's own colour straight to
// WriteTextRecords.
uint32_t gTextColor = 0;

// Style bits of Labels and text fonts.
constexpr uint8_t kBold = 0x01;
constexpr uint8_t kItalic = 0x02;
constexpr uint8_t kStrikeOut = 0x04;
constexpr uint8_t kUnderline = 0x08;

int16_t Truncated(double value) { return static_cast<int16_t>(static_cast<uint16_t>(TruncToInt32(value))); }

// Sets no weight, because the callers treat bold differently: CompleteDrwFont picks 700 or 400,
// ChangeTextFont adds to the record's weight.
void ApplyStyle(LogFont& font, uint8_t style, int16_t angle) {
    font.escapement = angle;
    font.orientation = angle;
    font.italic = (style & kItalic) ? 1 : 0;
    font.underline = (style & kUnderline) ? 1 : 0;
    font.strikeOut = (style & kStrikeOut) ? 1 : 0;
    font.quality = 1;
}

// A height through the scales of the open groups but the innermost.
int16_t GroupScaledHeight(int16_t height) {
    // The fraction is dropped at each level, so the result is not that of one combined scale: 7
    // through 0.5 and then 2 gives 3, then 6.
    for (int32_t level = 0; level < DrwGroupDepth(); ++level)
        height = Truncated(height * static_cast<double>(gDrwGroupStack[static_cast<size_t>(level)].yScale));
    return height;
}

// Writes gCurrentFont as it stands, so the font must be complete before the call. The font slot is
// recycled before the new font is created in it, and the first failure skips the rest.
FilterStatus WriteTextRecords(uint32_t color, uint16_t align) {
    FilterStatus status = EmitSetTextColor(color);
    if (status == STATUS_OK) status = EmitSetTextAlign(align);
    if (status == STATUS_OK) status = RecycleObjectSlot(SLOT_FONT, SLOT_ALTERNATE);
    if (status == STATUS_OK) status = EmitCreateFontIndirect(gCurrentFont, SLOT_FONT);
    return status;
}

FilterStatus WriteTextOutAt(std::string_view characters, int16_t x, int16_t y) {
    // Remembered before the record is emitted, so the point moves even when the write fails.
    gDrwReferencePoint = {x, y};
    return EmitTextOut(reinterpret_cast<const uint8_t*>(characters.data()), static_cast<uint16_t>(characters.size()),
                       x, y);
}

// ---- Labels

// Where a Label's alignment puts its text in its box; codes without a place
// take the remembered point.
DrwReferencePoint LabelPoint(const drw::DrwBox& b, uint8_t align) {
    const int16_t midX = static_cast<int16_t>((int32_t{b.x1} + b.x2) / 2);
    // Half the box height over its top edge: y1 = 100 and y2 = 160 give 70.
    const int16_t above = static_cast<int16_t>(b.y1 - (int32_t{b.y2} - b.y1) / 2);
    // The low two bits choose left, middle or right and the next two the row: 6 is 4 + 2, the
    // right edge on the row above.
    switch (align) {
        case 0: return {b.x1, b.y1};
        case 1: return {midX, b.y1};
        case 2: return {b.x2, b.y1};
        case 4: return {b.x1, above};
        case 5: return {midX, above};
        case 6: return {b.x2, above};
        case 8: return {b.x1, b.y2};
        case 9: return {midX, b.y2};
        case 10: return {b.x2, b.y2};
        default: return gDrwReferencePoint;
    }
}

// ---- Text

struct TextScale {
    float x;
    float y;
};

// Sets font and colour back to what the header and block state. WriteText calls it before the
// first paragraph, and a short tag 8 item calls it again to undo earlier changes.
void BuildTextFont(const drw::TextHeader& header, const drw::SymbolBlock& block, const TextScale& scale) {
    LogFont font;
    font.height = GroupScaledHeight(Truncated(header.height() * static_cast<double>(std::max(scale.x, scale.y))));
    // Width 0 leaves the choice to the font mapper, which then keeps the face's natural
    // proportions.
    font.width = scale.x != 1.0f ? Truncated(header.width() * static_cast<double>(scale.x)) : 0;
    font.clipPrecision = 16;
    CompleteDrwFont(font, header.fontId(), header.style(), block.angle());
    gCurrentFont = font;
    gTextColor = block.color();
}

// A font change item: the Font record of its id (the font stays without
// one), sized by the text's scale.
void ChangeTextFont(const uint8_t* body, const drw::SymbolBlock& block, const TextScale& scale) {
    // The caller has checked for six bytes: id, style, then 16-bit width and height.
    const uint8_t id = body[0], style = body[1];
    // The first record with the id wins. Without a match the style and size below are applied to
    // the font already current.
    for (const drw::FontRecord& record : gDrwFonts->fontRecords) {
        if (record.id == id) {
            gCurrentFont = record.font;
            break;
        }
    }
    if (style & kBold) gCurrentFont.weight = static_cast<int16_t>(gCurrentFont.weight + 300);
    gCurrentFont.width = Truncated(GetU16(body + 2) * static_cast<double>(scale.x));
    gCurrentFont.height = Truncated(GetU16(body + 4) * static_cast<double>(scale.y));
    ApplyStyle(gCurrentFont, style, block.angle());
    gCurrentFont.outPrecision = 0;
    gCurrentFont.clipPrecision = 0;
}

// Where a line of a paragraph starts.
DrwReferencePoint LinePoint(const drw::SymbolBlock& block, const drw::ParagraphEntry& entry, const TextScale& scale,
                            uint8_t align, int16_t lineOffset) {
    const drw::DrwBox box = block.box();
    const int32_t w = static_cast<int16_t>(box.x2 - box.x1), h = static_cast<int16_t>(box.y2 - box.y1);
    const int32_t offsetX = entry.xOffset(), offsetY = entry.yOffset();
    // Tenths of a degree, as in a LogFont's escapement: 900 is a quarter turn.
    const int16_t angle = block.angle();
    int32_t x = 0, y = 0;
    if (angle == 0) {
        int32_t baseX = 0, baseY = 0;
        // Only unturned text uses the alignment and the scale here. Code 5 in a 200 by 100 box
        // with offsets 10 and 4 at scale 1.5 starts at 100 + 15 = 115 and 50 + 6 = 56.
        switch (align) {
            case 1: baseX = w / 2; break;
            case 2: baseX = w; break;
            case 4: baseY = h / 2; break;
            case 5: baseX = w / 2, baseY = h / 2; break;
            case 6: baseX = w, baseY = h / 2; break;
            case 8: baseY = h; break;
            case 9: baseX = w / 2, baseY = h; break;
            case 10: baseX = w, baseY = h; break;
            default: break;
        }
        x = Truncated(baseX + offsetX * static_cast<double>(scale.x));
        y = Truncated(baseY + offsetY * static_cast<double>(scale.y));
    } else if (angle < 900) {
        x = offsetX, y = h;
    } else if (angle == 900) {
        x = offsetY, y = h;
    } else if (angle <= 1800) {
        x = w, y = offsetY;
    } else if (angle < 2700) {
        x = h, y = w;
    } else if (angle == 2700) {
        x = offsetX, y = offsetY;
    } else {
        // Reads the current font's height, so font items must have been applied before the line is
        // placed.
        x = gCurrentFont.height + offsetX, y = offsetY;
    }
    const drw::DrwPoint pos = block.pos();
    int16_t px = static_cast<int16_t>(x + pos.x);
    int16_t py = static_cast<int16_t>(y + pos.y + lineOffset);
    AddDrwGroupOrigins(px, py);
    return {px, py};
}

// Item tags of a paragraph.
constexpr uint8_t kTagEnd = 0;
constexpr uint8_t kTagFont = 1;
constexpr uint8_t kTagAlign = 3;
constexpr uint8_t kTagLine = 4;
constexpr uint8_t kTagColor = 6;
constexpr uint8_t kTagSkip2 = 7;
constexpr uint8_t kTagFontOrReset = 8;
constexpr uint8_t kTagReference = 12;
// Id, style, width and height; ChangeTextFont reads up to the sixth byte.
constexpr uint16_t kFontBodySize = 6;
// The character count is the two bytes just before the text, at 12.
constexpr uint16_t kLineTextAt = 14;

// The items of one paragraph, in order; an item running past the block
// ends the paragraph.
FilterStatus WriteParagraph(const drw::TextHeader& header, const drw::ParagraphEntry& entry,
                            const drw::SymbolBlock& block, const TextScale& scale) {
    const std::string_view items = entry.text;
    uint8_t align = static_cast<uint8_t>(header.alignment() | entry.alignment());
    // Local like the alignment, so both start afresh in each paragraph, while font and colour
    // changes carry over.
    int16_t lineOffset = 0;
    size_t at = 0;
    while (at < items.size()) {
        const uint8_t tag = static_cast<uint8_t>(items[at++]);
        if (tag == kTagEnd) break;
        // This tag has two bytes and no length field, so it must be taken out before a length is
        // read.
        if (tag == kTagSkip2) {
            if (items.size() - at < 2) break;
            at += 2;
            continue;
        }
        if (items.size() - at < 2) break;
        const uint16_t length = GetU16(reinterpret_cast<const uint8_t*>(items.data() + at));
        at += 2;
        if (items.size() - at < length) break;
        const uint8_t* body = reinterpret_cast<const uint8_t*>(items.data() + at);
        // Moved on before the switch, so an unknown or too short item is skipped whole and the
        // next tag is read from the right place.
        at += length;
        switch (tag) {
            case kTagFont:
            case kTagFontOrReset:
                if (length >= kFontBodySize) {
                    ChangeTextFont(body, block, scale);
                } else if (tag == kTagFontOrReset) {
                    BuildTextFont(header, block, scale);
                }
                break;
            case kTagAlign:
                if (length >= 1) align = static_cast<uint8_t>(header.alignment() | body[0]);
                if (length >= 9) lineOffset = Truncated(static_cast<int16_t>(GetU16(body + 7)) * static_cast<double>(scale.y));
                break;
            case kTagColor:
                // The first byte lands highest: 0x12, 0x34, 0x56 make 0x123456.
                if (length >= 3) gTextColor = (uint32_t{body[0]} << 16) | (uint32_t{body[1]} << 8) | body[2];
                break;
            case kTagReference:
                if (length >= 4) gDrwReferencePoint = {static_cast<int16_t>(GetU16(body)), static_cast<int16_t>(GetU16(body + 2))};
                break;
            case kTagLine: {
                // The count must fit the characters the item holds.
                if (length < kLineTextAt) return STATUS_OK;
                const uint16_t count = GetU16(body + 12);
                // An item of 20 bytes can hold 6 characters. A larger count ends this paragraph
                // with STATUS_OK, so the following ones are still written.
                if (count > length - kLineTextAt) return STATUS_OK;
                // Turned text loses the horizontal part of its alignment: 6 becomes 4.
                const uint16_t code = block.angle() != 0 ? static_cast<uint16_t>(align & 0xFC) : align;
                if (FilterStatus status = WriteTextRecords(gTextColor, code)) return status;
                // Tested after the records are out, so an empty line still writes its colour,
                // alignment and font.
                if (count == 0) break;
                const DrwReferencePoint p = LinePoint(block, entry, scale, align, lineOffset);
                const std::string_view characters(reinterpret_cast<const char*>(body + kLineTextAt), count);
                if (FilterStatus status = WriteTextOutAt(characters, p.x, p.y)) return status;
                break;
            }
            default: break;
        }
    }
    return STATUS_OK;
}

}  // namespace

void BeginDrwText(const drw::DrwDrawing& drawing) {
    gDrwFonts = &drawing;
    gDrwReferencePoint = {};
    gTextColor = 0;
}

void AddDrwGroupOrigins(int16_t& x, int16_t& y) {
    // Innermost group first, since each outer group scales and moves the result of the inner ones.
    for (auto level = gDrwGroupStack.rbegin(); level != gDrwGroupStack.rend(); ++level) {
        const drw::SymbolBlock& group = level->group->block;
        const uint8_t kind = group.kind();
        if (kind != static_cast<uint8_t>(DrwKind::Composite) && kind != static_cast<uint8_t>(DrwKind::OpenPath) &&
            kind != static_cast<uint8_t>(DrwKind::ClosedPath))
            continue;
        const drw::DrwPoint centre = group.rotationPoint(), pos = group.pos();
        // With x = 10, centre 5, scale 2 and position 100 this gives 30, and the position below
        // makes it 130.
        x = Truncated(static_cast<int16_t>(x + centre.x) * static_cast<double>(level->xScale));
        y = Truncated(static_cast<int16_t>(y + centre.y) * static_cast<double>(level->yScale));
        x = static_cast<int16_t>(x + pos.x);
        y = static_cast<int16_t>(y + pos.y);
    }
}

void CompleteDrwFont(LogFont& font, uint8_t fontId, uint8_t style, int16_t angle) {
    ApplyStyle(font, style, angle);
    font.weight = (style & kBold) ? 700 : 400;
    const drw::DrwFontEntry& entry = drw::FindDrwFont(gDrwFonts->fontList, fontId);
    // An unknown id is told by the address of the end entry, so the entry must stay a reference; a
    // copy would never match.
    const bool known = &entry != &drw::kDrwFontListEnd;
    font.SetFaceName(known ? std::string_view(entry.face) : std::string_view("system"));
    const uint8_t family = known ? static_cast<uint8_t>(entry.pitchAndFamily) : 48;
    if (IsTrueTypeEnabled()) {
        font.charSet = 0;
        font.pitchAndFamily = static_cast<uint8_t>(family | 4);
        font.outPrecision = 4;
    } else {
        font.charSet = 255;
        font.pitchAndFamily = family;
        font.outPrecision = 0;
    }
}

FilterStatus WriteLabel(drw::DrwSymbol& s) {
    const drw::SymbolBlock& block = s.block;
    // Only the characters the drawing holds are written.
    const size_t held = s.text ? s.text->size() : 0;
    // Also 0 when the symbol has no text, which guards the division and the use of s.text below.
    const uint16_t count = static_cast<uint16_t>(std::min<size_t>(block.U16(symbol::kCount), held));
    if (count == 0) return STATUS_OK;
    const drw::DrwBox box = block.box();
    LogFont font;
    font.height = GroupScaledHeight(block.S16(symbol::kHeight));
    // The box width shared among the characters, plus one: 100 over 8 characters gives 108 / 8 =
    // 13. The stored width is the upper limit.
    uint16_t width = static_cast<uint16_t>(static_cast<uint16_t>(box.x2 + count - box.x1) / count);
    width = std::min(width, block.U16(symbol::kWidth));
    font.width = static_cast<int16_t>(width);
    CompleteDrwFont(font, block.U8(symbol::kFontId), block.penStyle(), block.angle());
    gCurrentFont = font;
    const uint8_t align = block.U8(symbol::kAlign);
    if (FilterStatus status = WriteTextRecords(block.color(), align)) return status;
    DrwReferencePoint p = LabelPoint(box, align);
    AddDrwGroupOrigins(p.x, p.y);
    const std::string_view characters(s.text->data(), count);
    const FilterStatus status = WriteTextOutAt(characters, p.x, p.y);
    // The view points into this text, so it can be released only after the write.
    s.text.reset();
    return status;
}

FilterStatus WriteText(drw::DrwSymbol& s) {
    if (!s.textHeader) return STATUS_OK;
    const drw::TextHeader& header = *s.textHeader;
    const DrwScale own = ScaleOf(s.block);
    const TextScale scale{own.x, own.y};
    BuildTextFont(header, s.block, scale);
    FilterStatus status = STATUS_OK;
    for (const drw::ParagraphEntry& entry : header.paragraphs) {
        status = WriteParagraph(header, entry, s.block, scale);
        if (status != STATUS_OK) break;
    }
    // Done after a failed paragraph too. The header reference and its paragraphs are dead from
    // here on.
    s.textHeader.reset();
    return status;
}

}  // namespace kvr::drw_import

// The opcodes of QuickDraw's drawing state, and the pens and brushes the
// shape opcodes take from it.
#include "kvr/pict_import/drawing_state.h"

#include <algorithm>
#include <array>

#include "kvr/drawmodel/model.h"
#include "kvr/pict/pict_format.h"
#include "kvr/pict_import/opcode_handlers.h"

namespace kvr::pict_import {

namespace {

uint32_t ColorRef(uint32_t red, uint32_t green, uint32_t blue) { return red | green << 8 | blue << 16; }

bool ReadRgb(uint16_t& red, uint16_t& green, uint16_t& blue) { return ReadU16(red) && ReadU16(green) && ReadU16(blue); }

uint8_t PatternClass(const std::array<uint8_t, 8>& pattern) {
    if (std::ranges::all_of(pattern, [](uint8_t b) { return b == 0x00; })) return PATTERN_WHITE;
    if (std::ranges::all_of(pattern, [](uint8_t b) { return b == 0xFF; })) return PATTERN_BLACK;
    return PATTERN_BITS;
}

FilterStatus ReadPattern(std::array<uint8_t, 8>& pattern, uint8_t& patternClass) {
    if (!ReadBytes(pattern.data(), pattern.size())) return STATUS_READ;
    patternClass = PatternClass(pattern);
    return STATUS_OK;
}

// The source modes (0-7) are one colour rule each, drawn in the copy mode;
// modes 16 and up draw like copy. The pattern modes have drawing modes of
// their own (PatternModeColour).
uint16_t ModeRule(uint16_t mode) { return mode < 8 ? mode : 0; }

constexpr int kNoPen = -1;

bool IsPatternMode(uint16_t mode) { return mode >= pict::MODE_PAT_COPY && mode < pict::MODE_PAT_COPY + 8; }

// A pattern mode draws the pattern in its own colours, the foreground for
// set bits and the background for clear ones, and its drawing mode
// (PenModeRop2) combines them with the page. An inverted mode (notPatCopy
// and the rest) is the plain one drawing the inverted pattern, and its
// drawing mode is the plain one's with the pen inverted: its set bits take
// the inverted background and its clear bits the inverted foreground.
std::pair<uint32_t, uint32_t> PatternModeColours(uint16_t mode) {
    const uint32_t fore = gPict.foreColour, back = gPict.backColour;
    if (!(mode & 4)) return {fore, back};
    return {~back & kWhite, ~fore & kWhite};
}

// The colour of a solid pattern, all set bits or all clear. The bits for
// which the mode leaves the page as it is (the clear ones of or, xor and
// bic, the set ones of their inverted forms) draw nothing, so that no
// colour tints the page there.
int64_t PatternModeColour(uint16_t mode, bool setBits) {
    const bool combines = (mode & 3) != 0;
    const bool inverted = (mode & 4) != 0;
    if (combines && setBits == inverted) return kNoPen;
    const auto [set, clear] = PatternModeColours(mode);
    return setBits ? set : clear;
}

// The frame pen's colour by mode rule, with a pen pattern that is not all
// white (inked) and without; kNoPen: no pen at all.
int64_t FramePenColour(uint16_t rule, bool inked) {
    const PictReaderState& s = gPict;
    switch (rule) {
        case 0:
        case 1: return inked ? s.foreColour : s.backColour;
        case 2: return inked ? int64_t{kBlack} : kNoPen;
        case 3: return inked ? int64_t{s.backColour} : kNoPen;
        case 4: return inked ? s.backColour : s.foreColour;
        case 5: return inked ? kNoPen : int64_t{s.foreColour};
        case 6: return inked ? int64_t{kWhite} : kNoPen;
        default: return inked ? kNoPen : int64_t{s.backColour};
    }
}

// The paint brush of a solid pen pattern (black, or white when not
// black): a colour, or hollow (kNoPen).
int64_t SolidPaintColour(uint16_t mode, bool black) {
    const PictReaderState& s = gPict;
    switch (ModeRule(mode)) {
        case 0: return black ? s.foreColour : s.backColour;
        case 1:
        case 3: return black ? int64_t{s.foreColour} : kNoPen;
        case 2: return black ? int64_t{kWhite} : kNoPen;
        case 4: return black ? s.backColour : s.foreColour;
        case 5: return black ? kNoPen : int64_t{s.foreColour};
        case 6: return black ? kNoPen : int64_t{kBlack};
        default: return black ? kWhite : s.backColour;
    }
}

// The two colours of a patterned paint brush: the 1 bits, the 0 bits.
std::pair<uint32_t, uint32_t> PatternPaintColours(uint16_t mode) {
    const PictReaderState& s = gPict;
    switch (ModeRule(mode)) {
        case 0: return {s.foreColour, s.backColour};
        case 1: return {s.foreColour, kWhite};
        case 2: return {kBlack, kWhite};
        case 3: return {s.backColour, kWhite};
        case 4: return {s.backColour, s.foreColour};
        case 5: return {kWhite, s.foreColour};
        case 6: return {kWhite, kBlack};
        default: return {kWhite, s.backColour};
    }
}

void SetSolidOrHollow(ShapeObject& object, int64_t colour) {
    if (colour == kNoPen) {
        object.fillStyle = FILL_HOLLOW;
        return;
    }
    object.fillStyle = FILL_SOLID;
    object.fillColor = static_cast<uint32_t>(colour);
}

void SetPatternBrush(ShapeObject& object, uint32_t ones, uint32_t zeros, const std::array<uint8_t, 8>& pattern) {
    object.fillStyle = FILL_PATTERN;
    object.fillColor = ones;
    object.bkColor = zeros;
    object.pattern = MakePatternDib(pattern);
}

}  // namespace

uint32_t MapQuickDrawColour(uint32_t constant) {
    switch (constant) {
        case 33: return kBlack;
        case 30: return kWhite;
        case 69: return 0x0000FFFF;   // yellow
        case 137: return 0x00FF00FF;  // magenta
        case 205: return 0x000000FF;  // red
        case 273: return 0x00FFFF00;  // cyan
        case 341: return 0x0000FF00;  // green
        case 409: return 0x00FF0000;  // blue
        default: return kWhite;
    }
}

namespace {

// The pattern modes patCopy, patOr, patXor and patBic, then the same four
// with the pattern inverted, as the ROP2 that leaves the same pixels.
// QuickDraw's black is a set bit and GDI's a clear one, so each mode's
// logic turns over: patOr, where black darkens, becomes AND; patBic, where
// black clears to white, becomes OR with the inverted pen.
constexpr std::array<uint8_t, 8> kPatternModeRop2 = {
    13,  // patCopy: R2_COPYPEN
    9,   // patOr: R2_MASKPEN
    10,  // patXor: R2_NOTXORPEN
    12,  // patBic: R2_MERGENOTPEN
    4,   // notPatCopy: R2_NOTCOPYPEN
    3,   // notPatOr: R2_MASKNOTPEN
    7,   // notPatXor: R2_XORPEN
    15,  // notPatBic: R2_MERGEPEN
};

}  // namespace

uint8_t PenModeRop2(uint16_t mode) {
    if (mode >= pict::MODE_PAT_COPY && mode < pict::MODE_PAT_COPY + kPatternModeRop2.size())
        return kPatternModeRop2[mode - pict::MODE_PAT_COPY];
    switch (mode) {
        // addPin, addMax, subOver and adMin lighten or darken as the
        // colours add: the nearest ROP2 merges.
        case 33:
        case 37:
        case 38:
        case 39: return 15;  // R2_MERGEPEN
        default: return 13;  // R2_COPYPEN: the source modes and the rest
    }
}

void SetFramePen(ShapeObject& object) {
    object.penStyle = PEN_SOLID;
    object.penColor = kWhite;
    const bool inked = gPict.penPatternClass != PATTERN_WHITE;
    const uint16_t mode = gPict.penMode;
    const int64_t colour = IsPatternMode(mode) ? PatternModeColour(mode, inked) : FramePenColour(ModeRule(mode), inked);
    if (colour == kNoPen) {
        object.penStyle = PEN_NONE;
    } else {
        object.penColor = static_cast<uint32_t>(colour);
    }
}

void SetPaintBrush(ShapeObject& object) {
    const uint16_t mode = gPict.penMode;
    if (gPict.penPatternClass == PATTERN_BITS) {
        const auto [ones, zeros] = IsPatternMode(mode) ? PatternModeColours(mode) : PatternPaintColours(mode);
        SetPatternBrush(object, ones, zeros, gPict.penPattern);
        return;
    }
    const bool black = gPict.penPatternClass == PATTERN_BLACK;
    SetSolidOrHollow(object, IsPatternMode(mode) ? PatternModeColour(mode, black) : SolidPaintColour(mode, black));
}

void SetFillBrush(ShapeObject& object) {
    if (gPict.fillPatternClass == PATTERN_BITS) {
        SetPatternBrush(object, gPict.foreColour, gPict.backColour, gPict.fillPattern);
        return;
    }
    object.fillStyle = FILL_SOLID;
    object.fillColor = gPict.fillPatternClass == PATTERN_BLACK ? gPict.foreColour : gPict.backColour;
}

std::vector<uint8_t> MakePatternDib(const std::array<uint8_t, 8>& pattern) {
    constexpr size_t kHeader = 40, kPalette = 8, kRows = 8, kStride = 4;
    std::vector<uint8_t> dib(kHeader + kPalette + kRows * kStride, 0);
    dib[0] = 40;                                                   // biSize
    dib[4] = 8;                                                    // biWidth
    dib[8] = 8;                                                    // biHeight
    dib[12] = 1;                                                   // biPlanes
    dib[14] = 1;                                                   // biBitCount
    dib[20] = 32;                                                  // biSizeImage
    dib[kHeader + 4] = dib[kHeader + 5] = dib[kHeader + 6] = 255;  // palette: black, white
    for (size_t row = 0; row < kRows; ++row) dib[kHeader + kPalette + row * kStride] = pattern[kRows - 1 - row];
    return dib;
}

// ---- The state opcodes

FilterStatus PnSize() { return ReadPoint(gPict.penSizeV, gPict.penSizeH) ? STATUS_OK : STATUS_READ; }

FilterStatus PnMode() {
    uint16_t mode = 0;
    if (!ReadU16(mode)) return STATUS_READ;
    gPict.penMode = mode;
    gPict.penHidden = false;
    // Mode 23 hides the pen and keeps the drawing mode in force.
    if (mode == 23) {
        gPict.penHidden = true;
        return STATUS_OK;
    }
    const uint8_t rop2 = PenModeRop2(mode);
    if (rop2 != gPict.lastRop2) {
        NewPictObject(KIND_SET_ROP2).penStyle = rop2;
        gPict.lastRop2 = rop2;
    }
    return STATUS_OK;
}

FilterStatus PnPattern() { return ReadPattern(gPict.penPattern, gPict.penPatternClass); }

FilterStatus FillPattern() { return ReadPattern(gPict.fillPattern, gPict.fillPatternClass); }

FilterStatus OvalSize() { return ReadPoint(gPict.ovalHeight, gPict.ovalWidth) ? STATUS_OK : STATUS_READ; }

FilterStatus Origin() {
    int16_t dh = 0, dv = 0;
    if (!ReadS16(dh) || !ReadS16(dv)) return STATUS_READ;
    gPict.originH = static_cast<int16_t>(gPict.originH + dh);
    gPict.originV = static_cast<int16_t>(gPict.originV + dv);
    return STATUS_OK;
}

FilterStatus FgColor() {
    uint32_t constant = 0;
    if (!ReadU32(constant)) return STATUS_READ;
    gPict.foreColour = MapQuickDrawColour(constant);
    return STATUS_OK;
}

FilterStatus BkColor() {
    uint32_t constant = 0;
    if (!ReadU32(constant)) return STATUS_READ;
    gPict.backColour = MapQuickDrawColour(constant);
    return STATUS_OK;
}

FilterStatus RgbFgColor() {
    uint16_t r = 0, g = 0, b = 0;
    if (!ReadRgb(r, g, b)) return STATUS_READ;
    gPict.foreColour = ColorRef(r / 257u, g / 257u, b / 257u);
    return STATUS_OK;
}

FilterStatus RgbBkColor() {
    uint16_t r = 0, g = 0, b = 0;
    if (!ReadRgb(r, g, b)) return STATUS_READ;
    gPict.backColour = ColorRef(r / 257u, g / 257u, b / 257u);
    return STATUS_OK;
}

FilterStatus HiliteMode() {
    gPict.backColour = gPict.hiliteColour;
    gPict.hiliteMode = true;
    return STATUS_OK;
}

FilterStatus HiliteColor() {
    uint16_t r = 0, g = 0, b = 0;
    if (!ReadRgb(r, g, b)) return STATUS_READ;
    gPict.hiliteColour = ColorRef(r >> 8, g >> 8, b >> 8);
    return STATUS_OK;
}

FilterStatus DefHilite() {
    gPict.hiliteColour = 0x00FFFF00;
    return STATUS_OK;
}

FilterStatus OpColor() {
    uint16_t r = 0, g = 0, b = 0;
    return ReadRgb(r, g, b) ? STATUS_OK : STATUS_READ;
}

}  // namespace kvr::pict_import

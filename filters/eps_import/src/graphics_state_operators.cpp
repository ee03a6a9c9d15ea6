// gsave, grestore, save, restore and the set and current operators of the
// graphics state's simple parameters.
#include <algorithm>
#include <cmath>

#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/graphics_operators.h"
#include "kvr/eps_import/graphics_state.h"
#include "kvr/eps_import/matrices.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/real_text.h"
#include "kvr/eps_import/run_state.h"
#include "kvr/eps_import/tokens.h"
#include "kvr/metafile/numeric.h"

namespace kvr::ps {

namespace {

// A number operand taken off the stack, also when it is none: 1020 then.
PsStatus PopNumber(float& value) {
    if (PsStatus status = RequireOperands(1)) return status;
    const bool number = OperandFloat(0, value);
    Drop();
    return number ? 0 : PS_ERR_TYPE;
}

PsStatus PushReals(std::initializer_list<float> values) {
    if (PsStatus status = CheckPushRoom(static_cast<int>(values.size()))) return status;
    for (float value : values) Push(PsObject::Real(value));
    return 0;
}

// A colour component kept to 0..1, so that it cannot spill into the
// other channels of the COLORREF.
float ColourComponent(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }
uint32_t ColourByte(float component) { return static_cast<uint32_t>(255.0f * component); }

void SetColour(float red, float green, float blue) {
    GraphicsState& gs = gState();
    gs.red = ColourComponent(red);
    gs.green = ColourComponent(green);
    gs.blue = ColourComponent(blue);
    gs.colour = ColourByte(gs.blue) << 16 | ColourByte(gs.green) << 8 | ColourByte(gs.red);
}

// An integer code, a real truncated.
int32_t CodeOf(float value) { return TruncToInt32(value); }

// setlinecap and setlinejoin: the PostScript code 0, 1 or 2 stored as the
// code the drawing uses.
PsStatus SetStoredCode(uint8_t& field, const uint8_t (&stored)[3]) {
    float value = 0.0f;
    if (PsStatus status = PopNumber(value)) return status;
    const int32_t code = CodeOf(value);
    if (code < 0 || code > 2) return PS_ERR_TYPE;
    field = stored[code];
    return 0;
}

}  // namespace

PsStatus OpGsave() {
    if (gGraphics.depth + 1 >= kGsaveDepth) return PS_ERR_STACK_OVERFLOW;
    gGraphics.saved[static_cast<size_t>(++gGraphics.depth)] = gState();
    return 0;
}

PsStatus OpGrestore() {
    if (gGraphics.depth < 0) return PS_ERR_STACK_UNDERFLOW;
    gState() = std::move(gGraphics.saved[static_cast<size_t>(gGraphics.depth--)]);
    const ModelPoint device = UserToModel(gState().currentX, gState().currentY);
    const float scale = gRun.drawingScale;
    gGraphics.deviceX = device.x / scale;
    gGraphics.deviceY = device.y / scale;
    return 0;
}

PsStatus OpSave() {
    if (PsStatus status = CheckPushRoom(1)) return status;
    Push(PsObject::Text(PS_SAVE, 1, gRun.saveName));
    return OpGsave();
}

PsStatus OpRestore() {
    const PsStatus status = OpGrestore();
    if (OperandCount() == 0) return status;
    if (Operand().type != PS_SAVE) return PS_ERR_TYPE;
    Drop();
    return status;
}

PsStatus OpSetlinewidth() {
    float width = 0.0f;
    if (PsStatus status = PopNumber(width)) return status;
    // In device points, with its fraction: the metafile's pen takes it
    // through the drawing scale. The matrix's mean scale, so that a turned
    // matrix keeps the width.
    const float* m = gState().ctm;
    const double scale = std::sqrt(std::fabs(static_cast<double>(m[0]) * m[3] - static_cast<double>(m[1]) * m[2]));
    gState().lineWidth = ToFloat(std::fabs(width * scale));
    return 0;
}

PsStatus OpSetlinecap() {
    static constexpr uint8_t kCaps[] = {1, 0, 2};
    return SetStoredCode(gState().lineCap, kCaps);
}

PsStatus OpSetlinejoin() {
    static constexpr uint8_t kJoins[] = {2, 0, 1};
    return SetStoredCode(gState().lineJoin, kJoins);
}

PsStatus OpSetmiterlimit() { return PopNumber(gState().miterLimit); }

PsStatus OpSetflat() {
    float value = 0.0f;
    if (PsStatus status = PopNumber(value)) return status;
    gState().flatness = CodeOf(value);
    return 0;
}

PsStatus OpCurrentlinewidth() { return PushReals({gState().lineWidth}); }
PsStatus OpCurrentmiterlimit() { return PushReals({gState().miterLimit}); }
PsStatus OpCurrentflat() { return PushReals({static_cast<float>(gState().flatness)}); }

PsStatus OpCurrentlinecap() { return PushChecked(PsObject::Integer(gState().lineCap)); }
PsStatus OpCurrentlinejoin() { return PushChecked(PsObject::Integer(gState().lineJoin)); }

PsStatus OpSetdash() {
    if (PsStatus status = RequireOperands(2)) return status;
    float offset = 0.0f;
    const bool number = OperandFloat(0, offset);
    const PsObject array = Operand(1);
    Drop(2);
    if (!number || !HoldsText(array.type)) return PS_ERR_TYPE;
    GraphicsState& gs = gState();
    gs.dashOffset = offset;
    // The state has room for 11 lengths; the rest of a longer array is
    // ignored.
    const std::string_view text = array.text();
    size_t at = 0;
    int32_t count = 0;
    while (at < text.size() && static_cast<size_t>(count) < kDashEntries) {
        if (IsPsWhiteSpace(text[at])) {
            ++at;
            continue;
        }
        const size_t length = TokenLength(text.substr(at));
        gs.dashArray[static_cast<size_t>(count++)] = ParseReal(text.substr(at, length));
        at += length;
    }
    gs.dashCount = count;
    return 0;
}

PsStatus OpCurrentdash() {
    if (PsStatus status = CheckPushRoom(2)) return status;
    const GraphicsState& gs = gState();
    std::string text;
    for (int32_t i = 0; i < gs.dashCount; ++i) {
        AppendReal(text, gs.dashArray[static_cast<size_t>(i)]);
        text += ' ';
    }
    Push(PsObject::Text(PS_ARRAY, static_cast<uint16_t>(gs.dashCount), MakeBlock(text)));
    Push(PsObject::Real(gs.dashOffset));
    return 0;
}

PsStatus OpSetgray() {
    float gray = 0.0f;
    if (PsStatus status = PopNumber(gray)) return status;
    SetColour(gray, gray, gray);
    return 0;
}

PsStatus OpSetrgbcolor() {
    if (PsStatus status = RequireOperands(3)) return status;
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    const bool numbers = OperandFloat(2, red) && OperandFloat(1, green) && OperandFloat(0, blue);
    Drop(3);
    if (!numbers) return PS_ERR_TYPE;
    SetColour(red, green, blue);
    return 0;
}

// The colour as the inks leave it: each ink with black takes away its
// channel, up to all of it.
PsStatus OpSetcmykcolor() {
    if (PsStatus status = RequireOperands(4)) return status;
    float cyan = 0.0f, magenta = 0.0f, yellow = 0.0f, black = 0.0f;
    const bool numbers =
        OperandFloat(3, cyan) && OperandFloat(2, magenta) && OperandFloat(1, yellow) && OperandFloat(0, black);
    Drop(4);
    if (!numbers) return PS_ERR_TYPE;
    const auto channel = [black](float ink) { return 1.0f - std::min(1.0f, ink + black); };
    SetColour(channel(cyan), channel(magenta), channel(yellow));
    return 0;
}

// dict matrix makepattern: patterns paint in the current colour here, so a
// pattern is its prototype dictionary (gnuplot's prolog makes its pattern
// fills this way whether or not the plot uses them).
PsStatus OpMakepattern() {
    if (PsStatus status = RequireOperands(2)) return status;
    if (Operand(1).type != PS_DICTIONARY || !IsMatrixOperand(Operand(0))) return PS_ERR_TYPE;
    Drop();
    return 0;
}

// No conversion to hue, saturation and brightness is made.
PsStatus OpCurrentrgbcolor() { return PushReals({gState().red, gState().green, gState().blue}); }

PsStatus OpSetscreen() {
    if (PsStatus status = RequireOperands(3)) return status;
    Drop(3);
    return 0;
}

PsStatus OpCurrentscreen() {
    if (PsStatus status = CheckPushRoom(3)) return status;
    Push(PsObject::Real(0.0f));
    Push(PsObject::Integer(0));
    Push(PsObject::Integer(0));
    return 0;
}

PsStatus OpSettransfer() {
    if (PsStatus status = RequireOperands(1)) return status;
    Drop();
    return 0;
}

PsStatus OpCurrenttransfer() { return 0; }

}  // namespace kvr::ps

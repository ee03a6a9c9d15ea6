// The graphics state of a run: the current matrix, colour, line parameters,
// dash, the current font and the path fields that the path operators keep, with the stack of
// 31 snapshots that gsave and save push. The markers of the current path in
// the object list are not part of it (path_objects.h): grestore brings back
// the path fields but leaves the objects where the painting put them.
#pragma once

#include <array>
#include <cstdint>

#include "kvr/eps_import/font_tables.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps {

// The current point's value when there is none.
constexpr float kNoCurrentPoint = 32000.0f;

constexpr int kGsaveDepth = 31;
constexpr size_t kDashEntries = 11;

// segmentKind values.
constexpr uint16_t kSubpathOpen = 1;
constexpr uint16_t kSubpathClosed = 6;    // by closepath, or painted
constexpr uint16_t kSubpathImplicit = 7;  // closed by moveto or fill

struct GraphicsState {
    float ctm[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};  // a b c d tx ty
    float blue = 0.0f;
    float green = 0.0f;
    float red = 0.0f;
    uint16_t pathCount = 0;  // segments (curve points) since the subpath began
    // The current point in user space.
    float currentX = kNoCurrentPoint;
    float currentY = kNoCurrentPoint;
    // The model point where the subpath began; kNoCurrentPoint when no
    // subpath is open.
    float subpathStartX = 0.0f;
    float subpathStartY = 0.0f;
    // The subpath's start in user space, where closepath leaves the
    // current point.
    float subpathUserX = 0.0f;
    float subpathUserY = 0.0f;
    // The current point in model units.
    float lastX = 0.0f;
    float lastY = 0.0f;
    uint16_t segmentKind = kSubpathClosed;
    // closepath left the current point at the start of the subpath it
    // closed: the next segment begins a new subpath there.
    bool reopenAtStart = false;
    // No path operator ran since the last painting or newpath: a painting
    // has nothing to paint. grestore brings back the path of its gsave.
    bool pathEmpty = true;
    uint8_t lineCap = 0;   // the stored code: 0 setlinecap stores 1, 1 stores 0
    uint8_t lineJoin = 0;  // 0 setlinejoin stores 2, 1 stores 0, 2 stores 1
    float lineWidth = 0.0f;  // device points
    float miterLimit = 0.0f;
    int32_t flatness = 0;
    int32_t dashCount = 0;
    float dashOffset = 0.0f;
    std::array<float, kDashEntries> dashArray{};
    uint32_t colour = 0;  // COLORREF: red in the low byte
    Block charpathString;  // the string of the last charpath
    float xScale = 1.0f;   // kept by scale and setmatrix
    float yScale = 1.0f;
    // Set by setfont, brought back by grestore; none: HELVETICA of size 8.
    std::optional<FontTableEntry> font;
};

struct GraphicsRun {
    GraphicsState state;
    std::array<GraphicsState, kGsaveDepth> saved;
    int16_t depth = -1;  // the top snapshot; -1 when none
    // The model current point divided by the drawing scale, for the text
    // operators; not saved, recomputed by grestore.
    float deviceX = 0.0f;
    float deviceY = 0.0f;
};

extern GraphicsRun gGraphics;
inline GraphicsState& gState() { return gGraphics.state; }

// The start values of a run.
void StartGraphicsState();
// Drops the snapshots and the blocks the state holds.
void ReleaseGraphicsState();

// A user point through the current matrix and the drawing scale, in
// single precision.
struct ModelPoint {
    float x;
    float y;
};
ModelPoint UserToModel(float x, float y);
// deviceX, deviceY from the model current point.
void UpdateDevicePoint();

// The numeric operand at depth as a float; false when it is no number.
// Inline, as every drawing operator reads its operands through it.
inline bool OperandFloat(int depth, float& value) {
    const PsObject& object = Operand(depth);
    if (object.type == PS_INTEGER) {
        value = static_cast<float>(object.value);
        return true;
    }
    if (object.type == PS_REAL) {
        value = object.real();
        return true;
    }
    return false;
}

}  // namespace kvr::ps

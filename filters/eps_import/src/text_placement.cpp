// The text operators' view of the graphics state: the current matrix, the
// current point in user, device and model units, and the pen.
#include "kvr/eps_import/text_placement.h"

#include "kvr/eps_import/graphics_state.h"

namespace kvr::ps {

namespace {

// The model and device points of the user-space current point.
void FollowCurrentPoint() {
    GraphicsState& gs = gState();
    const ModelPoint model = UserToModel(gs.currentX, gs.currentY);
    gs.lastX = model.x;
    gs.lastY = model.y;
    UpdateDevicePoint();
}

// Text shown with no current point (before any moveto, or after a
// painting) stands at the user-space origin and moves on from there, not
// from the far-off value that marks "no current point".
void StartAtOriginWithoutCurrentPoint() {
    GraphicsState& gs = gState();
    if (gs.currentX != kNoCurrentPoint && gs.currentY != kNoCurrentPoint) return;
    gs.currentX = 0.0f;
    gs.currentY = 0.0f;
    FollowCurrentPoint();
}

}  // namespace

TextPlacement CurrentTextPlacement() {
    StartAtOriginWithoutCurrentPoint();
    const GraphicsState& gs = gState();
    TextPlacement placement;
    placement.a = gs.ctm[0];
    placement.b = gs.ctm[1];
    placement.c = gs.ctm[2];
    placement.d = gs.ctm[3];
    placement.currentX = gs.currentX;
    placement.currentY = gs.currentY;
    placement.deviceX = gGraphics.deviceX;
    placement.deviceY = gGraphics.deviceY;
    const ModelPoint model = UserToModel(gs.currentX, gs.currentY);
    placement.modelX = model.x;
    placement.modelY = model.y;
    placement.yScale = gs.yScale;
    placement.lineWidth = gs.lineWidth;
    placement.colour = gs.colour;
    return placement;
}

void MoveCurrentPointBy(float dx) {
    GraphicsState& gs = gState();
    gs.currentX += dx;
    FollowCurrentPoint();
}

}  // namespace kvr::ps

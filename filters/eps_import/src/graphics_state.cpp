#include "kvr/eps_import/graphics_state.h"

#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/run_state.h"

namespace kvr::ps {

GraphicsRun gGraphics;

void StartGraphicsState() { gGraphics = GraphicsRun{}; }

void ReleaseGraphicsState() { gGraphics = GraphicsRun{}; }

ModelPoint UserToModel(float x, float y) {
    const float* m = gState().ctm;
    gRun.scaleFixed = true;  // a point in model units: the scale holds from here on
    const float scale = gRun.drawingScale;
    return {(m[0] * x + m[2] * y + m[4]) * scale, (m[1] * x + m[3] * y + m[5]) * scale};
}

void UpdateDevicePoint() {
    const float scale = gRun.drawingScale;
    gGraphics.deviceX = gState().lastX / scale;
    gGraphics.deviceY = gState().lastY / scale;
}

}  // namespace kvr::ps

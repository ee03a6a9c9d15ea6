// What the text operators take from the graphics state: the current
// matrix, the current point and the pen, and the one change they make to
// it (the current point's x moves on by the text shown).
#pragma once

#include <cstdint>

namespace kvr::ps {

struct TextPlacement {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;  // the current matrix's linear part
    float currentX = 0.0f, currentY = 0.0f;        // the current point in user space
    float deviceX = 0.0f, deviceY = 0.0f;          // and in device space
    float modelX = 0.0f, modelY = 0.0f;            // the current point in model units
    float yScale = 1.0f;                           // the last y factor of scale or setmatrix
    float lineWidth = 0.0f;
    uint32_t colour = 0;  // the text colour, a COLORREF
};

// With no current point, text begins at the user-space origin, which
// becomes the current point.
TextPlacement CurrentTextPlacement();
// Moves the current point dx along the user-space x axis; its device and
// model points follow through the current matrix.
void MoveCurrentPointBy(float dx);

}  // namespace kvr::ps

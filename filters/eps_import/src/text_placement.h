// What the text operators take from the graphics state: the current
// matrix, the current point and the pen, and the one change they make to
// it (the current point's x moves on by the text shown).
//
// text_placement_standin.cpp implements these until the graphics state of
// the path operators is in: an identity matrix, a current point at the
// origin, a pen of width 0 in black. The graphics state's own module
// replaces that file.
#pragma once

#include <cstdint>
#include <memory>

#include "kvr/drawmodel/model.h"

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

TextPlacement CurrentTextPlacement();
// Moves the current point dx along the user-space x axis; its device and
// model points follow through the current matrix.
void MoveCurrentPointBy(float dx);
// The stand-in's own start of a run (the graphics state starts its own).
void StartTextPlacement();
// Links a finished drawing object after the last one made.
void AddDrawObject(std::unique_ptr<DrawObject> object);

}  // namespace kvr::ps

// How shown text is laid out as a Label: the rotation and scale the
// current matrix gives it, its size and origin, the style words of a face
// name, the octal escapes of its characters and the advance it makes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kvr/drawmodel/model.h"
#include "kvr/eps_import/ps_objects.h"
#include "kvr/eps_import/text_placement.h"

namespace kvr::ps {

struct TextMatrix {
    int16_t rotation = 0;  // tenths of a degree, 0 to 3599
    float sx = 1.0f, sy = 1.0f, shx = 0.0f, shy = 0.0f;
};
TextMatrix DecomposeTextMatrix(float a, float b, float c, float d);

struct TextSize {
    int16_t height = 0;
    int16_t width = 0;
};
enum class SizeRule { Show, Ashow, Awidthshow };
// hs: the drawing scale times the font size, as 16 bits.
TextSize ComputeTextSize(SizeRule rule, int16_t hs, const TextMatrix& matrix, float yScale, float drawingScale);

// The Label's reference point in model units, from the current point's
// device point (TextOrigin) or its model point (TextOriginFromUser).
PointF TextOrigin(const TextPlacement& placement, float drawingScale, int16_t height, int16_t rotation);
PointF TextOriginFromUser(const TextPlacement& placement, int16_t height, int16_t rotation);

// The estimated advance of text whose characters are width wide: a space
// a quarter, I, i and l a third, j a half.
int32_t AdvanceByText(std::string_view text, int32_t width);

// The face upper-cased, without a leading "_" and without its style words
// (BOLD, ITALIC, OBLIQUE, UNDERLINE, STRIKE, each with a "-" before it),
// whose bits are ORed into style.
std::string StyleFromFaceName(std::string_view face, uint8_t& style);

// The text a shown string's characters become: control characters as
// spaces, or, with an encoding array's text, every character outside
// printable ASCII as the glyph the encoding names for its code.
std::string ShownText(std::string_view characters);
std::string ShownTextWithEncoding(std::string_view characters, std::string_view encoding);

}  // namespace kvr::ps

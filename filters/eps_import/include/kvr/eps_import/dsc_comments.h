// Comments, and the one DSC comment that matters: %%BoundingBox:, which sets
// the bounding box, the drawing's size and the drawing scale of the run.
#pragma once

#include <cstddef>
#include <string_view>

namespace kvr::ps {

// Half the 16-bit coordinate range: where the farthest corner of the box
// goes.
constexpr double kHalfCoordinateRange = 16383.0;

// Sets the drawing scale and units per inch for a box (left, bottom,
// right, top in points), unless the first point has been drawn.
void ChooseDrawingScale(const float (&box)[4]);

// Consumes a comment from pos, just after its "%", up to (not including) its
// CR or LF, whatever its length. Returns false when text ends first: the
// comment goes on in the text that follows.
bool ReadDscComment(std::string_view text, size_t& pos);

// Consumes the rest of a comment line that an earlier text ended inside;
// false when this text ends inside it too.
bool SkipCommentLine(std::string_view text, size_t& pos);

}  // namespace kvr::ps

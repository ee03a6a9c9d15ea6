// Writing shape lists as EPS files in the tests, and the parts of the text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kvr/metafile/window_mapping.h"
#include "kvr/shapes2/shape_object.h"
#include "kvr/testing/shape_list_builder.h"
#include "kvrfilter.h"

namespace kvr::eps_export {

struct WrittenEps {
    FilterStatus status = 0;
    std::string text;
    std::vector<std::string> lines;  // split at CR LF, the line ends left out
    // The clip to the frame that opens the drawing: gs, the rectangle's
    // path and "cp clip n".
    std::vector<std::string> frameClip;
    // The drawing commands: the lines between the frame clip and the "gr"
    // before "end".
    std::vector<std::string> drawing;
};

// Lines of a text that ends its lines with CR LF; a last piece without one
// is a line too.
std::vector<std::string> SplitLines(const std::string& text);

// Writes the list with WriteEpsFile for a frame (the reader's extents) and
// an orientation of its window, to a file of a scratch folder, and reads it
// back.
WrittenEps WriteEps(std::unique_ptr<shapes2::ShapeObject> list, FrameBox frame = {0, 0, 100, 100},
                    int16_t orientation = 0, const FilterOptions* options = nullptr);

// The number of the header's lines before the frame clip, and of the frame
// clip's lines.
constexpr size_t kHeaderLines = 79;
constexpr size_t kFrameClipLines = 7;

}  // namespace kvr::eps_export

// Helpers of the HP-GL export's tests: a shape list or a metafile made into
// plot-file text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kvr/hpgl_export/hpgl_writer.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/reader_inputs.h"
#include "kvr/testing/shape_list_builder.h"

namespace kvr::testing {

using hpgl_export::HpglFrame;

// The file WriteHpglFile makes of the list in the frame.
std::string PlotOfList(std::unique_ptr<ShapeObject> first, HpglFrame frame = {0, 0, 720, 570});

// The plot SaveHpgl makes of the metafile bytes; status out.
struct PlotResult {
    FilterStatus status = 0;
    std::string plot;
    bool outputExists = false;
};
PlotResult PlotOfMetafile(const std::vector<uint8_t>& bytes, FilterOptions* options = nullptr);

// The text between the set-up (its SC line) and the trailer.
std::string Body(const std::string& plot);

}  // namespace kvr::testing

// A readable listing of an export model: the frame, every attribute row and
// every node with its kind data and attribute indexes, one line each. For
// tests, and for looking at what a metafile became.
#pragma once

#include <string>

#include "kvr/exportmodel/export_model.h"

namespace kvr {

std::string DumpExportModel(const ExportModel& model);

// The listing's forms of a box, "(x0,y0)-(x1,y1)", and of a text: quoted,
// printable characters as they are, others as \xNN. The shape model's
// listing writes them the same way.
std::string ListingBox(const Box16& box);
std::string ListingText(const std::string& text);

}  // namespace kvr

// A readable listing of an export model: the frame, every attribute row and
// every node with its kind data and attribute indexes, one line each. For
// tests, and for looking at what a metafile became.
#pragma once

#include <string>

#include "kvr/exportmodel/export_model.h"

namespace kvr {

std::string DumpExportModel(const ExportModel& model);

}  // namespace kvr

// The metafile reader of the export filters that write the export model
// (DXF, Ami Pro, Micrografx): KVRLOADWMF and KVREXPORTFILTER as functions
// that each deliverable exposes through its own exported entries.
#pragma once

#include "kvr/exportmodel/export_model.h"
#include "kvr/frame/paged_file.h"
#include "kvrfilter.h"

namespace kvr {

// A filter's save stage: writes the model and releases it on every path.
using ExportSaveProc = FilterStatus (*)(const char* output, ExportModel* model, FilterOptions* options);

// KVRLOADWMF: reads the metafile named by input (a path or a NameDescriptor)
// into a new model stored through model. After a failure the model built so
// far is stored too (complete enough to release); it stays null when the
// input could not be opened or memory ran out.
FilterStatus LoadWmf(const char* input, ExportModel** model, FilterOptions* options);

// KVREXPORTFILTER: loads with LoadWmf in the first half of the progress
// range, then runs save in the second half. When the load fails its model is
// released here and save is not called.
FilterStatus RunExportFilter(const char* input, const char* output, FilterOptions* options, ExportSaveProc save);

// Reads a whole metafile from an open stream into model (given one page with
// its frame, nodes and attribute table whatever the status). Makes the final
// progress report after a successful load.
FilterStatus ReadMetafile(PagedFile* input, ExportModel& model, const FilterOptions* options);

}  // namespace kvr

// The conversion of the exports that read a metafile into a ShapeObject
// list and write it out (PICT, EPS): both names checked, the list read over
// the first half of the progress range, the output created and written over
// the second, the list released, and a final progress call after success.
// What differs is the export's reader and writer.
#pragma once

#include <memory>

#include "kvr/frame/paged_file.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::shapes2 {

struct ShapeExportStages {
    // Reads the metafile named by input into first (LoadShapeList, or a
    // reader of the export's own).
    FilterStatus (*read)(const char* input, std::unique_ptr<ShapeObject>& first, FilterOptions* options);
    // Writes the list to output, opened for writing; outputName is the
    // name the host passed.
    FilterStatus (*write)(PagedFile* output, ShapeObject* first, const char* outputName, const FilterOptions* options);
};

// A name is a path, or a descriptor (first byte 0) of a memory file or an
// open file.
bool IsUsableName(const char* name);

// 10 for a missing or unusable input name, 14 for an output name; the
// reader's status; 14 when the output cannot be created; the writer's
// status, or 13 when the output does not reach its file whole. The output
// created by name is removed when the conversion fails (GuardExport at the
// entry).
FilterStatus RunShapeExport(const ShapeExportStages& stages, const char* input, const char* output,
                            FilterOptions* options);

}  // namespace kvr::shapes2

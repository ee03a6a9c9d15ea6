// The conversion of an export that reads a Windows metafile into a shape
// list with the second-version reader and writes it in its own format (the
// PICT, HP-GL and EPS exports): names checked, switches parsed, the progress
// range split between the two stages, the list read under the export's
// policy, the output opened, written and closed, the list released.
#pragma once

#include "kvr/frame/paged_file.h"
#include "kvr/shapes2/reader_policy.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::shapes2 {

struct ShapeExport {
    const ReaderPolicy* policy;
    // What an output name of no usable form gives.
    FilterStatus unusableOutputStatus;
    // Writes the list, which the reader's values (gFrame, ...) describe, to
    // the open output; outputName is the name the host passed. 0 or the
    // write's status.
    FilterStatus (*write)(PagedFile* output, ShapeObject* first, const char* outputName, FilterOptions* options);
    // Sets the export's own rules of the shared geometry before the read;
    // null when it keeps the second-version rules.
    void (*prepare)() = nullptr;
};

// A name is a path, or a descriptor (first byte 0) of a memory file or an
// open file.
bool IsUsableName(const char* name);

// The whole conversion: 0, STATUS_OPEN_INPUT for an input name of no usable
// form, the export's status for such an output name, or the status of the
// reader, the output's opening (4 as the export's status), the write or the
// output's close (13). The output created by name is removed when the
// conversion fails (GuardExport at the entry). After a success the callback
// is called with progressEnd.
FilterStatus RunShapeExport(const ShapeExport& shapeExport, const char* input, const char* output,
                            FilterOptions* options);

}  // namespace kvr::shapes2

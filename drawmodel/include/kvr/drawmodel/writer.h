// The metafile writer driver: the save stage of the import
// filters. Writes a DrawModel as a Windows metafile with a 22-byte placeable
// header: opens the output, fits the page into 16-bit coordinates, writes the
// headers and a prolog of default objects, walks the objects through
// KindTable with progress reporting, writes the end record and seeks back to
// patch the headers and the window records.
#pragma once

#include <cstdint>

#include "kvr/drawmodel/model.h"
#include "kvr/frame/paged_file.h"
#include "kvr/frame/progress.h"
#include "kvr/metafile/metafile_format.h"
#include "kvrfilter.h"

namespace kvr {

struct PageBox {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
};

// The last progress value reported; never reset. The rest of the writer's
// state is gWriter (writer_state.h).
extern ProgressStep gLastWriterProgress;  // the last reported value; never reset

// The save stage of ConversionStages<DrawModel>: sets options->flags to 1,
// opens the output, writes, closes. 64 for an empty or unusable model (after
// the output was created), 13 when a write or the closing of the output
// fails, 11 when a seek fails, or a handler's or the progress callback's
// status. An allocation failure while writing gives 64.
FilterStatus WriteMetafile(const char* output, DrawModel* model, FilterOptions* options);

// Resets the writer state and writes prolog, objects and trailer.
FilterStatus RunMetafileWriter(PagedFile* stream, DrawObject* first);
// Placeable header, metafile header and the prolog records.
FilterStatus WriteMetafileProlog();
// The 22-byte header with its first values: box (0, 0, |right - left|,
// |top - bottom|) of gWriter.pageBox, computed in 32 bits and clamped to 16.
FilterStatus WritePlaceableHeader(PagedFile* stream);
// The objects of a list and their members, with progress reporting.
FilterStatus WriteObjectList(DrawObject* first);
// End record, then PatchMetafileHeaders.
FilterStatus FinishMetafile();
// Rewrites the placeable box, units and checksum, the metafile size, object
// count and largest record, and the window records: 11 for a failed seek, 13
// for a failed write.
FilterStatus PatchMetafileHeaders(PagedFile* stream);

}  // namespace kvr

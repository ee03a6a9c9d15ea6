// The second-version metafile reader: a Windows metafile read into a list of
// ShapeObject records for the PICT export and the other writers of the
// integer shape model. It is a version of the shared reader core (record
// loop, object table, DC stack, window mapping) with its own handlers: it
// skips the functions it does not know, turns clip records and the clip
// changes of SaveDC/RestoreDC into Clip objects, and decodes run-length
// bitmaps into temporary files.
//
// Besides the list it leaves, until the next load, the values the writers
// and the transforms read: gPlaceable, gFrame, gFirstWindow here, and
// gPageOrientation, gMirrorBox and gApplyScale (transforms.h).
#pragma once

#include <memory>

#include "kvr/frame/paged_file.h"
#include "kvr/metafile/metafile_format.h"
#include "kvr/metafile/window_mapping.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::shapes2 {

// The placeable header as read; before each load all 0 but right 720,
// bottom 570 and 72 units per inch (key 0: the metafile has none).
extern PlaceableHeader gPlaceable;
// The drawing's frame from the first window; 0, 0, 32767, 32767 before
// each load and in a metafile without window records.
extern FrameBox gFrame;
// Origin and extent of the first window; all 0 before each load.
extern Window gFirstWindow;

// Reads the whole metafile from input with the options of gOptions (which
// may be null). The list's first object (null when none was made) is stored
// in first on every path, after a failure too; the caller releases it
// (FreeModelObjects), and with it the temporary bitmap files. 0; 8 when
// nothing can be read; 12 when the input does not start with a metafile
// header; 350 for a broken file; 64; or the status of a handler or of the
// progress callback. After a successful load the callback is called once
// with progressEnd.
FilterStatus ReadMetafile(PagedFile* input, std::unique_ptr<ShapeObject>& first);

// Opens the input named by name (a path or a NameDescriptor), makes options
// known as gOptions, reads it with ReadMetafile and closes it again. An
// allocation failure is STATUS_NO_MEMORY, with the list released.
FilterStatus LoadShapeList(const char* name, std::unique_ptr<ShapeObject>& first, FilterOptions* options);

}  // namespace kvr::shapes2

// The OS/2 metafile export's reader: a Windows metafile read into the float
// drawing model (one page of DrawObject records). It is the second-version
// reader under the float model's policy (kDrawModelReaderPolicy): the shape
// list it reads keeps its coordinates as read together with the window in
// force for each object, and becomes DrawObjects mapped into the first
// window in 32-bit arithmetic, never cut to 16 bits, and normalised as every
// loader of the model leaves its objects.
#pragma once

#include <memory>

#include "kvr/drawmodel/model.h"
#include "kvr/frame/paged_file.h"
#include "kvrfilter.h"

namespace kvr::shapes2 {

// Reads the whole metafile from input with the options of gOptions into a
// new model of one page: its objects, their count and its box (the frame of
// the first window, else the placeable header's box, else the bounds of the
// drawing). The statuses of ReadMetafile. On failure model is left empty,
// with every object and temporary bitmap file of the read released.
FilterStatus ReadMetafileIntoDrawModel(PagedFile* input, std::unique_ptr<DrawModel>& model);

// Opens the input named by name (a path or a NameDescriptor), makes options
// known as gOptions, reads it with ReadMetafileIntoDrawModel and closes it.
FilterStatus LoadMetafileIntoDrawModel(const char* name, std::unique_ptr<DrawModel>& model, FilterOptions* options);

}  // namespace kvr::shapes2

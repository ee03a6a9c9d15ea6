// The load stage of the OS/2 metafile import: walks the MO:DCA structured
// fields of the input and interprets the GOCA orders of its graphics data
// into the import drawing model.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/frame/paged_file.h"
#include "kvr/frame/progress.h"
#include "kvr/goca/handler_table.h"
#include "kvrfilter.h"

namespace kvr {

// The structured-field layer's state, reset at the start of every load.
struct MetLoaderState {
    FilterOptions* options = nullptr;
    std::vector<uint8_t> fieldBuffer;  // the current field from its class byte on
    uint16_t fieldLength = 0;          // its length less the two length bytes
    uint32_t inputLength = 0;
    uint32_t bytesLeft = 0;            // input bytes not yet consumed as fields
    const uint8_t* payload = nullptr;  // the current field's data after its introducer
};

extern MetLoaderState gMetLoader;
// Cleared at the start of each load.
extern ProgressStep gMetProgress;

// The body of KVRLOADMET. *model receives the model built: null when the
// input could not be opened; without any object after a failed load.
FilterStatus LoadMetafile(const char* input, DrawModel** model, FilterOptions* options);

// Resets the loader and drawing state and runs the field loop on the
// stream; the objects made stay in gGoca.firstObject.
FilterStatus RunMetLoader(PagedFile* stream);
FilterStatus ReadMetStructuredFields(PagedFile* stream);
// Reads the next structured field of the stream into fieldBuffer (from its
// class byte on), counting it off bytesLeft: 350 for a length below the
// introducer or beyond the bytes left, 8 for a field cut short.
FilterStatus ReadMetField(PagedFile* stream);

// The image object fields: an entry under the object's name, and the IOCA
// image segment that fills its bitmap.
FilterStatus BeginImageObject();
FilterStatus ImagePicData();

// The 20 structured fields of an OS/2 metafile, then the terminating row.
extern const HandlerEntry gStructuredFieldTable[21];

}  // namespace kvr

// The second-version metafile reader: a Windows metafile read into a list of
// ShapeObject records for the PICT, HP-GL and EPS exports and the other
// writers of the integer shape model. It is a version of the shared reader
// core (record loop, object table, DC stack, window mapping) with its own
// handlers, and each export reads through its policy (reader_policy.h): the
// PICT export's (kSecondVersionPolicy, the default) skips the functions it
// does not know, turns clip records and the clip changes of
// SaveDC/RestoreDC into Clip objects, and decodes run-length bitmaps into
// temporary files.
//
// Besides the list it leaves, until the next load, the values the writers
// and the transforms read: gPlaceable, gFrame, gUnitsPerInch, gFirstWindow
// and gClipRect
// here, and gPageOrientation, gMirrorBox and gApplyScale (transforms.h).
#pragma once

#include <memory>

#include "kvr/frame/paged_file.h"
#include "kvr/metafile/metafile_format.h"
#include "kvr/metafile/window_mapping.h"
#include "kvr/shapes2/reader_policy.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::shapes2 {

// The placeable header as read; before each load all 0 but right 720,
// bottom 570 and 72 units per inch (key 0: the metafile has none).
extern PlaceableHeader gPlaceable;
// The drawing's frame (MetafileFrame): the first window, else the
// placeable header's box, else the bounds of what is drawn; 0, 0, 32767,
// 32767 before each load and when none of these gives one.
extern FrameBox gFrame;
// The frame's units per inch (MetafileUnitsPerInch): the placeable
// header's, else the unit SetMapMode names, else 96; 96 before each load.
extern uint16_t gUnitsPerInch;
// Origin and extent of the first window; all 0 before each load.
extern Window gFirstWindow;

// A clip rectangle as x, y, width and height.
struct ClipRect {
    int16_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ClipRect&) const = default;
};
// The most the bitmaps one load keeps may take decoded: kImageBudgetBytes
// (tests lower it). Past it the load ends with STATUS_LIMIT.
extern uint64_t gImageBudget;

// The clip rectangle in force at the end of the load, under a policy that
// keeps it (ClipRule::MAPPED_CLIP_RECT): the last IntersectClipRect's box,
// mapped, or what RestoreDC put back; all 0 before each load.
extern ClipRect gClipRect;

// 0x80 once the load has created a font of character set 128 (Shift-JIS),
// else 0; 0 before each load. The OS/2 metafile export picks its code page
// by it.
extern uint8_t gShiftJisSeen;

// Reads the whole metafile from input with the options of gOptions (which
// may be null). The list's first object (null when none was made) is stored
// in first on every path, after a failure too; the caller releases it
// (FreeModelObjects), and with it the temporary bitmap files. 0; 8 when
// nothing can be read; 12 when the input does not start with a metafile
// header; 350 for a broken file; 64; or the status of a handler or of the
// progress callback. After a successful load the callback is called once
// with progressEnd. The policy is the calling export's.
FilterStatus ReadMetafile(PagedFile* input, std::unique_ptr<ShapeObject>& first,
                          const ReaderPolicy& policy = kSecondVersionPolicy);

// ReadMetafile with the policies of the HP-GL and EPS exports.
FilterStatus ReadMetafileForHpgl(PagedFile* input, std::unique_ptr<ShapeObject>& first);
FilterStatus ReadMetafileForEps(PagedFile* input, std::unique_ptr<ShapeObject>& first);

// Opens the input named by name (a path or a NameDescriptor), makes options
// known as gOptions, reads it with ReadMetafile and closes it again. An
// allocation failure is STATUS_NO_MEMORY, with the list released.
FilterStatus LoadShapeList(const char* name, std::unique_ptr<ShapeObject>& first, FilterOptions* options,
                           const ReaderPolicy& policy = kSecondVersionPolicy);

}  // namespace kvr::shapes2

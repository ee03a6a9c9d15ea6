/*
 * Supplies the shared metafile writers with what is particular to drawings: colours, text
 * alignment, units and boxes. WriteDrwProlog installs the emitter policy and empties the picture
 * box, WidenPictureBox then grows it, and FinishDrwMetafile hands over the same frame policy,
 * whose extents callback reads it. The box is a global, so the prolog has to come first and the
 * finish last.
 */
#include "kvr/drw_import/drw_metafile.h"

#include <algorithm>

#include "kvr/drawmodel/writer_state.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/metafile/metafile_format.h"
#include "kvr/metafile/record_writer.h"

namespace kvr::drw_import {

Box16 gPictureBox;

namespace {

// The largest 16-bit coordinate, so the first box passed to WidenPictureBox sets both minima.
constexpr int16_t kEmptyMin = 32767;
constexpr uint16_t kDefaultUnitsPerInch = 1440;
constexpr uint16_t kPlaceholderUnits = 72;

uint32_t AsGiven(uint32_t color) { return color; }

// An exact comparison, not a bit test: any further flag makes this false, as do null options.
bool Placeable() { return gOptions && gOptions->flags == OPT_PLACEABLE_HEADER; }

// The prolog's placeable box, a placeholder that the finish replaces with
// the ordered picture box.
Box16 PlaceholderBox(const Box16&) { return {0, 0, 200, 200}; }

Box16 Extents() { return gPictureBox; }
bool NotTurned() { return false; }

// A zero pen and brush; the 8 x 8 font of weight 400 with no face, so that
// no conversion's prolog depends on the one before it.
void ResetSlotObjects() {
    gCurrentPen = {};
    gCurrentBrush = {};
    gCurrentFont = LogFont{};
    gCurrentFont.height = 8;
    gCurrentFont.width = 8;
    gCurrentFont.weight = 400;
    gCurrentFont.charSet = 255;
    gCurrentFont.quality = 1;
    gCurrentFont.pitchAndFamily = 0x30;
}

}  // namespace

const EmitterPolicy kDrwEmitters{
    .penColor = AsGiven, .brushColor = AsGiven, .dcColor = AsGiven, .textAlign = DrwTextAlign};

const writer2::FramePolicy kDrwFrame{
    .placeable = Placeable,
    .defaultUnitsPerInch = kDefaultUnitsPerInch,
    .prologBox = PlaceholderBox,
    .finalBox = writer2::OrderedBox,
    .extents = Extents,
    .yUp = NotTurned,
    .resetSlotObjects = ResetSlotObjects,
    .seekFailure = STATUS_SEEK_OUTPUT,
    .placeholderUnitsPerInch = kPlaceholderUnits,
};

// Codes 8, 9 and 10 give the results of the default, 1 and 2 with bit 8 added: 0, 6 and 2 become
// 8, 14 and 10.
uint16_t DrwTextAlign(uint16_t code) {
    switch (code) {
        case 1:
        case 5: return 6;
        case 2:
        case 6: return 2;
        case 8: return 8;
        case 9: return 14;
        case 10: return 10;
        default: return 0;
    }
}

// The far edges start at 0 and therefore never fall below it.
void ResetPictureBox() { gPictureBox = {kEmptyMin, kEmptyMin, 0, 0}; }

// Expects x1 and y1 to be the smaller corner, as each edge is compared on one side only.
void WidenPictureBox(const drw::DrwBox& box) {
    gPictureBox.x1 = std::max(gPictureBox.x1, box.x2);
    gPictureBox.y1 = std::max(gPictureBox.y1, box.y2);
    gPictureBox.x0 = std::min(gPictureBox.x0, box.x1);
    gPictureBox.y0 = std::min(gPictureBox.y0, box.y1);
}

FilterStatus WriteDrwProlog() {
    gEmitterPolicy = &kDrwEmitters;
    gMaxRecordWords = 0;
    ResetPictureBox();
    return writer2::WriteFrameProlog(kDrwFrame, true, 0);
}

FilterStatus WriteBackgroundColours(const std::vector<uint32_t>& colours) {
    for (uint32_t colour : colours) {
        // The records follow the order of the list, so the last colour stays in force.
        if (FilterStatus status = EmitSetBkColor(colour)) return status;
    }
    return STATUS_OK;
}

FilterStatus FinishDrwMetafile() { return writer2::FinishFrame(kDrwFrame, true); }

}  // namespace kvr::drw_import

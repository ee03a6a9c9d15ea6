// Bitmaps and comments of the second-version writer.
#include "kvr/writer2/images.h"

#include <algorithm>

#include "kvr/drawmodel/bitmaps.h"
#include "kvr/frame/global_memory.h"
#include "kvr/frame/options.h"

namespace kvr::writer2 {

using namespace shapes2;

namespace {

// The word whose address the comment callback gets as its third argument.
uint16_t gCommentArgWord = 0;

int16_t Span(int16_t from, int16_t to, int32_t extra) { return static_cast<int16_t>(int32_t{to} - from + extra); }

}  // namespace

FilterStatus WriteBitmapObject(ShapeObject& object, const WalkVariant&) {
    DibSource source;
    // The model's block holds the bitmap without its file header.
    if (object.penStyle & BITS_IN_TEMP_FILE) {
        source.file = &object.dibFile.path();
    } else {
        source.block = &object.dib;
    }
    source.allocateBuffer = AllocLargestBuffer;
    const Box16& from = object.sourceRect;
    const Box16& box = object.box;
    DibPlacement place;
    place.sourceX = from.x0;
    place.sourceY = from.y0;
    place.sourceWidth = Span(from.x0, from.x1, 0);
    place.sourceHeight = Span(from.y0, from.y1, 0);
    place.destX = box.x0;
    place.destY = box.y0;
    place.destWidth = Span(box.x0, box.x1, 1);
    place.destHeight = Span(box.y0, box.y1, 1);
    place.rasterOp = object.rasterOp;
    const FilterStatus status = WriteDibRecords(source, place);
    std::vector<uint8_t>().swap(object.dib);
    object.dibFile.Reset();
    return status;
}

FilterStatus WriteComment(ShapeObject& object, const WalkVariant&) {
    FilterStatus status = STATUS_OK;
    if (!gOptions || (gOptions->flags & OPT_KEEP_COMMENTS)) {
        // The count is one word: a longer comment is cut there.
        uint16_t count = static_cast<uint16_t>(std::min<size_t>(object.comment.size(), 0xFFFF));
        if (gOptions && gOptions->commentProc) {
            uint8_t* bytes = object.comment.data();
            gOptions->commentProc(&bytes, &count, &gCommentArgWord);
        } else {
            status = EmitCommentEscape(object.comment.data(), count);
        }
    }
    std::vector<uint8_t>().swap(object.comment);
    return status;
}

}  // namespace kvr::writer2

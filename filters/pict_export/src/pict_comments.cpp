// Comments: long comments of the metafile's escape data.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kvr/pict/pict_format.h"
#include "kvr/pict_export/pict_emit.h"
#include "kvr/pict_export/pict_images.h"

namespace kvr::pict_export {

using namespace pict;

namespace {

constexpr int16_t COMMENT_DEFAULT = 0;
constexpr int16_t COMMENT_FROM_CALLBACK = 2;

// The most data one long comment of kind 100 carries: its size word also
// counts the signature and the local kind.
constexpr uint32_t kMaxApplicationData = (0xFFFFu - kApplicationCommentPrefix) & ~1u;

FilterStatus WriteCommentData(const uint8_t* data, uint32_t length) {
    EmitPictBytes(data, length);
    return EmitPictPad(length);
}

FilterStatus WriteApplicationComment(const uint8_t* data, uint32_t length) {
    const FilterOptions* options = gPict.options;
    char signature[4] = {'K', 'V', 'R', ' '};
    if (options && options->commentSignature[0] != 0) std::memcpy(signature, options->commentSignature, 4);
    length = std::min(length, kMaxApplicationData);
    EmitPictOpcode(OP_LONG_COMMENT);
    EmitPictWord(kApplicationCommentKind);
    EmitPictWord(static_cast<uint16_t>(((length + 1) & ~1u) + kApplicationCommentPrefix));
    EmitPictBytes(signature, 4);
    EmitPictWord(0);
    return WriteCommentData(data, length);
}

FilterStatus WriteCallbackComment(const uint8_t* data, uint16_t length) {
    if (!data) length = 0;
    // The size word is even, so a length of 0xFFFF loses its last byte.
    const uint16_t size = static_cast<uint16_t>(length == 0xFFFF ? 0xFFFE : (length + 1) & ~1u);
    EmitPictOpcode(OP_LONG_COMMENT);
    EmitPictWord(gPict.commentKind);
    EmitPictWord(size);
    return WriteCommentData(data, std::min<uint32_t>(length, size));
}

}  // namespace

FilterStatus WritePictComment(ShapeObject& object, const WalkVariant&) {
    std::vector<uint8_t> own;
    own.swap(object.comment);
    if (own.empty()) return STATUS_OK;
    const FilterOptions* options = gPict.options;
    if (!options || !options->commentProc)
        return WriteApplicationComment(own.data(), static_cast<uint32_t>(own.size()));
    uint8_t* data = own.data();
    uint16_t length = static_cast<uint16_t>(std::min<size_t>(own.size(), 0xFFFF));
    const int16_t result = options->commentProc(&data, &length, &gPict.commentKind);
    if (result == COMMENT_DEFAULT) return WriteApplicationComment(own.data(), static_cast<uint32_t>(own.size()));
    if (result != COMMENT_FROM_CALLBACK) return STATUS_OK;
    const FilterStatus status = WriteCallbackComment(data, length);
    // The callback's block came from malloc() (kvrfilter.h); the object's own
    // data, handed back as it was, is released with the object's.
    if (data != own.data()) std::free(data);
    return status;
}

}  // namespace kvr::pict_export

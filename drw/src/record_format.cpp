/*
 * Sorts kind bytes into the classes that reading and linking branch on, and recognises the
 * signature of a drawing. A kind byte outside the known values belongs to none of the classes.
 */
#include "kvr/drw/record_format.h"

#include <algorithm>

namespace kvr::drw {

bool IsPointKind(uint8_t kind) {
    switch (static_cast<DrwKind>(kind)) {
        case DrwKind::ClosedPolygon:
        case DrwKind::OpenPolygon:
        case DrwKind::ClosedSpline:
        case DrwKind::OpenSpline:
        case DrwKind::OpenBezier:
        case DrwKind::ClosedBezier: return true;
        default: return false;
    }
}

bool IsPathKind(uint8_t kind) {
    switch (static_cast<DrwKind>(kind)) {
        case DrwKind::ClosedPath:
        case DrwKind::OpenPath:
        case DrwKind::ClipPath:
        case DrwKind::TiledPath: return true;
        default: return false;
    }
}

// These are the kinds for which GroupLinker opens a level, so the symbols after them become
// members.
bool IsGroupKind(uint8_t kind) { return kind == static_cast<uint8_t>(DrwKind::Composite) || IsPathKind(kind); }

bool IsBitmapKind(uint8_t kind) {
    return kind == static_cast<uint8_t>(DrwKind::Bitmap) || kind == static_cast<uint8_t>(DrwKind::Vbm);
}

// The count is tested first, so a short buffer is never read past its end.
bool HasDrwSignature(const uint8_t* bytes, size_t count) {
    return count >= sizeof kDrwSignature && std::equal(kDrwSignature, kDrwSignature + sizeof kDrwSignature, bytes);
}

}  // namespace kvr::drw

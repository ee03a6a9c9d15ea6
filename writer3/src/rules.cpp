// The rules of the third-version writer and geometry.
#include "kvr/writer3/rules.h"

#include <array>

#include "kvr/writer2/state.h"

namespace kvr::writer3 {

namespace {

// The guard runs on the bare colour; the palette-relative bit is added only to its result.
uint32_t PenColor(uint32_t color) { return PaletteRelativeColor(PlainColor(color)); }

constexpr std::array<FaceRow, 8> kFacesWithoutTrueTypeRows{{
    {"systemFont", 0x30, "System"},
    {"system", 0x30, "System"},
    {"times", 0x10, "Tms rmn"},
    {"tms rmn", 0x10, "Tms rmn"},
    {"helvetica", 0x30, "Helvetica"},
    {"helv", 0x30, "Helv"},
    {"courier", 0x30, "Courier"},
    {"symbol", 0x30, "Symbol"},
}};

}  // namespace

const EmitterPolicy kThirdVersionEmitters{
    .penColor = PenColor, .brushColor = PlainColor, .dcColor = PaletteRelativeColor, .textAlign = MapTextAlign};

const shapes2::GeometryRules kThirdVersionGeometry{
    RotationRule{true, true},
    true,
    16383,
};

const FaceTable kThirdVersionFacesWithoutTrueType{kFacesWithoutTrueTypeRows};

// The order of the tests decides overlapping codes. 0xC3 is hatched with hatch 3; 0x50 is solid
// although it has the 0x10 bit, because the 0x40 test comes first. A code such as 0x05 matches
// nothing and keeps the cached style. Inside a closed path the outermost path's fill colour
// replaces the object's.
BrushCache ThirdVersionBrush(uint32_t color, uint8_t code) {
    const BrushCache& cached = writer2::gBrushCache;
    const shapes2::ShapeObject* path = writer2::OutermostClosedPath();
    const uint32_t fill = path ? path->fillColor : color;
    if ((code & 0xC0) == 0xC0) return {BRUSH_HATCHED, fill, static_cast<uint16_t>(code - 0xC0)};
    if ((code & 0xC0) == 0x40) return {BRUSH_SOLID, fill, cached.hatch};
    if (code == 0) return {BRUSH_HOLLOW, fill, cached.hatch};
    // Uses color, not fill: within a closed path a shaded object keeps its own colour where a
    // solid one takes the path's.
    if ((code & 0xC0) == 0x80) return {BRUSH_SOLID, color, cached.hatch};
    if (code & 0x10) return {BRUSH_DIB_PATTERN, 0, 0};
    return {cached.style, fill, cached.hatch};
}

void SelectThirdVersionGeometry() { shapes2::gGeometryRules = kThirdVersionGeometry; }

void SelectThirdVersionRules() {
    gEmitterPolicy = &kThirdVersionEmitters;
    writer2::gBrushRule = ThirdVersionBrush;
    SelectThirdVersionGeometry();
}

}  // namespace kvr::writer3

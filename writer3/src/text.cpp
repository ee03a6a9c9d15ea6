// Labels of the third-version writer.
#include "kvr/writer3/text.h"

#include "kvr/drawmodel/records.h"
#include "kvr/writer2/state.h"
#include "kvr/writer2/text.h"
#include "kvr/writer3/rules.h"

namespace kvr::writer3 {

// The font is worked out before anything is written but created after the colour and alignment
// records, which fixes the record order. A failure returns at once, leaving the records already
// written in the output.
FilterStatus WriteLabel(shapes2::ShapeObject& object, const shapes2::WalkVariant&) {
    if (object.text.empty()) return STATUS_OK;
    const LogFont& font = writer2::SetLabelFontRecord(object, IsTrueTypeEnabled(), kThirdVersionFacesWithoutTrueType);
    if (FilterStatus status = EmitSetTextColor(object.penColor)) return status;
    if (FilterStatus status = EmitSetTextAlign(object.alignment)) return status;
    if (FilterStatus status = writer2::CreateLabelFont(font)) return status;
    return writer2::WriteLabelText(object);
}

}  // namespace kvr::writer3

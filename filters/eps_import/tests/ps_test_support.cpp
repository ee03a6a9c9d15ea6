/*
 * Runs PostScript through the interpreter by way of a scratch file and turns what the run leaves
 * into plain values a test can compare. The string helpers all end in InterpretBytes, which reads
 * the operand stack and the drawing objects from global state, with Describe writing each operand
 * as text. Because that state is shared, a run must be copied out and released before the next one
 * starts. The remaining helpers build DOS EPS input, locate the kept files and judge where a run
 * stopped.
 */
#include "ps_test_support.h"

#include <algorithm>
#include <charconv>

#include "kvr/eps_import/element_text.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/interpreter.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operator_table.h"
#include "kvr/eps_import/operators.h"
#include "kvr/eps_import/run_state.h"
#include "kvr/eps_import/tokens.h"
#include "kvr/frame/options.h"
#include "kvr/frame/paged_file.h"
#include "kvr/testing/byte_builder.h"
#include "kvr/testing/fixtures.h"

namespace kvr::ps::testing {

namespace {

// An array's or procedure's text with each dictionary element written as
// Ghostscript writes a dictionary.
std::string ShownElements(std::string_view text) {
    std::string shown;
    for (size_t at = 0; at < text.size();) {
        if (text[at] != kDictionaryMark) {
            shown += text[at++];
            continue;
        }
        // The whole token is replaced, mark included, so the text after it carries on unchanged:
        // an array holding 1, a dictionary and 2 shows as 1 -dict- 2.
        shown += "-dict-";
        at += TokenLength(text.substr(at));
    }
    return shown;
}

}  // namespace

std::string Describe(const PsObject& object) {
    const std::string text(object.text());
    switch (object.type) {
        case PS_INTEGER: return std::to_string(object.value);
        case PS_REAL: {
            char digits[32];
            // to_chars without a precision gives the shortest digits that read back to the same
            // value, at most 24 characters even for a double, so the buffer cannot run out.
            const auto end = std::to_chars(digits, digits + sizeof digits, object.real()).ptr;
            std::string real(digits, end);
            // A whole real such as 3 comes out as "3" and gets ".0", which keeps it distinct from
            // the integer 3. Text with a point, an exponent, or the letters of inf and nan stays
            // as it is.
            if (real.find_first_of(".ein") == std::string::npos) real += ".0";
            return real;
        }
        case PS_BOOLEAN: return object.value == 1 ? "true" : "false";
        case PS_STRING: return "(" + text + ")";
        case PS_NAME: return "/" + text;
        case PS_PROCEDURE: return "{" + ShownElements(text) + "}";
        case PS_ARRAY:
        case PS_MATRIX: return "[" + ShownElements(text) + "]";
        case PS_HEX_STRING: return "<" + text + ">";
        case PS_HEX_DATA: return "-hexdata:" + text + "-";
        case PS_MARK: return "-mark-";
        case PS_DICTIONARY: return "-dict-";
        case PS_SAVE: return "-save-";
        case PS_NULL: return "null";
        default: return "-null-";
    }
}

Interpreted InterpretBytes(const std::vector<uint8_t>& bytes) {
    kvr::testing::ScratchDir dir;
    const std::string path = dir.File("program.eps");
    kvr::testing::WriteFileBytes(path, bytes);
    // gOptions is global, so it is cleared to keep options set before this call out of the run.
    gOptions = nullptr;
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    Interpreted result;
    result.status = InterpretSection(stream);
    result.mapped = MapInterpreterStatus(result.status);
    for (const PsObject& object : gOperands) result.stack.push_back(Describe(object));
    result.drawingScale = gRun.drawingScale;
    result.unitsPerInch = gRun.unitsPerInch;
    std::copy(std::begin(gRun.boundingBox), std::end(gRun.boundingBox), result.boundingBox);
    result.namesRunning = static_cast<size_t>(gRun.namesRunning);
    result.undefinedName = gRun.undefinedName;
    result.offset = SourceOffset();
    // Walks the run's linked list in its own order and keeps labels only; a label without a face
    // name gets an empty one.
    for (const DrawObject* object = gRun.objects.get(); object; object = object->next.get()) {
        if (object->kind != KIND_LABEL) continue;
        const ObjectExtras& extras = object->extra();
        result.labels.push_back({extras.text, extras.faceName.value_or(""), object->penStyle, object->rotation,
                                 extras.charHeight, extras.charWidth, object->originX, object->originY,
                                 object->box.y1, object->box.y2});
    }
    // Everything the result needs, the source offset included, is copied above this point, because
    // the release and the reset below give up the state it was read from. The stream is closed
    // last.
    ReleaseInterpreter();
    gRun.objects.reset();
    ClosePagedFile(stream);
    return result;
}

std::string AtPointScale(const std::string& source) { return "%%BoundingBox: 0 0 16383 16383\n" + source; }

Interpreted InterpretAtPointScale(const std::string& source) { return Interpret(AtPointScale(source)); }

// Built from the iterators, so zero bytes inside the source are kept and characters above 127
// arrive as the bytes 128 to 255.
Interpreted Interpret(const std::string& source) { return InterpretBytes({source.begin(), source.end()}); }

std::vector<uint8_t> DosEps(const std::string& postScript, const std::vector<uint8_t>& metafile,
                            const std::vector<uint8_t>& tiff) {
    // The header is 4 signature bytes, six 4-byte fields and a 2-byte checksum field, 30 in all.
    // With 100 bytes of PostScript and a 40-byte metafile, the metafile starts at 130 and the TIFF
    // at 170. An empty preview gets offset 0 as well as length 0, and an empty metafile moves the
    // TIFF up directly behind the PostScript.
    const uint32_t psOffset = 30;
    const uint32_t wmfOffset = psOffset + static_cast<uint32_t>(postScript.size());
    const uint32_t tiffOffset = wmfOffset + static_cast<uint32_t>(metafile.size());
    kvr::testing::LittleEndianBuilder file;
    file.Bytes({0xC5, 0xD0, 0xD3, 0xC6})
        .U32(psOffset)
        .U32(static_cast<uint32_t>(postScript.size()))
        .U32(metafile.empty() ? 0 : wmfOffset)
        .U32(static_cast<uint32_t>(metafile.size()))
        .U32(tiff.empty() ? 0 : tiffOffset)
        .U32(static_cast<uint32_t>(tiff.size()))
        .U16(0xFFFF)
        .Text(postScript)
        .Bytes(metafile)
        .Bytes(tiff);
    return file.Take();
}

bool StoppedAtOperatorNotBuilt(const Interpreted& run) {
    // The status is tested first because undefinedName holds the last name not found, which alone
    // does not show that the run ended there.
    if (run.status != PS_ERR_UNDEFINED) return false;
    // A name the table holds is never excused, so an operator added to the table stops counting
    // here even if it stays in the list below.
    if (FindOperator(run.undefinedName) >= 0) return false;
    // Level-2 operators the kept files use, which the table does not hold.
    for (const char* level2 : {"setpattern", "setcolorspace"})
        if (run.undefinedName == level2) return true;
    return false;
}

std::string TestDataFolder() { return std::string(KVR_TEST_SOURCE_DIR) + "/testdata"; }

}  // namespace kvr::ps::testing

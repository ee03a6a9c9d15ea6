// Running PostScript text through the interpreter, for the tests: the
// status of the run and the operand stack it leaves, each object written
// as PostScript would show it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvr/eps_import/ps_objects.h"
#include "kvrfilter.h"

namespace kvr::ps::testing {

// An object as text: 5, 3.5, true, (text), /name, {body}, [elements],
// <hex>, -mark-, -dict-, -save-, -null-, -hexdata:text-.
std::string Describe(const PsObject& object);

// A Label the run made, as the metafile writer takes it.
struct ShownLabel {
    std::string text;
    std::string face;
    uint8_t style = 0;
    int16_t rotation = 0;
    int16_t height = 0;
    int16_t width = 0;
    float x = 0.0f;  // the reference point
    float y = 0.0f;
    float boxBottom = 0.0f;
    float boxTop = 0.0f;
};

struct Interpreted {
    PsStatus status = 0;             // the interpreter's own status
    FilterStatus mapped = 0;         // as the run maps it
    std::vector<std::string> stack;  // bottom first
    float drawingScale = 0.0f;
    uint16_t unitsPerInch = 0;
    float boundingBox[4] = {};
    size_t namesRunning = 0;    // left on the name-execution stack
    std::string undefinedName;  // the last name found nowhere
    uint32_t offset = 0;        // where the scan of the section stopped
    std::vector<ShownLabel> labels;
};

// Runs source as a file's whole PostScript, describes what it left, then
// releases the run.
Interpreted Interpret(const std::string& source);
Interpreted InterpretBytes(const std::vector<uint8_t>& bytes);

// The source after a bounding box whose far corner lies at half the 16-bit
// range, the box that gives the drawing a scale of one: model units are
// then points, as a test of geometry or text writes them.
std::string AtPointScale(const std::string& source);
Interpreted InterpretAtPointScale(const std::string& source);

// Whether a run ended at an operator this build does not carry yet: a
// level-2 operator the table does not hold. A stop anywhere else (an
// operator's error, a name that is no operator) is a fault of the
// interpreter.
bool StoppedAtOperatorNotBuilt(const Interpreted& run);

// A DOS EPS file: the 30-byte header, then the PostScript section, the
// metafile preview and the TIFF preview (each left out when empty).
std::vector<uint8_t> DosEps(const std::string& postScript, const std::vector<uint8_t>& metafile,
                            const std::vector<uint8_t>& tiff);

// The kept EPS files of the tests.
std::string TestDataFolder();

}  // namespace kvr::ps::testing

/*
 * Draw writes a PostScript program to a scratch file, runs it through InterpretSection and gathers
 * the outcome in a Drawn. The results live in the interpreter's globals, so they are copied or
 * moved out before ReleaseInterpreter runs. The other functions read the drawn objects afterwards:
 * sibling links become plain vectors of pointers that own nothing, and stored points pass through
 * AbsolutePoint.
 */
#include "drawing_test_support.h"

#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/interpreter.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/path_objects.h"
#include "kvr/frame/options.h"
#include "kvr/frame/paged_file.h"
#include "kvr/testing/fixtures.h"
#include "ps_test_support.h"

namespace kvr::ps::testing {

namespace {

std::vector<const DrawObject*> ListFrom(const DrawObject* first) {
    std::vector<const DrawObject*> list;
    for (; first; first = first->next.get()) list.push_back(first);
    return list;
}

}  // namespace

std::vector<const DrawObject*> Drawn::List() const { return ListFrom(objects.get()); }

std::vector<const DrawObject*> Members(const DrawObject& group) { return ListFrom(group.firstChild.get()); }

std::vector<PointF> PointsOf(const DrawObject& object) {
    std::vector<PointF> points;
    for (const PointF& point : object.points) points.push_back(AbsolutePoint(object, point));
    return points;
}

PointF StartOf(const DrawObject& object) { return AbsolutePoint(object, {object.startX, object.startY}); }
PointF EndOf(const DrawObject& object) { return AbsolutePoint(object, {object.endX, object.endY}); }

Drawn Draw(const std::string& source) {
    kvr::testing::ScratchDir dir;
    const std::string path = dir.File("drawing.eps");
    const std::string program = AtPointScale(source);
    kvr::testing::WriteFileBytes(path, std::vector<uint8_t>(program.begin(), program.end()));
    // gOptions is a global, so a pointer set by an earlier caller would otherwise still apply to
    // this run.
    gOptions = nullptr;
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    Drawn drawn;
    drawn.status = InterpretSection(stream);
    for (const PsObject& object : gOperands) drawn.stack.push_back(Describe(object));
    drawn.page = gRun.page;
    drawn.state = gState();
    drawn.gsaveDepth = gGraphics.depth;
    drawn.deviceX = gGraphics.deviceX;
    drawn.deviceY = gGraphics.deviceY;
    // The list is moved, not copied, so pointers from List and Members hold only while this Drawn
    // keeps its objects.
    drawn.objects = std::move(gRun.objects);
    ReleaseInterpreter();
    ClosePagedFile(stream);
    return drawn;
}

}  // namespace kvr::ps::testing

/*
 * Runs the writer over a shape list and reads the finished file back, both as raw bytes and as a
 * listing of its records. WriteList passes the run's settings through globals, so they are set
 * before the writer starts, and two runs cannot overlap. The other helpers take a listing apart,
 * build bitmap input or spell out an expected record sequence.
 */
#include "writer2_fixture.h"

#include <algorithm>
#include <sstream>

#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/shapes2/shape_object.h"
#include "kvr/testing/byte_builder.h"
#include "kvr/writer2/writer.h"

namespace kvr::writer2test {

using kvr::testing::WmfRecord;

Written WriteList(const kvr::testing::ScratchDir& scratch, const std::string& name, std::unique_ptr<ShapeObject> list,
                  const RunSetup& setup) {
    Written written;
    written.path = scratch.File(name + ".wmf");
    gOptions = setup.options;
    writer2::gExtents = setup.extents;
    writer2::gYUp = setup.yUp;
    written.status = OpenFilterOutput(written.path.c_str());
    if (written.status == STATUS_OK) {
        written.status = writer2::RunMetafileWriter(gOutputStream, list.get(), *setup.variant);
        // The close runs even after a failed write, and its own failure is reported only when the
        // writer had none, so the first error survives.
        if (CloseFilterFiles() != 0 && written.status == STATUS_OK) written.status = STATUS_WRITE;
    }
    // Reached on a failed open too, so the list is released on every path; gOptions is cleared
    // because it may point at a test's local.
    shapes2::FreeModelObjects(list);
    gOptions = nullptr;
    written.bytes = kvr::testing::ReadFileBytes(written.path);
    written.listing = kvr::testing::ListWmf(written.bytes);
    return written;
}

std::string StructureProblems(const Written& written) {
    // The lister checks the EOF record, the file size, the largest record and
    // the placeable checksum; the object count is the writer's own rule.
    std::ostringstream out;
    const kvr::testing::WmfListing& l = written.listing;
    for (const std::string& problem : l.problems) out << problem << "\n";
    const bool palette = !l.RecordsWith(META_CREATE_PALETTE).empty();
    if (l.header.objectCount != (palette ? 7 : 6)) out << "object count " << l.header.objectCount << "\n";
    return out.str();
}

std::vector<uint8_t> PackedDib(uint16_t bits, int32_t width, int32_t height, uint32_t colors, uint32_t stride) {
    kvr::testing::LittleEndianBuilder b;
    const uint32_t image = stride * static_cast<uint32_t>(height);
    b.U32(40).S32(width).S32(height).U16(1).U16(bits).U32(0).U32(image).U32(0).U32(0).U32(0).U32(0);
    // The grey wraps at a byte: entry 6 is 240, entry 7 is 280 & 0xFF = 24, giving 0x181818.
    for (uint32_t i = 0; i < colors; ++i) b.U32((i * 40 & 0xFF) * 0x010101u);
    for (int32_t row = 0; row < height; ++row)
        for (uint32_t i = 0; i < stride; ++i) b.U8(static_cast<uint8_t>(row + 1));
    return b.Take();
}

std::vector<Point16> RecordPoints(const WmfRecord& record) {
    std::vector<Point16> points;
    const uint16_t count = record.U16(0);
    // Word 0 is the count, so point i starts at word 1 + 2i: point 3 is words 7 and 8.
    for (size_t i = 0; i < count; ++i) points.push_back({record.S16(1 + 2 * i), record.S16(2 + 2 * i)});
    return points;
}

std::vector<uint16_t> ThenFinish(std::vector<uint16_t> functions) {
    functions.push_back(META_RESTORE_DC);
    functions.insert(functions.end(), 6, META_DELETE_OBJECT);
    return functions;
}

FilterOptions ZeroOptions() {
    FilterOptions options{};
    return options;
}

}  // namespace kvr::writer2test

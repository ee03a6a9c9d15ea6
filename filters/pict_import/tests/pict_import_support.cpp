/*
 * Runs the import on bytes held in memory by writing them to a scratch file first. ReadBytes stops
 * at the object list: it sets the global options and stream, finds the picture, lets ReadPict fill
 * gPict and returns pointers into that list. Convert goes through LoadPict to a metafile on disk
 * instead. Because of the shared globals, reads must not overlap, and a result should be examined
 * before the next read.
 */
#include "pict_import_support.h"

#include <filesystem>

#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/pict_import/pict_loader.h"
#include "kvr/pict_import/pict_reader.h"
#include "kvr/pict_import/recognition.h"
#include "kvr/testing/fixtures.h"

namespace kvr::pict_import::testing {

std::vector<const shapes2::ShapeObject*> Read::OfKind(uint8_t kind) const {
    std::vector<const shapes2::ShapeObject*> found;
    for (const shapes2::ShapeObject* o : objects)
        if (o->kind == kind) found.push_back(o);
    return found;
}

Read ReadBytes(const std::vector<uint8_t>& file, FilterOptions* options) {
    kvr::testing::ScratchDir dir;
    const std::string path = dir.File("in.pct");
    kvr::testing::WriteFileBytes(path, file);
    gOptions = options;
    Read read;
    gInputStream = OpenPagedFile(path.c_str(), "rb");
    const bool noMacHeader = options && (options->flags & OPT_NO_MAC_HEADER);
    uint32_t start = 0;
    if (!FindPicture(gInputStream, noMacHeader, start)) {
        read.status = STATUS_BAD_FORMAT;
    } else {
        // Recognition has moved the stream, so it is rewound; the picture's place goes to ReadPict
        // as start.
        SeekPaged(gInputStream, 0, 0);
        read.status = ReadPict(noMacHeader, start);
    }
    ClosePagedFile(gInputStream);
    gInputStream = nullptr;
    // Runs after a failure too, so check the status before relying on the objects.
    for (const shapes2::ShapeObject* o = gPict.objects.first.get(); o; o = o->next.get()) read.objects.push_back(o);
    return read;
}

PictBuilder V1(PictRect frame) { return PictBuilder(1, frame); }
PictBuilder V2(PictRect frame) { return PictBuilder(2, frame); }

std::vector<uint8_t> EndsInsideData(uint16_t opcode) {
    std::vector<uint8_t> file = V2().Op(opcode).Unfinished();
    file.push_back(0);
    return file;
}

Converted Convert(const std::vector<uint8_t>& file, FilterOptions* options) {
    kvr::testing::ScratchDir dir;
    const std::string in = dir.File("in.pct"), out = dir.File("out.wmf");
    kvr::testing::WriteFileBytes(in, file);
    Converted converted;
    converted.status = LoadPict(in.c_str(), out.c_str(), options);
    converted.outputLeft = std::filesystem::exists(out);
    // The metafile is loaded and listed here, while the scratch directory still exists.
    if (converted.outputLeft) {
        converted.wmf.status = converted.status;
        converted.wmf.path = out;
        converted.wmf.bytes = kvr::testing::ReadFileBytes(out);
        converted.wmf.listing = kvr::testing::ListWmf(converted.wmf.bytes);
    }
    return converted;
}

FilterOptions ZeroOptions() {
    FilterOptions options{};
    return options;
}

}  // namespace kvr::pict_import::testing

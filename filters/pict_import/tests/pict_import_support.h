// Reading PICT bytes with the import's reader, and converting them with its
// load entry, for the import's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvr/shapes2/shape_object.h"
#include "kvr/testing/pict_builder.h"
#include "kvr/testing/wmf_lister.h"
#include "kvrfilter.h"

namespace kvr::pict_import::testing {

using kvr::testing::PictBuilder;
using kvr::testing::PictRect;

struct Read {
    FilterStatus status = STATUS_OK;
    std::vector<const shapes2::ShapeObject*> objects;  // into gPict's list
    const shapes2::ShapeObject& operator[](size_t i) const { return *objects.at(i); }
    // The objects of a kind.
    std::vector<const shapes2::ShapeObject*> OfKind(uint8_t kind) const;
};

// Reads the file bytes (written to a scratch file) with ReadPict, the
// picture found as recognition finds it; options may be null.
Read ReadBytes(const std::vector<uint8_t>& file, FilterOptions* options = nullptr);

// A version 1 and a version 2 picture of the same opcodes behind the
// 512-byte header.
PictBuilder V1(PictRect frame = {0, 0, 100, 100});
PictBuilder V2(PictRect frame = {0, 0, 100, 100});

// A version 2 picture that ends one byte into the data of the opcode.
std::vector<uint8_t> EndsInsideData(uint16_t opcode);

// A file converted by LoadPict: the status, the metafile and its listing
// (empty when no output was left).
struct Converted {
    FilterStatus status = STATUS_OK;
    bool outputLeft = false;
    kvr::testing::WrittenWmf wmf;
};
Converted Convert(const std::vector<uint8_t>& file, FilterOptions* options = nullptr);

FilterOptions ZeroOptions();

}  // namespace kvr::pict_import::testing

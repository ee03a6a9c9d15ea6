// The drawings the WPG export's peer and round-trip tests convert: metafiles
// written by Inkscape and LibreOffice, by our WPG import from Dia's
// drawings, and built scenes, grouped by shape family, each with the
// likeness its renderings must keep.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"

namespace kvr::wpg_export {

// Which renderings of a drawing are held against the source's.
enum class Compared {
    BOTH,        // LibreOffice's of the WPG file and of the round trip
    ROUND_TRIP,  // arcs (libwpg draws ellipses) and labels (LibreOffice draws no WPG text)
    NEITHER,     // bitmaps, which the export leaves out: only read
};

struct Drawing {
    const char* family;
    std::string input;
    double least;  // the least similarity to the source's rendering, a little below what was measured
    Compared compared = Compared::BOTH;
};

// The drawings, the built and imported ones written into dir (the import
// converts Dia's drawings).
std::vector<Drawing> WpgExportDrawings(const testing::ScratchDir& dir, const testing::FilterLibrary& wpgImport);

// A metafile of one Polyline of `count` points in a 1000 x 1000 window.
std::vector<uint8_t> LongPolylineMetafile(int count);

}  // namespace kvr::wpg_export

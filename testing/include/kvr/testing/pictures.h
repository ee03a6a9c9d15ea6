// Measures of the renderings that real programs make of the filters' files
// (testing/peers/pictures.py under Pillow). A measure that cannot be taken,
// Pillow missing included, fails the test that asked for it.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kvr::testing {

// LibreOffice's renderings of the files into folder (see LibreOfficeRender),
// the PNGs' paths; a file it does not render fails the test and is left out,
// so a caller that needs them all checks the count.
std::vector<std::string> Renderings(const std::vector<std::string>& files, const std::string& folder);

// For each pair of renderings of one drawing by one renderer, how much their
// drawn pixels agree, 0..1 (intersection over union of the drawings' masks,
// each cropped to its drawing and scaled to a common square). Two renderers
// of one file agree only to about 0.85-0.95.
std::vector<double> RenderingSimilarities(const std::vector<std::pair<std::string, std::string>>& pairs);

// For each pair of renderings, how alike their grey levels are over the
// pixels where either is inked, 0..1 (each cropped to its ink and scaled to
// a common size): 1 - the mean difference of the greys. Unlike the masks
// above, a fill in the wrong tone lowers it.
std::vector<double> RenderingToneSimilarities(const std::vector<std::pair<std::string, std::string>>& pairs);

// One pair of renderings to compare, what the test calls it, and the least
// of its shape and tone similarities that passes.
struct AlikeCheck {
    std::pair<std::string, std::string> renderings;
    std::string name;
    double least = 0;
};
// Expects each pair's shape and its tone similarity to reach its least,
// printing both for each pair; a measure missing fails the test.
void ExpectRenderingsAlike(const std::vector<AlikeCheck>& checks);

// Fractions of the pixels of one part of a rendering, by colour; inked
// counts every pixel not white, pale ones too.
struct RegionColours {
    double dark = 0, light = 0, red = 0, blue = 0, green = 0, inked = 0;
};
// A part of a rendering: x1, y1, x2, y2 in fractions of its drawing, y down.
using Region = std::array<double, 4>;
std::vector<RegionColours> ColoursIn(const std::string& png, const std::vector<Region>& regions);

// The pixels of a rendering that are not near white; -1 when unreadable.
long InkOf(const std::string& png);

// A PNG file's width and height, from its header; (0, 0) when it has none.
std::pair<int, int> PngSize(const std::string& png);

}  // namespace kvr::testing

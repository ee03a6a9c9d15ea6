// Generated inputs of every format the import filters read, for the
// benchmarks and for make_bench_input. Each format comes in two kinds:
// SMALL, its smallest drawing record again and again (the worst case for
// memory per input byte), and MIXED, the run of records that real drawings
// of the format hold (colours, lines, fills, curves, texts). Deterministic:
// the same size gives the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvr::bench {

enum class InputKind { SMALL, MIXED };

// About `target` bytes of what plot files hold: pen changes, pen-up moves,
// pen-down runs of several points, circles, filled rectangles, labels and
// now and then a polygon filled in polygon mode; coordinates within one
// A-size page.
std::string GeneratePlot(size_t target);

// An EPS file of about `target` bytes of colours, lines, curves, arcs, fills
// and strokes with literal operands; paths counts the paths painted.
struct EpsDrawing {
    std::vector<uint8_t> bytes;
    int64_t paths = 0;
};
EpsDrawing GenerateEpsDrawing(size_t target);

// n WPG drawing and attribute records: lines, polylines, polygons,
// rectangles, ellipses, arcs, pies, texts and, between them, line and fill
// changes.
std::vector<uint8_t> GenerateWpgDrawing(int64_t n);

// About `orders` PIF drawing orders in segments: lines, boxes, areas, arcs
// and strings in turn, over a 2000-unit square.
std::vector<uint8_t> GeneratePif(int64_t orders);

// A Micrografx drawing of at least `bytes` bytes: blocks of a group, a
// rectangle, an ellipse, a line, a 2,000-point open polygon and a banded
// bitmap.
std::vector<uint8_t> GeneratedDrawing(size_t bytes);

// The input of the format (wmf, met, pif, hpgl, eps, wpg, drw, pict) and
// kind, of at least `bytes` bytes; nothing for a format not listed.
std::optional<std::vector<uint8_t>> GenerateInput(std::string_view format, InputKind kind, uint64_t bytes);

}  // namespace kvr::bench

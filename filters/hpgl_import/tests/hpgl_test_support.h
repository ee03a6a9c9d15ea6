// Parsing HP-GL text into the plotter's object list, for the reader's tests.
#pragma once

#include <string>
#include <vector>

#include "kvr/hpgl_import/plotter_state.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::hpgl::testing {

struct Parsed {
    FilterStatus status = STATUS_OK;
    std::vector<const shapes2::ShapeObject*> objects;  // into gPlotter's list
};

// Resets the plotter, parses text (from a scratch file) and lists the objects.
Parsed Parse(const std::string& text);

// The folder of the kept plot files.
std::string PlotFolder();
// The kept plot files (.plt, .hpgl, .hgl), sorted.
std::vector<std::string> PlotFiles();

}  // namespace kvr::hpgl::testing

// The builders every drawing command ends in: each appends one ShapeObject
// to the plotter's list (or continues the last polyline) with the current
// pen and, for figures with an interior, the current fill.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/hpgl_import/plotter_state.h"

namespace kvr::hpgl {

// How a figure is filled and outlined: the plotter's fill and line type, or
// hollow and solid for the edge commands, without changing the state.
struct FigureStyle {
    bool hollow = false;
    bool solidLine = false;
};

// A pen-down run of at least two points (its start first); it continues the
// last object when that is a polyline of the same pen ending at the run's
// start. Takes the points.
void AddPolylinePoints(std::vector<Point16> points);
// A closed polygon: always an object of its own, so that a fill never takes
// in a line drawn before it.
void AddPolygonObject(std::vector<Point16> points, FigureStyle style = {});
// The corners in any order.
void AddRectangleObject(Box16 corners, FigureStyle style = {});
void AddEllipseObject(Box16 corners, FigureStyle style = {});
// The arc of the ellipse inscribed in the corners, counter-clockwise from
// start to end; a Pie is the slice of that arc.
void AddArcObject(Box16 corners, Point16 start, Point16 end, FigureStyle style = {});
void AddPieObject(Box16 corners, Point16 start, Point16 end, FigureStyle style = {});
// A label of the text at (x, y), the current character cell above it.
void AddLabelObject(const std::string& text, int16_t x, int16_t y);

// Gives the last object the current pen when it is a closed figure; false
// when there is none.
bool RestyleLastClosedFigure();

}  // namespace kvr::hpgl

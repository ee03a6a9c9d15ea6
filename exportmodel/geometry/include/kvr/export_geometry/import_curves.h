// The import writer's curve and arc routines, for the export model's
// geometry.
#pragma once

#include "kvr/drawmodel/arcs.h"
#include "kvr/drawmodel/curves.h"
#include "kvr/drawmodel/quadrant_walk.h"
#include "kvr/metafile/numeric.h"

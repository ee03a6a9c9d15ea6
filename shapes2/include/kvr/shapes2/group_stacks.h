// The open paths and composites of a walk: two stacks that the using
// writer's path and composite writers push and the walker pops, and that
// the transforms read (HasOffAxisRotation, the Transform family).
//
// Both stacks grow as levels are pushed: nesting has no fixed bound.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/shapes2/shape_object.h"

namespace kvr::shapes2 {

// One open level: the Composite or path object (its rotation, centre and
// origin) and its scale factors. PathEntry and CompositeEntry are the same.
struct GroupLevel {
    uint16_t flag = 0;  // for the using writer; cleared on push
    ShapeObject* object = nullptr;
    float xScale = 1.0f;
    float yScale = 1.0f;
};
using PathEntry = GroupLevel;
using CompositeEntry = GroupLevel;

// gPathDepth and gCompDepth index the top level of their stack, -1 when it
// is empty.
extern std::vector<PathEntry> gPath;
extern int32_t gPathDepth;
extern std::vector<CompositeEntry> gComp;
extern int32_t gCompDepth;

// The object whose points collect the rings of the closed path being
// written (AppendPathPoints): the outermost open Closed_path, set when it is
// pushed and cleared when it is popped; null outside closed paths.
extern ShapeObject* gClosedPathObject;

// Empties both stacks and clears gClosedPathObject.
void ResetGroupStacks();

// Open a level for a path (17, 20, 27, 28) or a Composite with the object's
// own scale (ObjectScale).
void PushPathLevel(ShapeObject& path);
void PushCompositeLevel(ShapeObject& composite);
// Close the top level; nothing when the stack is empty.
void PopPathLevel();
void PopCompositeLevel();

// The top level of a stack; its depth must be 0 or more.
PathEntry& TopPathLevel();
CompositeEntry& TopCompositeLevel();

}  // namespace kvr::shapes2

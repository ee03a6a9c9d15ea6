// The path and composite stacks of a walk.
#include "kvr/shapes2/group_stacks.h"

namespace kvr::shapes2 {

// Popped entries stay in the vectors, so the depth, not the size, tells which levels are open: it
// indexes the innermost one, and -1 means none.
std::vector<PathEntry> gPath;
int32_t gPathDepth = -1;
std::vector<CompositeEntry> gComp;
int32_t gCompDepth = -1;
ShapeObject* gClosedPathObject = nullptr;

void ResetGroupStacks() {
    gPath.clear();
    gComp.clear();
    gPathDepth = gCompDepth = -1;
    gClosedPathObject = nullptr;
}

namespace {

void PushLevel(std::vector<GroupLevel>& stack, int32_t& depth, ShapeObject& object) {
    const ObjectScaleFactors scale = ObjectScale(object);
    ++depth;
    // Growth may move the entries, so a reference from TopPathLevel or TopCompositeLevel must not
    // be kept across a push.
    if (stack.size() <= static_cast<size_t>(depth)) stack.resize(static_cast<size_t>(depth) + 1);
    stack[static_cast<size_t>(depth)] = GroupLevel{0, &object, scale.x, scale.y};
}

}  // namespace

void PushPathLevel(ShapeObject& path) {
    PushLevel(gPath, gPathDepth, path);
    if (path.kind == KIND_CLOSED_PATH && !gClosedPathObject) gClosedPathObject = &path;
}

void PushCompositeLevel(ShapeObject& composite) { PushLevel(gComp, gCompDepth, composite); }

void PopPathLevel() {
    if (gPathDepth < 0) return;
    // An enclosing closed path is not put back, so once a nested collecting path ends, none is
    // set.
    if (gPath[static_cast<size_t>(gPathDepth)].object == gClosedPathObject) gClosedPathObject = nullptr;
    --gPathDepth;
}

void PopCompositeLevel() {
    if (gCompDepth >= 0) --gCompDepth;
}

// Needs an open level: a depth of -1 would become a huge index.
PathEntry& TopPathLevel() { return gPath[static_cast<size_t>(gPathDepth)]; }
CompositeEntry& TopCompositeLevel() { return gComp[static_cast<size_t>(gCompDepth)]; }

}  // namespace kvr::shapes2

// Walking an export model's nodes and looking up their attributes.
#include "kvr/export_geometry/node_walk.h"

#include "kvr/exportmodel/fixed_point.h"

namespace kvr {

// Puts the cursor on the first page and sets pageIndex to the page after it. A null or empty model
// leaves page null, and the first NextExportObject then reports the end. The cursor points into
// the model, so its page and node lists must not be resized during a walk.
void ExportNodeCursor::Start(ExportModel* m) {
    model = m;
    pageIndex = 1;
    page = m && !m->pages.empty() ? &m->pages.front() : nullptr;
    nodeIndex = 0;
    kind = 0;
}

ExportNode* ExportNodeCursor::node() const {
    return page && nodeIndex < page->nodes.size() ? &page->nodes[nodeIndex] : nullptr;
}

// Does not step past the current node: the caller raises nodeIndex between calls, or gets the same
// node again. The loop passes over empty pages.
FilterStatus NextExportObject(ExportNodeCursor& cursor) {
    while (!cursor.node()) {
        if (!cursor.model || cursor.pageIndex >= cursor.model->pages.size()) return SIGNAL_END_OF_OBJECTS;
        cursor.page = &cursor.model->pages[cursor.pageIndex];
        ++cursor.pageIndex;
        cursor.nodeIndex = 0;
    }
    cursor.kind = static_cast<uint16_t>(cursor.node()->kind);
    // An unknown kind is reported with the cursor still on that node, so kind can be read after
    // STATUS_LIMIT.
    return cursor.kind >= EXPORT_KIND_COUNT ? STATUS_LIMIT : STATUS_OK;
}

namespace {

uint32_t CountNodes(const std::vector<ExportNode>& nodes) {
    uint32_t count = 0;
    // Groups nest: an explicit stack keeps deep nesting off the call stack.
    std::vector<const std::vector<ExportNode>*> lists{&nodes};
    while (!lists.empty()) {
        const std::vector<ExportNode>* list = lists.back();
        lists.pop_back();
        // A group counts as one node besides its members: a page with a line and a group of three
        // gives 2 + 3 = 5.
        count += static_cast<uint32_t>(list->size());
        for (const ExportNode& node : *list) {
            if (const auto* group = std::get_if<GroupData>(&node.data)) lists.push_back(&group->members);
        }
    }
    return count;
}

}  // namespace

uint32_t CountAllExportNodes(const ExportModel& model) {
    uint32_t count = 0;
    for (const ExportPage& page : model.pages) count += CountNodes(page.nodes);
    return count;
}

const AttributeEntry* AttributeLookup::FindObjectAttribute(const ExportNode& node, AttributeType type) const {
    if (!page_) return nullptr;
    // While a group node is set, its attributes replace the node's own, with no second search in
    // the node. The first entry of the wanted type wins.
    const ExportNode& owner = groupNode_ ? *groupNode_ : node;
    for (uint16_t index : owner.attributes) {
        if (index >= page_->attributeTable.size()) continue;
        const AttributeEntry& entry = page_->attributeTable[index];
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

bool CoordFormatReadable(const ExportNode& node) {
    return (node.flags & 0xFF) <= static_cast<uint16_t>(CoordFormat::FIXED_COORD);
}

std::optional<NodeRotation> FindNodeRotation(const AttributeLookup& attributes, const ExportNode& node) {
    const auto* rotation = attributes.Find<RotationAttribute>(node, AttributeType::ROTATION);
    if (!rotation) return std::nullopt;
    const int16_t angle = RoundFixed16(rotation->angle.integer, rotation->angle.fraction);
    // The division reverses the sign and truncates toward zero: 905 gives -90, and 5 gives 0.
    return NodeRotation{static_cast<int16_t>(angle / -10),
                        Point16{CoordToShort(rotation->centerX), CoordToShort(rotation->centerY)}};
}

}  // namespace kvr

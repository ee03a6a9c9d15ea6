// Walking an export model's nodes and looking up their attributes: the two
// services every writer of the export model uses (the DXF and the Ami Pro
// drawing writers among them).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kvr/exportmodel/export_model.h"
#include "kvrfilter.h"

namespace kvr {

// A writer's place in the model: the page being written (pageIndex counts
// from 1) and the node within its top-level list. The writer advances the
// node itself once the node is written.
struct ExportNodeCursor {
    ExportModel* model = nullptr;
    uint16_t pageIndex = 0;
    ExportPage* page = nullptr;
    size_t nodeIndex = 0;
    uint16_t kind = 0;  // the ExportKind of the current node, as NextExportObject found it

    // Places the cursor on the first node of the model's first page.
    void Start(ExportModel* m);
    ExportNode* node() const;
    void Advance() { ++nodeIndex; }
};

// Moves an exhausted cursor on to the next page's first node (empty pages
// are passed over) and takes the current node's kind: 0 when a node is
// current, SIGNAL_END_OF_OBJECTS when none is left, STATUS_LIMIT for a kind
// of 9 or more.
FilterStatus NextExportObject(ExportNodeCursor& cursor);

// Every node of the model, group members at every level included, counted
// in 32 bits (a drawing may hold more than 65,535).
uint32_t CountAllExportNodes(const ExportModel& model);

// Attribute lookups for the nodes of one page. While a group node is
// declared (a path group being written), its attributes stand for those of
// the members.
class AttributeLookup {
public:
    explicit AttributeLookup(const ExportPage* page = nullptr) : page_(page) {}
    void SetPage(const ExportPage* page) { page_ = page; }
    const ExportPage* page() const { return page_; }
    void SetGroupNode(const ExportNode* group) { groupNode_ = group; }
    const ExportNode* groupNode() const { return groupNode_; }

    // The first row of the type that the node (or the declared group) names;
    // null when there is none. Indexes beyond the page's table name nothing.
    const AttributeEntry* FindObjectAttribute(const ExportNode& node, AttributeType type) const;

    // The row's record when the row exists and holds one of type T.
    template <typename T>
    const T* Find(const ExportNode& node, AttributeType type) const {
        const AttributeEntry* entry = FindObjectAttribute(node, type);
        return entry ? std::get_if<T>(&entry->data) : nullptr;
    }

private:
    const ExportPage* page_ = nullptr;
    const ExportNode* groupNode_ = nullptr;
};

}  // namespace kvr

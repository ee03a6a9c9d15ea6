// Walking an export model's nodes and looking up their attributes: the two
// services every writer of the export model uses (the DXF and the Ami Pro
// drawing writers among them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "kvr/exportmodel/export_model.h"
#include "kvr/frame/progress.h"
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

// A row of a writer's kind table: the writer of the nodes of one kind. A row
// with a null writer ends the table.
template <typename Writer>
struct KindWriterRow {
    const char* name;  // never written to a file
    uint8_t kind;
    Writer writer;
};
constexpr uint8_t KIND_TABLE_END = 100;  // the end row's kind

// The first row whose kind is the low byte of kind, up to the end row; -1
// when there is none.
template <typename Writer, size_t N>
int FindKindRow(const KindWriterRow<Writer> (&table)[N], uint16_t kind) {
    for (size_t row = 0; row < N && table[row].writer; ++row) {
        if (table[row].kind == static_cast<uint8_t>(kind)) return static_cast<int>(row);
    }
    return -1;
}

// Every node of the model, group members at every level included, counted
// in 32 bits (a drawing may hold more than 65,535).
uint32_t CountAllExportNodes(const ExportModel& model);

class AttributeLookup;

// The object loop of a writer: every top-level node of every page in turn
// goes to write (a FilterStatus (ExportNode&)), with the lookups set to its
// page and, after each, progress reported as the top-level nodes done of
// total. 0 once the last node is written, else the first nonzero status of
// the walk, the writer or the host.
template <typename Write>
FilterStatus WalkExportObjects(ExportNodeCursor& cursor, AttributeLookup& attributes, ProgressStep& progress,
                               const FilterOptions* options, uint32_t total, Write&& write);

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

template <typename Write>
FilterStatus WalkExportObjects(ExportNodeCursor& cursor, AttributeLookup& attributes, ProgressStep& progress,
                               const FilterOptions* options, uint32_t total, Write&& write) {
    uint32_t done = 0;
    FilterStatus status = STATUS_OK;
    while ((status = NextExportObject(cursor)) == STATUS_OK) {
        attributes.SetPage(cursor.page);
        if ((status = write(*cursor.node()))) return status;
        cursor.Advance();
        ++done;
        // A nonzero answer of the host stops the conversion.
        if ((status = ReportProgress(progress, options, done, total))) return status;
    }
    return status == SIGNAL_END_OF_OBJECTS ? STATUS_OK : status;
}

// The node's kind data of type T, null when the node holds another kind's.
template <typename T>
const T* KindData(const ExportNode& node) {
    return std::get_if<T>(&node.data);
}

// Whether the node's coordinate format (low byte of its flags) is one of the
// four; writers read the coordinates of any other format as 0.
bool CoordFormatReadable(const ExportNode& node);

// The node's rotation attribute as the rotation operations take it: the
// angle in tenths of a degree divided by -10 (truncated), the centre rounded
// away from zero.
struct NodeRotation {
    int16_t angle;
    Point16 centre;
};
std::optional<NodeRotation> FindNodeRotation(const AttributeLookup& attributes, const ExportNode& node);

}  // namespace kvr

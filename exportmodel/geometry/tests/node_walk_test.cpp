/*
 * Checks the traversal of an export model and the search for a node's attributes, on models built
 * by hand. The cursor goes through top-level nodes page by page, the counter also descends into
 * groups, and the lookup resolves a node's row indexes against one page's table. The lookup
 * carries state: a group node set on it affects later searches until it is cleared.
 */
#include "kvr/export_geometry/node_walk.h"

#include <gtest/gtest.h>

namespace kvr {
namespace {

// The kind data stays std::monostate; a test that needs group members assigns them itself.
ExportNode Node(ExportKind kind, std::vector<uint16_t> attributes = {}) {
    ExportNode node;
    node.kind = kind;
    node.attributes = std::move(attributes);
    return node;
}

std::vector<ExportNode> Nodes(std::initializer_list<ExportKind> kinds) {
    std::vector<ExportNode> nodes;
    for (ExportKind kind : kinds) nodes.push_back(Node(kind));
    return nodes;
}

TEST(NodeWalkTest, WalksPagesInOrderAndPassesEmptyPages) {
    ExportModel model;
    model.pages.resize(3);
    model.pages[0].nodes = Nodes({ExportKind::LINE, ExportKind::TEXT});
    model.pages[2].nodes = Nodes({ExportKind::ARC});
    ExportNodeCursor cursor;
    cursor.Start(&model);
    std::vector<uint16_t> kinds;
    // NextExportObject finds the node and sets the kind, and the caller steps past it with
    // Advance. Page 1 has no nodes, so the third call goes on to page 2.
    while (NextExportObject(cursor) == STATUS_OK) {
        kinds.push_back(cursor.kind);
        cursor.Advance();
    }
    EXPECT_EQ(kinds, (std::vector<uint16_t>{4, 3, 0}));
    EXPECT_EQ(NextExportObject(cursor), SIGNAL_END_OF_OBJECTS);
    // One past the last page, where a further call reports the end again.
    EXPECT_EQ(cursor.pageIndex, 3);
}

TEST(NodeWalkTest, EmptyModelEndsAndUnknownKindIsALimit) {
    ExportModel empty;
    ExportNodeCursor cursor;
    cursor.Start(&empty);
    EXPECT_EQ(NextExportObject(cursor), SIGNAL_END_OF_OBJECTS);
    ExportModel model;
    model.pages.resize(1);
    // 9 equals EXPORT_KIND_COUNT, the first value that is no kind.
    model.pages[0].nodes = Nodes({static_cast<ExportKind>(9)});
    cursor.Start(&model);
    EXPECT_EQ(NextExportObject(cursor), STATUS_LIMIT);
}

TEST(NodeWalkTest, CountsMembersAtEveryLevelBeyondSixteenBits) {
    ExportModel model;
    model.pages.resize(1);
    GroupData inner;
    inner.members = Nodes({ExportKind::LINE, ExportKind::LINE});
    ExportNode innerNode = Node(ExportKind::GROUP);
    innerNode.data = std::move(inner);
    GroupData outer;
    outer.members.push_back(std::move(innerNode));
    ExportNode outerNode = Node(ExportKind::GROUP);
    outerNode.data = std::move(outer);
    model.pages[0].nodes.push_back(std::move(outerNode));
    // A group counts itself as well as its members: outer, inner and two lines.
    EXPECT_EQ(CountAllExportNodes(model), 4u);
    // The first node is still the outer group, so 69999 added nodes and its 4 make 70003; a 16-bit
    // count would wrap to 4467.
    model.pages[0].nodes.resize(70000);
    EXPECT_EQ(CountAllExportNodes(model), 70003u);
}

TEST(NodeWalkTest, AttributeLookupByIndexAndThroughAGroup) {
    ExportPage page;
    page.attributeTable.resize(4);
    page.attributeTable[2].type = AttributeType::PEN;
    page.attributeTable[2].data = PenAttribute{1, 0xFF, {}, {}};
    page.attributeTable[3].type = AttributeType::PEN;
    page.attributeTable[3].data = PenAttribute{2, 0xFF00, {}, {}};
    AttributeLookup lookup(&page);
    // Row 0 has another type and is passed over, so the search reaches row 2 before row 3.
    const ExportNode member = Node(ExportKind::LINE, {0, 999, 2, 3});  // 999 names no row
    const ExportNode group = Node(ExportKind::GROUP, {3});
    ASSERT_NE(lookup.Find<PenAttribute>(member, AttributeType::PEN), nullptr);
    EXPECT_EQ(lookup.Find<PenAttribute>(member, AttributeType::PEN)->style, 1);  // the first row of the type
    EXPECT_EQ(lookup.FindObjectAttribute(member, AttributeType::FONT), nullptr);
    // The group's pen in row 3 now takes precedence over the member's own row 2.
    lookup.SetGroupNode(&group);
    EXPECT_EQ(lookup.Find<PenAttribute>(member, AttributeType::PEN)->style, 2);
    lookup.SetGroupNode(nullptr);
    EXPECT_EQ(lookup.Find<PenAttribute>(member, AttributeType::PEN)->style, 1);
}

}  // namespace
}  // namespace kvr

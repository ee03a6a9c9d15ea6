/*
 * Checks the attribute table, the object count and the ownership of temporary files in an export
 * model. The table cases start from NewExportPage, which leaves two fixed rows on the page, and
 * add to them through AttributeChains, so the first row a test adds has index 2. ATTRIBUTE_NONE
 * stands both for the end of a chain and for a refused record. The remaining cases count nodes
 * through nested groups and follow a bitmap's file until its model is freed.
 */
#include "kvr/exportmodel/export_model.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "kvr/platform/temp_file.h"
#include "kvr/testing/fixtures.h"

namespace kvr {
namespace {

PenAttribute Pen(uint16_t width) { return PenAttribute{0, 0x0000FF, Fixed16FromWord(width), Fixed16FromWord(width)}; }

TEST(ExportModel, EqualAttributesShareOneRowAndTypesChainInOrder) {
    ExportModel model;
    AttributeChains chains;
    ExportPage& page = NewExportPage(model, chains);
    ASSERT_EQ(page.attributeTable.size(), 2u);
    EXPECT_EQ(page.attributeTable[0].type, AttributeType::FIXED_ROW_0);
    EXPECT_EQ(page.attributeTable[1].type, AttributeType::FIXED_ROW_1);

    // Traced through: pen 1 takes row 2 and is found there again, the colour takes row 3, pen 3
    // takes row 4. The pen chain therefore runs 2, 4, ATTRIBUTE_NONE and steps over the colour,
    // which begins a chain of its own.
    uint16_t first = chains.FindOrAdd(page.attributeTable, AttributeType::PEN, Pen(1));
    uint16_t again = chains.FindOrAdd(page.attributeTable, AttributeType::PEN, Pen(1));
    uint16_t color = chains.FindOrAdd(page.attributeTable, AttributeType::TEXT_COLOR, ColorFromColorRef(0x123456));
    uint16_t wider = chains.FindOrAdd(page.attributeTable, AttributeType::PEN, Pen(3));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(again, first);
    EXPECT_EQ(color, 3);
    EXPECT_EQ(wider, 4);
    EXPECT_EQ(chains.head(AttributeType::PEN), first);
    EXPECT_EQ(page.attributeTable[first].nextOfType, wider);
    EXPECT_EQ(page.attributeTable[wider].nextOfType, ATTRIBUTE_NONE);
    EXPECT_EQ(page.attributeTable[color].nextOfType, ATTRIBUTE_NONE);

    // Fixed rows, and records that own a block, are never looked up.
    EXPECT_EQ(chains.FindOrAdd(page.attributeTable, AttributeType::FIXED_ROW_1, {}), 1);
    uint16_t spacing1 = chains.FindOrAdd(page.attributeTable, AttributeType::CHAR_SPACING, CharSpacingAttribute{{2}});
    uint16_t spacing2 = chains.FindOrAdd(page.attributeTable, AttributeType::CHAR_SPACING, CharSpacingAttribute{{2}});
    EXPECT_NE(spacing1, spacing2);
    // A record of the wrong kind for its type is refused.
    EXPECT_EQ(chains.FindOrAdd(page.attributeTable, AttributeType::PEN, ColorAttribute{}), ATTRIBUTE_NONE);
    // An unusable type number gets the same answer as a mismatched record, so a caller has one
    // value to test for.
    EXPECT_EQ(chains.FindOrAdd(page.attributeTable, static_cast<AttributeType>(18), ColorAttribute{}), ATTRIBUTE_NONE);
}

TEST(ExportModel, TheTableStopsAtTheLastIndex) {
    ExportModel model;
    AttributeChains chains;
    ExportPage& page = NewExportPage(model, chains);
    // Character spacing suits this loop because equal records still get a row each; equal pens
    // would keep returning row 2. The last index handed out is ATTRIBUTE_NONE - 1, since the
    // marker itself can't name a row.
    for (uint32_t i = 2; i < ATTRIBUTE_NONE; ++i) {
        ASSERT_EQ(chains.FindOrAdd(page.attributeTable, AttributeType::CHAR_SPACING, CharSpacingAttribute{}), i);
    }
    EXPECT_EQ(chains.FindOrAdd(page.attributeTable, AttributeType::CHAR_SPACING, CharSpacingAttribute{}),
              ATTRIBUTE_NONE);
}

TEST(ExportModel, CountsGroupMembersAtEveryLevel) {
    // A null model, a model without pages and a page without nodes all count as zero.
    EXPECT_EQ(CountExportObjects(nullptr), 0);
    ExportModel model;
    EXPECT_EQ(CountExportObjects(&model), 0);
    AttributeChains chains;
    ExportPage& page = NewExportPage(model, chains);
    EXPECT_EQ(CountExportObjects(&model), 0);

    // Built from the inside out, because each group is moved into its parent and is not to be used
    // afterwards. A group counts as an object itself, in addition to its members.
    GroupData inner;
    inner.members.resize(2);
    GroupData outer;
    outer.members.emplace_back();
    outer.members.push_back(ExportNode{ExportKind::GROUP, 0, std::move(inner), {}});
    page.nodes.push_back(ExportNode{ExportKind::GROUP, 0, std::move(outer), {}});
    page.nodes.emplace_back();
    // Top level 2, the outer group's 2 members, the inner group's 2.
    EXPECT_EQ(CountExportObjects(&model), 6);
}

TEST(ExportModel, ReleasingTheModelRemovesItsTemporaryBitmapFiles) {
    testing::ScratchDir dir;
    platform::TempFile file = platform::CreateTempFile(dir.path().c_str(), "KVR");
    ASSERT_GE(file.fd, 0);
    ::close(file.fd);
    // Without this check the final one would also pass if the file had never been there.
    ASSERT_TRUE(std::filesystem::exists(file.path));

    // Allocated with new because FreeExportModel takes the pointer over; both the model and the
    // page reference are dead after that call.
    auto* model = new ExportModel;
    AttributeChains chains;
    ExportPage& page = NewExportPage(*model, chains);
    BitmapData spooled;
    spooled.storage = BITMAP_IN_TEMP_FILE;
    // From here the bitmap owns the file on disk, while the test keeps the path in order to look
    // for it later.
    spooled.tempFile = platform::OwnedTempFile(file.path);
    BitmapData inMemory;
    inMemory.storage = BITMAP_IN_MEMORY;
    inMemory.fileImage.assign(100, 1);
    page.nodes.push_back(ExportNode{ExportKind::BITMAP, EXPORT_UNITS_1440, std::move(spooled), {}});
    page.nodes.push_back(ExportNode{ExportKind::BITMAP, EXPORT_UNITS_1440, std::move(inMemory), {}});
    // Nodes move as the list grows; the file stays owned by exactly one.
    for (int i = 0; i < 100; ++i) page.nodes.emplace_back();
    EXPECT_TRUE(std::filesystem::exists(file.path));

    FreeExportModel(model);
    EXPECT_FALSE(std::filesystem::exists(file.path));
    FreeExportModel(nullptr);
}

}  // namespace
}  // namespace kvr

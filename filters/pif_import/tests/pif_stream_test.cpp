// The framing of PIF order streams: top-level orders, segments and their
// bodies, the end of the stream, and the framing's refusals.
#include <gtest/gtest.h>

#include <vector>

#include "pif_test_support.h"

using namespace kvr;
using namespace kvr::testing;

namespace {

// A line order at the top level, for streams that must draw something.
GocaOrders TopLine() {
    GocaOrders orders = PifOrders();
    orders.Line({{0, 0}, {10, 10}});
    return orders;
}

}  // namespace

TEST(PifStream, StreamsThatDrawNothingAreRefused) {
    EXPECT_EQ(LoadPifBytes({}).status, STATUS_BAD_FORMAT);
    EXPECT_EQ(LoadPifBytes({0x00}).status, STATUS_BAD_FORMAT);
    EXPECT_EQ(LoadPifBytes({0x20, 0xC1, 4, 0, 0, 0, 0}).status, STATUS_BAD_FORMAT);  // ends at once
    PifLoad comment = LoadPifBytes({0x01, 2, 'h', 'i', 0x3E, 0x3F});
    EXPECT_EQ(comment.status, STATUS_BAD_FORMAT);
}

// Objects that all lie on one point draw nothing: such a stream is refused
// as well, while a line along an axis draws.
TEST(PifStream, StreamsWhoseObjectsLieOnOnePointAreRefused) {
    struct Case {
        const char* name;
        GocaOrders orders;
        FilterStatus status;
    };
    std::vector<Case> cases;
    cases.push_back({"a line of no length", PifOrders(), STATUS_BAD_FORMAT});
    cases.back().orders.Line({{5, 5}, {5, 5}});
    cases.push_back({"two boxes of no size", PifOrders(), STATUS_BAD_FORMAT});
    cases.back().orders.Box(0, {7, 7}, {7, 7}).Box(0x40, {7, 7}, {7, 7});
    cases.push_back({"a horizontal line", PifOrders(), STATUS_OK});
    cases.back().orders.Line({{0, 5}, {10, 5}});
    cases.push_back({"a vertical line", PifOrders(), STATUS_OK});
    cases.back().orders.Line({{5, 0}, {5, 10}});
    for (const Case& c : cases) {
        EXPECT_EQ(LoadPifTopLevel(c.orders).status, c.status) << c.name;
        EXPECT_EQ(LoadPifSegment(c.orders).status, c.status) << c.name;
    }
}

// A segment's body frames its orders: one whose length runs past the body
// breaks the stream, though the file holds the bytes after it.
TEST(PifStream, AnOrderPastItsSegmentIsRefused) {
    GocaOrders body = TopLine();
    body.Raw({0xC1, 12, 0, 0, 0, 0});
    PifBuilder stream;
    stream.Segment(body).Orders(TopLine()).EndOfFile();
    EXPECT_EQ(LoadPifBytes(stream.bytes()).status, STATUS_BAD_FORMAT);
}

TEST(PifStream, TopLevelOrdersDrawAndTheEndOrdersStopTheStream) {
    PifLoad lines = LoadPifTopLevel(TopLine().Line({{5, 5}, {6, 6}}));
    ASSERT_EQ(lines.status, STATUS_OK);
    EXPECT_EQ(lines.Objects().size(), 2u);
    for (uint8_t end : {0x20, 0xFF}) {
        GocaOrders orders = TopLine();
        orders.Raw({end}).Line({{5, 5}, {6, 6}});
        PifLoad stopped = LoadPifTopLevel(orders);
        ASSERT_EQ(stopped.status, STATUS_OK) << int{end};
        EXPECT_EQ(stopped.Objects().size(), 1u) << int{end};
    }
}

// Only End Area may have no data; Set Line End is a long order here.
TEST(PifStream, LengthZeroIsRefusedButForEndArea) {
    GocaOrders endArea = TopLine();
    endArea.Raw({0x60, 0x00});
    EXPECT_EQ(LoadPifTopLevel(endArea).status, STATUS_OK);
    GocaOrders comment = TopLine();
    comment.Raw({0x01, 0x00});
    EXPECT_EQ(LoadPifTopLevel(comment).status, STATUS_BAD_FORMAT);
    GocaOrders lineEnd = TopLine();
    lineEnd.Raw({0x1A, 0x01, 0xC1}).Line({{1, 1}, {2, 2}});  // 0xC1 is the order's data
    PifLoad read = LoadPifTopLevel(lineEnd);
    ASSERT_EQ(read.status, STATUS_OK);
    EXPECT_EQ(read.Objects().size(), 2u);
}

// A long order takes the bytes it has: its handler cannot read the next
// order's as its own.
TEST(PifStream, ATopLevelOrderReadsOnlyItsOwnBytes) {
    GocaOrders shortLine = PifOrders();
    shortLine.Raw({0xC1, 3, 0, 0, 0}).Line({{1, 1}, {2, 2}});
    PifLoad result = LoadPifTopLevel(shortLine);
    ASSERT_EQ(result.status, STATUS_OK);
    ASSERT_EQ(result.Objects().size(), 1u);  // three bytes hold no whole point
    EXPECT_EQ(result.Objects()[0]->points[0], (PointF{1, 1}));
    GocaOrders shortBox = PifOrders();
    shortBox.Raw({0xC0, 4, 0x40, 0, 0, 1}).Line({{1, 1}, {2, 2}});
    EXPECT_EQ(LoadPifTopLevel(shortBox).status, STATUS_BAD_FORMAT);
}

TEST(PifStream, TheLastByteIsInterpretedOrEndsTheStream) {
    // A one-byte order at the end is interpreted.
    GocaOrders pop = TopLine();
    pop.Raw({0x3F});
    EXPECT_EQ(LoadPifTopLevel(pop).status, STATUS_OK);
    // An order whose operands the file lacks ends the stream as its end does.
    for (uint8_t code : {0x0A, 0xC1, 0xFE}) {
        GocaOrders cut = TopLine();
        cut.Raw({code});
        PifLoad result = LoadPifTopLevel(cut);
        EXPECT_EQ(result.status, STATUS_OK) << int{code};
        EXPECT_EQ(result.Objects().size(), 1u) << int{code};
    }
}

TEST(PifStream, LengthsPastTheEndAndUnknownCodesAreRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> tail;
    } cases[] = {
        {"long order past the end", {0xC1, 8, 0, 0, 0, 0}},
        {"unknown top-level code", {0x0E, 0x00}},
        {"0xFE at the top level", {0xFE, 2, 0xB0, 0}},
        {"Begin Segment too short for its body length", {0x70, 5, 0, 0, 0, 1, 0}},
        {"PSC of an unknown kind", {0x02, 1, 6}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = TopLine().bytes();
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        PifLoad result = LoadPifBytes(bytes);
        EXPECT_EQ(result.status, STATUS_BAD_FORMAT) << c.name;
        EXPECT_EQ(result.model->pages[0].firstObject, nullptr) << c.name;
    }
}

TEST(PifStream, ASegmentBodyIsInterpretedAtTheEndOfTheFileAndBeforeMore) {
    GocaOrders body = PifOrders();
    body.Line({{0, 0}, {10, 10}});
    PifLoad last = LoadPifBytes(PifBuilder().Segment(body).bytes());  // no End Of File after it
    ASSERT_EQ(last.status, STATUS_OK);
    EXPECT_EQ(last.Objects().size(), 1u);
    PifLoad two = LoadPifBytes(PifBuilder().Segment(body).Segment(body).Orders(TopLine()).EndOfFile().bytes());
    ASSERT_EQ(two.status, STATUS_OK);
    EXPECT_EQ(two.Objects().size(), 3u);
    PifLoad empty = LoadPifBytes(PifBuilder().Segment(PifOrders()).Orders(TopLine()).bytes());
    ASSERT_EQ(empty.status, STATUS_OK);
    EXPECT_EQ(empty.Objects().size(), 1u);
}

// A body cut short by the end of the file is interpreted as far as it goes.
TEST(PifStream, ABodyTheFileHoldsInPartIsReadAsFarAsItGoes) {
    GocaOrders body = PifOrders();
    body.Line({{0, 0}, {10, 10}}).Line({{20, 20}, {30, 30}});
    const std::vector<uint8_t> whole = PifBuilder().Segment(body).bytes();
    PifLoad first = LoadPifBytes({whole.begin(), whole.end() - 10});  // the second line is gone
    ASSERT_EQ(first.status, STATUS_OK);
    EXPECT_EQ(first.Objects().size(), 1u);
    // The second line keeps its length but loses its last point.
    EXPECT_EQ(LoadPifBytes({whole.begin(), whole.end() - 3}).status, STATUS_BAD_FORMAT);
}

// Inside a body the codes are one byte, and the end orders do not stop it.
TEST(PifStream, InsideABodyEndOrdersPassAnd0xFEIsUnknown) {
    GocaOrders passes = PifOrders();
    passes.Raw({0x20, 0xFF, 0x71, 0x00}).Line({{0, 0}, {1, 1}});
    PifLoad result = LoadPifSegment(passes);
    ASSERT_EQ(result.status, STATUS_OK);
    EXPECT_EQ(result.Objects().size(), 1u);
    GocaOrders extended = PifOrders();
    extended.Line({{0, 0}, {1, 1}}).Raw({0xFE, 0xB0, 0, 1, 0});
    EXPECT_EQ(LoadPifSegment(extended).status, STATUS_BAD_FORMAT);
}

// A NOP inside a body does not count towards its length: the body takes one
// more byte from the file for each, so the orders after it start in place.
TEST(PifStream, NopsInABodyExtendItByOneByteEach) {
    GocaOrders body = PifOrders();
    body.Nop().Nop().Line({{0, 0}, {10, 10}});
    std::vector<uint8_t> bytes = PifBuilder().Segment(body).bytes();
    bytes[1 + 1 + 6] = 0;  // the announced length leaves the NOPs out
    bytes[1 + 1 + 7] = static_cast<uint8_t>(body.bytes().size() - 2);
    GocaOrders after = PifOrders();
    after.Line({{5, 5}, {6, 6}});
    std::vector<uint8_t> all = bytes;
    all.insert(all.end(), after.bytes().begin(), after.bytes().end());
    PifLoad result = LoadPifBytes(all);
    ASSERT_EQ(result.status, STATUS_OK);
    ASSERT_EQ(result.Objects().size(), 2u);
    EXPECT_EQ(result.Objects()[1]->points[0], (PointF{5, 5}));
    // A NOP whose byte the file no longer has is a truncated body.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_EQ(LoadPifBytes(cut).status, STATUS_TRUNCATED);
}

TEST(PifStream, ManyNopsInOneBodyCostLittle) {
    // Each NOP lengthens the body by a byte; the body grows without moving
    // the bytes already read, so a long run of them converts quickly.
    GocaOrders body = PifOrders();
    body.Line({{0, 0}, {10, 10}});
    std::vector<uint8_t> bytes = PifBuilder().Segment(body).bytes();
    bytes.insert(bytes.end() - static_cast<std::ptrdiff_t>(body.bytes().size()), 200000, 0x00);
    PifLoad result = LoadPifBytes(bytes);
    ASSERT_EQ(result.status, STATUS_OK);
    EXPECT_EQ(result.Objects().size(), 1u);
}

// Segment characteristic 100 makes a NOP end the body; Call Segment draws
// nothing and, followed by a 0, ends the body too.
TEST(PifStream, SegmentCharacteristic100AndCallSegmentEndTheBody) {
    GocaOrders characteristic = PifOrders();
    characteristic.Line({{0, 0}, {1, 1}}).SegChar(100).Nop().Line({{5, 5}, {6, 6}}).Raw({0x0E});
    PifLoad skipped = LoadPifSegment(characteristic);
    ASSERT_EQ(skipped.status, STATUS_OK);
    EXPECT_EQ(skipped.Objects().size(), 1u);
    GocaOrders call = PifOrders();
    call.Line({{0, 0}, {1, 1}}).Raw({0x07, 2, 0, 1}).Line({{2, 2}, {3, 3}}).Raw({0x07, 1, 9, 0, 0x0E});
    PifLoad called = LoadPifSegment(call);
    ASSERT_EQ(called.status, STATUS_OK);
    EXPECT_EQ(called.Objects().size(), 2u);
}

// SetPatRefPoint and BeginPath are passed over by their length, which must
// lie inside the body.
TEST(PifStream, SkippedOrdersMustFitTheirBody) {
    for (uint8_t code : {0xA0, 0xD0, 0xD3, 0xD6, 0xD7}) {
        GocaOrders fits = PifOrders();
        fits.Long(code, {1, 2, 3, 4}).Line({{0, 0}, {1, 1}});
        PifLoad passed = LoadPifSegment(fits);
        ASSERT_EQ(passed.status, STATUS_OK) << int{code};
        EXPECT_EQ(passed.Objects().size(), 1u) << int{code};
        GocaOrders past = PifOrders();
        past.Line({{0, 0}, {1, 1}}).Raw({code, 9, 1, 2});
        EXPECT_EQ(LoadPifSegment(past).status, STATUS_BAD_FORMAT) << int{code};
    }
}

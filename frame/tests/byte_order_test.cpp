// Fields in both byte orders: each getter reads what its putter wrote, and
// the two orders are each other's reverse.
#include <gtest/gtest.h>

#include <cstdint>

#include "kvr/frame/byte_order.h"

namespace kvr {
namespace {

TEST(ByteOrder, ReadsAndWritesBothOrders) {
    const uint8_t bytes[4] = {0x12, 0x34, 0x56, 0xF8};
    EXPECT_EQ(GetU16(bytes), 0x3412);
    EXPECT_EQ(GetBE16(bytes), 0x1234);
    EXPECT_EQ(GetU32(bytes), 0xF8563412u);
    EXPECT_EQ(GetBE32(bytes), 0x123456F8u);

    uint8_t out[4] = {};
    PutBE16(out, 0xABCD);
    EXPECT_EQ(out[0], 0xAB);
    EXPECT_EQ(out[1], 0xCD);
    PutBE32(out, 0xDEADBEEFu);
    EXPECT_EQ(GetBE32(out), 0xDEADBEEFu);
    EXPECT_EQ(GetU32(out), 0xEFBEADDEu);
    PutU32(out, 0xDEADBEEFu);
    EXPECT_EQ(GetBE32(out), 0xEFBEADDEu);
}

}  // namespace
}  // namespace kvr

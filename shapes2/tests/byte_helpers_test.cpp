// PackBits and the DIB row flip.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "kvr/shapes2/dib_rows.h"
#include "kvr/shapes2/packbits.h"

namespace kvr::shapes2 {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(PackBits, PacksTheReferenceVectors) {
    struct Case {
        Bytes source;
        Bytes packed;
    } cases[] = {
        {{0x41, 0x41, 0x42}, {0x02, 0x41, 0x41, 0x42}},
        {{0x41, 0x41, 0x42, 0x42}, {0xFF, 0x41, 0xFF, 0x42}},
        {{0x41, 0x41, 0x41, 0x42}, {0xFE, 0x41, 0x00, 0x42}},
        {{0x41, 0x42, 0x42, 0x42, 0x43}, {0x00, 0x41, 0xFE, 0x42, 0x00, 0x43}},
        {{0x41, 0x42, 0x41, 0x41}, {0x03, 0x41, 0x42, 0x41, 0x41}},
        {{0x41, 0x41, 0x42, 0x42, 0x41}, {0x04, 0x41, 0x41, 0x42, 0x42, 0x41}},
        {{0x41}, {0x00, 0x41}},
        {{0x41, 0x41}, {0xFF, 0x41}},
        {Bytes(127, 0x41), {0x82, 0x41}},
        {Bytes(200, 0x41), {0x82, 0x41, 0xB8, 0x41}},  // chunks of 127 and 73
        {{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PackBits(c.source), c.packed) << c.source.size() << " bytes";
        Bytes unpacked(c.source.size());
        EXPECT_EQ(UnpackBits(c.packed, unpacked), c.source.empty() ? 0 : c.packed.size());
        EXPECT_EQ(unpacked, c.source);
    }
}

TEST(PackBits, RefusesADestinationBelowTheWorstCase) {
    const Bytes source{1, 2, 3, 4};
    Bytes small(PackBitsBound(source.size()) - 1, 0xEE);
    EXPECT_EQ(PackBits(source, small), 0u);
    EXPECT_EQ(small, Bytes(small.size(), 0xEE));
}

TEST(PackBits, RoundTripsRowsOfEveryShape) {
    std::mt19937 random(7);
    for (size_t length : {1u, 2u, 3u, 126u, 127u, 128u, 254u, 255u, 1000u}) {
        for (int alphabet : {1, 2, 3, 256}) {
            Bytes row(length);
            for (uint8_t& b : row) b = static_cast<uint8_t>(random() % alphabet);
            const Bytes packed = PackBits(row);
            ASSERT_LE(packed.size(), PackBitsBound(length));
            Bytes unpacked(length);
            EXPECT_EQ(UnpackBits(packed, unpacked), packed.size());
            EXPECT_EQ(unpacked, row) << length << " " << alphabet;
        }
    }
}

TEST(UnpackBits, StopsAtTheDestinationOrTheEndOfTheSource) {
    const Bytes packed{0xFE, 0x41, 0x00, 0x42};
    struct Case {
        size_t destination;
        Bytes source;
        size_t consumed;
        Bytes written;
    } cases[] = {
        {4, packed, 4, {0x41, 0x41, 0x41, 0x42}},
        {3, packed, 2, {0x41, 0x41, 0x41}},        // the literal packet is not read
        {2, packed, 0, {0x00, 0x00}},              // the repeat packet would make 3 bytes
        {2, {0x80, 0xFF, 0x43}, 3, {0x43, 0x43}},  // a -128 flag is a packet of its own
        // The source ends before the destination is full: a flag byte, a
        // repeat's value byte or a literal's bytes are missing.
        {5, packed, 0, {0x41, 0x41, 0x41, 0x42, 0x00}},
        {2, {0xFF}, 0, {0x00, 0x00}},
        {3, {0x02, 0x41}, 0, {0x00, 0x00, 0x00}},
        {1, {}, 0, {0x00}},
        {0, packed, 0, {}},
    };
    for (const Case& c : cases) {
        Bytes out(c.destination, 0);
        EXPECT_EQ(UnpackBits(c.source, out), c.consumed) << c.destination << " " << c.source.size();
        EXPECT_EQ(out, c.written) << c.destination << " " << c.source.size();
    }
}

TEST(FlipDibRows, ReversesTheRowOrder) {
    Bytes rows{1, 1, 2, 2, 3, 3};
    EXPECT_EQ(FlipDibRows(rows, 3, 2), STATUS_OK);
    EXPECT_EQ(rows, (Bytes{3, 3, 2, 2, 1, 1}));
    for (size_t count : {0u, 1u}) {
        Bytes one{9, 8};
        EXPECT_EQ(FlipDibRows(one, count, 2), STATUS_OK);
        EXPECT_EQ(one, (Bytes{9, 8}));
    }
    // Rows that do not fit in the block are refused and left alone.
    EXPECT_EQ(FlipDibRows(rows, 4, 2), STATUS_BAD_FORMAT);
    EXPECT_EQ(rows, (Bytes{3, 3, 2, 2, 1, 1}));
}

TEST(FlipDibRows, RowsWithoutBytesCostNothingWhateverTheirCount) {
    // A header of 0 bits per pixel gives rows of no bytes; its height comes
    // from the file and must not set the work done.
    Bytes rows{1, 2};
    EXPECT_EQ(FlipDibRows(rows, SIZE_MAX, 0), STATUS_OK);
    EXPECT_EQ(rows, (Bytes{1, 2}));
}

TEST(FlipDibRows, ExchangesRowsBeyondTheFirst64KB) {
    constexpr size_t kRowBytes = 1000, kRows = 150;  // 150,000 bytes
    Bytes rows(kRowBytes * kRows);
    for (size_t r = 0; r < kRows; ++r) std::fill_n(rows.begin() + r * kRowBytes, kRowBytes, static_cast<uint8_t>(r));
    ASSERT_EQ(FlipDibRows(rows, kRows, kRowBytes), STATUS_OK);
    for (size_t r = 0; r < kRows; ++r) {
        EXPECT_EQ(rows[r * kRowBytes], kRows - 1 - r);
        EXPECT_EQ(rows[r * kRowBytes + kRowBytes - 1], kRows - 1 - r);
    }
}

}  // namespace
}  // namespace kvr::shapes2

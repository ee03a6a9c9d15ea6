// Framing and run-length coding: the stored forms of the format's examples,
// decoding of damaged bodies, and the coder's rules over random bodies.
#include <gtest/gtest.h>

#include <random>

#include "kvr/drw/record_codec.h"

namespace kvr::drw {
namespace {

using Bytes = std::vector<uint8_t>;

// Starts from an empty vector, so the result holds the coded body alone, with no record head.
Bytes Encoded(const Bytes& body) {
    Bytes out;
    EncodeRunLength(body, out);
    return out;
}

// length is the size of the decoded body, not of the stored bytes. The input's position is lost on
// return, so tests that check how much was consumed call DecodeRunLength themselves.
FilterStatus Decoded(const Bytes& stored, uint16_t length, Bytes& body) {
    RecordInput input(stored);
    return DecodeRunLength(input, body, length);
}

TEST(DrwFraming, LengthsBelow255TakeOneByteAndTheRestThree) {
    struct Case {
        uint16_t length;
        Bytes head;
    };
    // 255 already needs the long form because a first byte of FF announces it. The length then
    // follows low byte first: 300 is 0x012C, stored as FF 2C 01, and the type byte comes last.
    for (const Case& c : {Case{0, {0x00, 0x07}}, Case{254, {0xFE, 0x07}}, Case{255, {0xFF, 0xFF, 0x00, 0x07}},
                          Case{300, {0xFF, 0x2C, 0x01, 0x07}}, Case{65535, {0xFF, 0xFF, 0xFF, 0x07}}}) {
        Bytes out;
        AppendRecordHead(out, RecordType::Symbol, c.length);
        EXPECT_EQ(out, c.head) << c.length;
        RecordInput input(out);
        RecordHead head;
        ASSERT_EQ(ReadRecordHead(input, head), STATUS_OK);
        EXPECT_EQ(head.length, c.length);
        EXPECT_EQ(head.type, 7);
    }
}

TEST(DrwFraming, AWholeRecordCarriesItsDecodedLength) {
    Bytes out;
    AppendRecord(out, RecordType::Symbol, Bytes(83, 0));
    EXPECT_EQ(out, (Bytes{83, 7, 0xFF, 83, 0}));
    out.clear();
    // A run's count is a single byte, so 300 equal bytes split into runs of 255 and 45 (0x2D),
    // while the head still gives 300.
    AppendRecord(out, RecordType::Band, Bytes(300, 0x41));
    EXPECT_EQ(out, (Bytes{0xFF, 0x2C, 0x01, 32, 0xFF, 0xFF, 0x41, 0xFF, 0x2D, 0x41}));
}

TEST(DrwFraming, AHeadCutShortIsAReadFailure) {
    // The cuts fall before the length, before the type, inside the long length and after it.
    for (const Bytes& stored : {Bytes{}, Bytes{0x05}, Bytes{0xFF, 0x2C}, Bytes{0xFF, 0x2C, 0x01}}) {
        RecordInput input(stored);
        RecordHead head;
        EXPECT_EQ(ReadRecordHead(input, head), STATUS_READ) << stored.size();
    }
}

TEST(DrwRunLength, StoredFormsOfTheExamples) {
    struct Case {
        Bytes body;
        Bytes stored;
    };
    // A lone FF must be stored as a run, since a bare one would start a run. Plain bytes become a
    // run only from three equal ones on.
    const Case cases[] = {
        {{0x41, 0x42, 0xFF, 0xCC, 0xCC, 0xCC, 0xCC}, {0x41, 0x42, 0xFF, 0x01, 0xFF, 0xFF, 0x04, 0xCC}},
        {{0xFF}, {0xFF, 0x01, 0xFF}},
        {{0x10, 0xFF}, {0x10, 0xFF, 0x01, 0xFF}},
        {{0xFF, 0xFF}, {0xFF, 0x02, 0xFF}},
        {Bytes(7, 0x41), {0xFF, 0x07, 0x41}},
        {Bytes(300, 0x41), {0xFF, 0xFF, 0x41, 0xFF, 0x2D, 0x41}},
        {{0x41, 0x41}, {0x41, 0x41}},
        {{0x41, 0x41, 0x41}, {0xFF, 0x03, 0x41}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encoded(c.body), c.stored) << c.body.size();
        Bytes body;
        ASSERT_EQ(Decoded(c.stored, static_cast<uint16_t>(c.body.size()), body), STATUS_OK);
        EXPECT_EQ(body, c.body);
    }
}

TEST(DrwRunLength, ARunOfCountZeroStandsForNothing) {
    // The empty run still takes its value byte 0x99, so decoding goes on at 0x42 and all five
    // bytes are consumed.
    const Bytes stored = {0x41, 0xFF, 0x00, 0x99, 0x42};
    Bytes body;
    RecordInput input(stored);
    ASSERT_EQ(DecodeRunLength(input, body, 2), STATUS_OK);
    EXPECT_EQ(body, (Bytes{0x41, 0x42}));
    EXPECT_EQ(input.position(), 5u);
}

TEST(DrwRunLength, ARunPastTheLengthIsCutAndTheBodyDamaged) {
    Bytes body;
    // After 0x41 there is room for three bytes, so the run of nine yields only three.
    const Bytes stored = {0x41, 0xFF, 0x09, 0x42, 0x43};
    RecordInput input(stored);
    EXPECT_EQ(DecodeRunLength(input, body, 4), STATUS_BAD_FORMAT);
    EXPECT_EQ(body, (Bytes{0x41, 0x42, 0x42, 0x42}));
    EXPECT_EQ(input.position(), 4u);  // the byte after the run is not taken
}

TEST(DrwRunLength, ABodyCutShortIsAReadFailure) {
    for (const Bytes& stored : {Bytes{0x41}, Bytes{0x41, 0xFF}, Bytes{0x41, 0xFF, 0x03}}) {
        Bytes body;
        EXPECT_EQ(Decoded(stored, 5, body), STATUS_READ) << stored.size();
    }
}

// Bodies of few distinct values, so that runs of every length occur, FF
// among them.
TEST(DrwRunLength, RandomBodiesComeBackWithRunsWithinTheRules) {
    // The fixed seed gives the same bodies on every run, so a failing round can be repeated.
    std::mt19937 random(26);
    for (int round = 0; round < 400; ++round) {
        Bytes body(random() % 2000);
        const uint8_t values[] = {0x00, 0x41, 0xFF, static_cast<uint8_t>(random())};
        for (size_t i = 0; i < body.size();) {
            // Odd rounds draw stretches of 1 to 4, around the threshold of three; even rounds
            // reach 600, past the largest count.
            const size_t run = std::min<size_t>(body.size() - i, 1 + random() % (round % 2 ? 4 : 600));
            std::fill_n(body.begin() + i, run, values[random() % 4]);
            i += run;
        }
        const Bytes stored = Encoded(body);
        for (size_t i = 0; i < stored.size(); ++i) {
            if (stored[i] != kEscape) continue;
            ASSERT_LE(i + 2, stored.size() - 1) << "a run cut short";
            const uint8_t count = stored[i + 1];
            ASSERT_GE(count, 1);
            // Runs of FF may be as short as one. For other values, a remainder of one or two after
            // a run of 255 must be plain bytes.
            if (stored[i + 2] != kEscape) {
                ASSERT_GE(count, 3) << "a short run of a plain byte coded as a run";
            }
            i += 2;  // a value byte of FF is no escape
        }
        Bytes decoded;
        ASSERT_EQ(Decoded(stored, static_cast<uint16_t>(body.size()), decoded), STATUS_OK);
        ASSERT_EQ(decoded, body);
    }
}

}  // namespace
}  // namespace kvr::drw

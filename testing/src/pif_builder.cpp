/*
 * Builds small PIF pictures in memory for tests. Drawing orders are collected in a GocaOrders,
 * wrapped in a segment whose header states their length, and closed by an end-of-file order. The
 * builder only appends to its bytes, so the order of the calls is the order in the file.
 */
#include "kvr/testing/pif_builder.h"

#include <stdexcept>

namespace kvr::testing {

namespace {

constexpr uint8_t kBeginSegment = 0x70;
constexpr uint8_t kEndOfFile = 0x20;

// Encodes the common tail of both partial arc orders, 10 bytes: a word and two double words. It
// writes through the same GocaOrders as the points, so both follow its settings.
std::vector<uint8_t> PartialArcAngles(const GocaOrders& orders, uint16_t multiplier, uint32_t start, uint32_t sweep) {
    std::vector<uint8_t> operand;
    orders.PutWord(operand, multiplier);
    orders.PutDword(operand, start);
    orders.PutDword(operand, sweep);
    return operand;
}

}  // namespace

// Segment headers come from here too, so orders for a PIF should start from this function to match
// them in byte order.
GocaOrders PifOrders() { return GocaOrders(2, 2, OperandOrder::BigEndian); }

GocaOrders& PifPartialArc(GocaOrders& orders, MetPoint start, MetPoint centre, uint16_t multiplierHundredths,
                          uint32_t startAngle, uint32_t sweepAngle) {
    std::vector<uint8_t> operand = orders.Coordinates({start, centre});
    std::vector<uint8_t> angles = PartialArcAngles(orders, multiplierHundredths, startAngle, sweepAngle);
    operand.insert(operand.end(), angles.begin(), angles.end());
    return orders.Long(0xE3, operand);
}

// Has no start point in its operand, since the arc begins at the current position. Its code
// differs from the 0xE3 of the form with a start point in the 0x40 bit alone.
GocaOrders& PifPartialArcAtCP(GocaOrders& orders, MetPoint centre, uint16_t multiplierHundredths, uint32_t startAngle,
                              uint32_t sweepAngle) {
    std::vector<uint8_t> operand = orders.Coordinates({centre});
    std::vector<uint8_t> angles = PartialArcAngles(orders, multiplierHundredths, startAngle, sweepAngle);
    operand.insert(operand.end(), angles.begin(), angles.end());
    return orders.Long(0xA3, operand);
}

PifBuilder& PifBuilder::Orders(const GocaOrders& orders) {
    bytes_.insert(bytes_.end(), orders.bytes().begin(), orders.bytes().end());
    return *this;
}

PifBuilder& PifBuilder::Raw(std::initializer_list<uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

PifBuilder& PifBuilder::Segment(const GocaOrders& body, uint16_t flags) {
    const size_t length = body.bytes().size();
    // The header has 16 bits for the length. The check comes before anything is appended, so a
    // throw leaves the builder unchanged.
    if (length > 0xFFFF) throw std::length_error("segment body above 65535 bytes");
    const uint8_t high = static_cast<uint8_t>(length >> 8), low = static_cast<uint8_t>(length);
    GocaOrders begin = PifOrders();
    begin.Long(kBeginSegment,
               {0, 0, 0, 1, static_cast<uint8_t>(flags >> 8), static_cast<uint8_t>(flags), high, low, 0, 0, 0, 0});
    Orders(begin);
    return Orders(body);
}

PifBuilder& PifBuilder::EndOfFile() { return Raw({kEndOfFile}); }

// Uses a fresh builder, so the picture holds this one segment and its end and nothing else.
std::vector<uint8_t> PifBuilder::Picture(const GocaOrders& orders) {
    PifBuilder pif;
    pif.Segment(orders).EndOfFile();
    return pif.bytes_;
}

}  // namespace kvr::testing

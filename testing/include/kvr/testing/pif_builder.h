// Assembles Picture Interchange Format streams for tests from readable
// calls. A PIF stream is GOCA drawing orders without structured fields: at
// its top level orders one by one and Begin Segment orders, each followed
// by a body of orders of the length it announces. The orders come from
// GocaOrders made by PifOrders(), which encodes them as in an OS/2 metafile
// but with big-endian operands, 2-byte coordinates and 2-byte multipliers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "kvr/testing/met_builder.h"

namespace kvr::testing {

// Orders with the operands of a PIF stream.
GocaOrders PifOrders();

// The partial arcs of a PIF stream, whose operands differ from an OS/2
// metafile's: the multiplier in hundredths, the start and sweep angles in
// ten-thousandths of a degree (unsigned 32 bits).
GocaOrders& PifPartialArc(GocaOrders& orders, MetPoint start, MetPoint centre, uint16_t multiplierHundredths,
                          uint32_t startAngle, uint32_t sweepAngle);
GocaOrders& PifPartialArcAtCP(GocaOrders& orders, MetPoint centre, uint16_t multiplierHundredths, uint32_t startAngle,
                              uint32_t sweepAngle);

class PifBuilder {
public:
    // Top-level orders as they stand.
    PifBuilder& Orders(const GocaOrders& orders);
    PifBuilder& Raw(std::initializer_list<uint8_t> bytes);
    // A Begin Segment order (name, flags word, the body's length, the
    // predecessor's name), then the body.
    PifBuilder& Segment(const GocaOrders& body, uint16_t flags = 0);
    // The End Of File order, which ends a stream.
    PifBuilder& EndOfFile();

    // One segment holding the orders, then End Of File.
    static std::vector<uint8_t> Picture(const GocaOrders& orders);

    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace kvr::testing

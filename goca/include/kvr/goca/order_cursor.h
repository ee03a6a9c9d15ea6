// The read position inside the order bytes of one field. Every read is
// checked against the end of the field: a read past it yields zeros and
// marks the cursor overrun, which the interpreter turns into a format error
// once the order's handler returns, so no handler can read beyond its data.
// Operands are little-endian, as in an OS/2 metafile, unless the format
// that carries the orders sets them big-endian (PIF).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kvr/frame/byte_order.h"

namespace kvr {

class OrderCursor {
public:
    void Reset(const uint8_t* begin, const uint8_t* end) {
        position_ = begin;
        end_ = end;
        overrun_ = false;
    }

    void SetBigEndian(bool bigEndian) { bigEndian_ = bigEndian; }
    bool BigEndian() const { return bigEndian_; }

    size_t Left() const { return static_cast<size_t>(end_ - position_); }
    const uint8_t* Position() const { return position_; }
    bool Overrun() const { return overrun_; }

    // Moves to a position inside the field (an order's end).
    void MoveTo(const uint8_t* position) { position_ = position; }
    // Ends the field: the orders after the cursor are not interpreted.
    void SkipRest() { position_ = end_; }

    bool Skip(size_t count) {
        if (count > Left()) return Fail();
        position_ += count;
        return true;
    }

    uint8_t Byte() {
        if (Left() < 1) return Fail(), 0;
        return *position_++;
    }

    int8_t SignedByte() { return static_cast<int8_t>(Byte()); }

    // Operands of orders, in the operand byte order.
    uint16_t Word() {
        if (Left() < 2) return Fail(), 0;
        const uint16_t value = bigEndian_ ? GetBE16(position_) : GetU16(position_);
        position_ += 2;
        return value;
    }

    uint32_t Dword() {
        if (Left() < 4) return Fail(), 0;
        const uint32_t value = bigEndian_ ? GetBE32(position_) : GetU32(position_);
        position_ += 4;
        return value;
    }

    // Lengths of extended orders are big-endian.
    uint16_t BigEndianWord() {
        if (Left() < 2) return Fail(), 0;
        const uint16_t value = GetBE16(position_);
        position_ += 2;
        return value;
    }

    // A coordinate of size bytes: 2 (sign-extended) or 4.
    int32_t Coordinate(uint8_t size) {
        if (size == 2) return static_cast<int16_t>(Word());
        return static_cast<int32_t>(Dword());
    }

private:
    bool Fail() {
        overrun_ = true;
        position_ = end_;
        return false;
    }

    const uint8_t* position_ = nullptr;
    const uint8_t* end_ = nullptr;
    bool overrun_ = false;
    bool bigEndian_ = false;
};

}  // namespace kvr

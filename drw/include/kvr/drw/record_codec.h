// Record framing and the run-length coding of record bodies, both ways.
//
// A record is its length (one byte for 0..254; FF and a 16-bit word for 255
// and above), its type byte and its body. The body is stored run-length
// coded and the length counts the decoded bytes: a stored byte other than
// FF stands for itself, FF count value for count copies of value.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kvr/drw/record_format.h"
#include "kvr/drw/record_input.h"
#include "kvrfilter.h"

namespace kvr::drw {

constexpr uint8_t kEscape = 0xFF;
// Runs the coder writes are at most this long: the count is one byte.
constexpr uint16_t kLongestRun = 255;

struct RecordHead {
    uint16_t length = 0;  // decoded body bytes
    uint8_t type = 0;
};

// 0, or STATUS_READ when the data ends inside the head.
FilterStatus ReadRecordHead(RecordInput& input, RecordHead& head);

// Decodes a body of length bytes into destination, which has room for
// length bytes. 0; STATUS_READ when the data ends inside the body;
// STATUS_BAD_FORMAT for a damaged body whose run would pass length (the run
// is cut at length, so nothing is written past the room given).
FilterStatus DecodeRunLength(RecordInput& input, uint8_t* destination, uint16_t length);
// The same into bytes, resized to length.
FilterStatus DecodeRunLength(RecordInput& input, std::vector<uint8_t>& bytes, uint16_t length);

// Appends the coded form of bytes: runs of 3 to 255 equal bytes, and every
// run of FF, as FF count value; other runs of one or two bytes as they are.
void EncodeRunLength(std::span<const uint8_t> bytes, std::vector<uint8_t>& out);

// Appends a record's length and type.
void AppendRecordHead(std::vector<uint8_t>& out, RecordType type, uint16_t length);
// Appends a whole record: head and coded body (at most 65535 bytes).
void AppendRecord(std::vector<uint8_t>& out, RecordType type, std::span<const uint8_t> body);

}  // namespace kvr::drw

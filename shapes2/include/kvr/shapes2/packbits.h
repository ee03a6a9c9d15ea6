// PackBits, the run-length scheme of packed PICT bitmap rows.
//
// A packet is a signed flag byte n and its data: n from 0 to 127 is followed
// by n + 1 literal bytes; n from -1 to -127 by one byte that stands for
// 1 - n copies of itself; n = -128 is a packet of its own that produces
// nothing. The encoder packs its source in chunks of at most 127 bytes,
// packets never spanning two chunks, and never writes -128.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kvr::shapes2 {

constexpr size_t kPackBitsChunk = 127;

// The lengths of the maximal runs of equal bytes of a chunk of 1 to 127
// bytes, in order, into runs; the number of runs.
size_t CountByteRuns(std::span<const uint8_t> chunk, uint8_t (&runs)[kPackBitsChunk]);

// The most bytes PackBits writes for length source bytes: the bytes and one
// flag byte for each 127 of them or part of them.
constexpr size_t PackBitsBound(size_t length) { return length + (length + kPackBitsChunk - 1) / kPackBitsChunk; }

// Packs one chunk of 1 to 127 bytes at destination, which holds at least
// PackBitsBound(chunk.size()) bytes; the number of bytes written, 0 for a
// chunk outside 1 to 127 bytes.
size_t PackBitsRow(std::span<const uint8_t> chunk, uint8_t* destination);

// Packs source chunk by chunk into destination; the number of bytes
// written, 0 for an empty source or a destination smaller than
// PackBitsBound(source.size()) (nothing written then).
size_t PackBits(std::span<const uint8_t> source, std::span<uint8_t> destination);
std::vector<uint8_t> PackBits(std::span<const uint8_t> source);

// Unpacks exactly destination.size() bytes; the number of source bytes the
// packets took. 0 when a packet would produce more than the destination
// holds, or when the source ends before the destination is full; the
// packets decoded before stay in the destination. No byte beyond the source
// is read. unit 2 unpacks the 16-bit pixels of PICT's packType 3: every
// count and repeated item is a 2-byte unit.
size_t UnpackBits(std::span<const uint8_t> source, std::span<uint8_t> destination, size_t unit = 1);

}  // namespace kvr::shapes2

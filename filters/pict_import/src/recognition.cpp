#include "kvr/pict_import/recognition.h"

#include <array>

#include "kvr/frame/byte_order.h"
#include "kvr/pict/pict_format.h"
#include "kvr/pict_import/pict_reader.h"

namespace kvr::pict_import {

namespace {

constexpr uint32_t kSampleSize = 1024;
constexpr uint32_t kProbeSize = 128;
constexpr uint32_t kLeastFileSize = 20;  // of the first 32 bytes

int16_t BigEndianS16(const uint8_t* at) { return static_cast<int16_t>(GetBE16(at)); }

// The picture header and version opcode at p hold, in the bytes read.
bool PictureAt(const uint8_t* sample, uint32_t n, uint32_t p) {
    const uint8_t* at = sample + p;
    const uint32_t version = p + pict::kPictureHeaderSize;
    if (version + 4 <= n && at[10] == 0x00 && at[11] == pict::OP_VERSION && at[12] == 0x02 && at[13] == 0xFF)
        return true;
    if (version + 2 > n || at[10] != pict::OP_VERSION || at[11] != pict::kVersion1Byte) return false;
    const int16_t top = BigEndianS16(at + 2), left = BigEndianS16(at + 4);
    const int16_t bottom = BigEndianS16(at + 6), right = BigEndianS16(at + 8);
    return left < right && top < bottom;
}

// A picture without the 512-byte header, as resources, clipboards and
// other documents hold one: its version opcode at offset 10, for version 2
// followed by the header opcode, and a frame that is not empty. Stricter
// than PictureAt, since nothing stands before it to vouch for it.
bool HeaderlessPictureAt(const uint8_t* sample, uint32_t n) {
    if (n < pict::kPictureHeaderSize + 6) return false;
    const uint8_t* version = sample + pict::kPictureHeaderSize;
    const bool v1 = version[0] == pict::OP_VERSION && version[1] == pict::kVersion1Byte;
    const bool v2 = version[0] == 0x00 && version[1] == pict::OP_VERSION && version[2] == 0x02 && version[3] == 0xFF &&
                    version[4] == (pict::OP_HEADER_OP >> 8) && version[5] == (pict::OP_HEADER_OP & 0xFF);
    if (!v1 && !v2) return false;
    const int16_t top = BigEndianS16(sample + 2), left = BigEndianS16(sample + 4);
    const int16_t bottom = BigEndianS16(sample + 6), right = BigEndianS16(sample + 8);
    return left < right && top < bottom;
}

// The reader's probe of 128 bytes: from index 10 over zero bytes to a
// Version opcode (11 01, or 00 11).
bool ProbeMatches(const uint8_t* bytes, uint32_t n) {
    uint32_t i = 10;
    while (i < n && bytes[i] == 0) ++i;
    if (i >= n) return false;
    return (bytes[i] == pict::OP_VERSION && i + 1 < n && bytes[i + 1] == pict::kVersion1Byte) ||
           (bytes[i - 1] == 0 && bytes[i] == pict::OP_VERSION);
}

}  // namespace

bool FindPicture(PagedFile* stream, bool noMacHeader, uint32_t& pictureStart) {
    if (!stream || SeekPaged(stream, 0, 0) != 0) return false;
    std::array<uint8_t, kSampleSize> sample{};
    const int64_t got = ReadPagedBytes(stream, sample.data(), kSampleSize);
    if (got <= 0) return false;
    const uint32_t n = static_cast<uint32_t>(got);
    const uint32_t base = noMacHeader ? 0 : pict::kMacHeaderSize;
    for (uint32_t p : {base, base + pict::kMacBinaryPrefixSize}) {
        if (PictureAt(sample.data(), n, p)) {
            pictureStart = p;
            return true;
        }
    }
    // No picture behind the header: the picture may start the file.
    if (!noMacHeader && HeaderlessPictureAt(sample.data(), n)) {
        pictureStart = 0;
        return true;
    }
    return false;
}

int16_t IsPictFile(PagedFile* stream, bool noMacHeader) {
    uint32_t start = 0;
    return FindPicture(stream, noMacHeader, start) ? 1 : 0;
}

int16_t IsPictFileNamed(const char* name) {
    if (!name || !name[0]) return 0;
    PagedFile* stream = OpenPagedFile(name, "rb");
    if (!stream) return 0;
    std::array<uint8_t, 32> head{};
    const int64_t got = ReadPagedBytes(stream, head.data(), head.size());
    const int16_t result = got >= kLeastFileSize ? IsPictFile(stream, false) : 0;
    ClosePagedFile(stream);
    return result;
}

FilterStatus ReadPictHeader(bool noMacHeader, uint32_t pictureStart) {
    if (noMacHeader || pictureStart < pict::kMacHeaderSize) {
        if (SeekPaged(gInputStream, static_cast<int32_t>(pictureStart), 0) != 0) return STATUS_READ;
    } else {
        std::array<uint8_t, pict::kMacHeaderSize> header{};
        if (!ReadBytes(header.data(), pict::kMacHeaderSize)) return STATUS_READ;
        // The picture follows the header, or a MacBinary prefix and the header.
        bool found = false;
        for (uint32_t place = 0; place < 2 && !found; ++place) {
            std::array<uint8_t, kProbeSize> probe{};
            const int64_t got = ReadPagedBytes(gInputStream, probe.data(), kProbeSize);
            if (got <= 0) return STATUS_READ;
            if (ProbeMatches(probe.data(), static_cast<uint32_t>(got))) {
                if (SeekPaged(gInputStream, -static_cast<int32_t>(got), 1) != 0) return STATUS_READ;
                found = true;
            }
        }
        if (!found) return STATUS_BAD_FORMAT;
    }
    uint16_t picSize = 0;
    if (!ReadU16(picSize) || !ReadRect(gPict.picFrame)) return STATUS_READ;
    gPict.opcodeWidth = 1;
    return STATUS_OK;
}

}  // namespace kvr::pict_import

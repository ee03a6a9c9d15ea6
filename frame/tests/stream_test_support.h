// Helpers shared by the tests of the file and stream layer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kvr/frame/paged_file.h"
#include "kvr/platform/memory.h"
#include "kvr/platform/system.h"
#include "kvr/testing/fixtures.h"
#include "kvrfilter.h"

namespace kvr::streamtest {

// n bytes whose values tell their offsets: byte i is (i + seed) % 251.
inline std::vector<uint8_t> Pattern(size_t n, unsigned seed = 0) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>((i + seed) % 251);
    return bytes;
}

// A memory-file descriptor; data NULL for a new output.
inline NameDescriptor MemoryName(uint8_t* data = nullptr, uint32_t size = 0, uint16_t freeOnClose = 0) {
    NameDescriptor name{};
    name.marker = 0;
    name.form = NAME_FORM_MEMORY;
    name.u.memory.memData = data;
    name.u.memory.memSize = size;
    name.u.memory.freeOnClose = freeOnClose;
    return name;
}

inline const char* AsName(const NameDescriptor& name) { return reinterpret_cast<const char*>(&name); }

// The number of pages of a disk stream that hold a buffer.
inline size_t BufferedPages(const PagedFile& stream) {
    size_t count = 0;
    for (const PageEntry& entry : stream.pages) count += entry.buffer != nullptr;
    return count;
}

// Every test leaves the platform's testing switches and the shared line-end
// flag as it found them, and has a scratch folder.
class StreamTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::SetAllocationLimitForTesting(0);
        platform::ResetWinFlagsForTesting();
        gLineEndPending = false;
    }

    std::string File(const std::string& name) const { return scratch_.File(name); }
    std::string MakeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::string path = File(name);
        kvr::testing::WriteFileBytes(path, bytes);
        return path;
    }

private:
    kvr::testing::ScratchDir scratch_;
};

}  // namespace kvr::streamtest

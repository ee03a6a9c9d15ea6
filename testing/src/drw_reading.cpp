#include "kvr/testing/drw_reading.h"

#include <cstring>
#include <filesystem>

#include "kvr/frame/paged_file.h"

namespace kvr::testing {

DrwReadFixture::DrwReadFixture() { std::strncpy(options.auxPath, scratch_.path().c_str(), sizeof options.auxPath - 1); }

ReadResult DrwReadFixture::Read(const std::vector<uint8_t>& bytes) { return Read(bytes, options); }

ReadResult DrwReadFixture::Read(const std::vector<uint8_t>& bytes, FilterOptions& given) {
    const std::string path = scratch_.File("input.drw");
    WriteFileBytes(path, bytes);
    ReadResult result;
    PagedFile* input = OpenPagedFile(path.c_str(), "rb");
    if (!input) {
        result.status = STATUS_OPEN_INPUT;
        return result;
    }
    result.status = drw::ReadDrwRecords(input, &given, result.drawing);
    ClosePagedFile(input);
    std::filesystem::remove(path);
    return result;
}

std::vector<std::string> DrwReadFixture::TempFiles() const { return scratch_.Entries(); }

std::vector<uint8_t> Kinds(const drw::DrwSymbolList& list) {
    std::vector<uint8_t> kinds;
    for (size_t i = 0; i < list.size(); ++i) kinds.push_back(list[i]->block.kind());
    return kinds;
}

}  // namespace kvr::testing

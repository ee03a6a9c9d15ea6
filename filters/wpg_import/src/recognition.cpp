#include "recognition.h"

#include <array>
#include <cstdio>

#include "kvr/frame/recognition.h"
#include "kvr/wpg/record_walker.h"

namespace kvr::wpg {

namespace {

bool IsDrawingRecord(uint8_t type) { return (type >= WPG_LINE && type <= WPG_TEXT_ATTRIBUTES) || type == WPG_BITMAP2; }

}  // namespace

int16_t IsWpgFile(PagedFile* stream) {
    std::array<uint8_t, WPG_HEADER_SIZE> header{};
    if (!stream || SeekPaged(stream, 0, SEEK_SET) != 0) return 0;
    if (ReadPagedBytes(stream, header.data(), header.size()) != static_cast<int64_t>(header.size())) return 0;
    if (!IsWpgHeader(header)) return 0;
    WpgRecordWalker walker(stream);
    if (walker.Start() != STATUS_OK) return 0;
    WpgRecordHeader record;
    while (walker.NextHeader(record) == WpgRecordWalker::Step::RECORD) {
        // A drawing record counts by its type even when its data run past
        // the end of the file.
        if (IsDrawingRecord(record.type)) return 1;
        if (!walker.SkipData(record.length)) return 0;
    }
    return 0;
}

int16_t IsWpgFileName(const char* name) { return RecognizeFileByName(name, IsWpgFile); }

}  // namespace kvr::wpg

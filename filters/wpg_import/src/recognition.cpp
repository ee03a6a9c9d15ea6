#include "kvr/wpg_import/recognition.h"

#include <array>
#include <cstdio>

#include "kvr/frame/recognition.h"
#include "kvr/wpg/record_walker.h"

namespace kvr::wpg {

namespace {

bool IsDrawingRecord(uint8_t type) { return (type >= WPG_LINE && type <= WPG_TEXT_ATTRIBUTES) || type == WPG_BITMAP2; }

enum class WpgContent { NOT_WPG, EMPTY, DRAWS };

// The header, then the record headers up to the first drawing record; a
// file without one is empty when its records reach an End record whole.
WpgContent ScanWpg(PagedFile* stream) {
    std::array<uint8_t, WPG_HEADER_SIZE> header{};
    if (!stream || SeekPaged(stream, 0, SEEK_SET) != 0) return WpgContent::NOT_WPG;
    if (ReadPagedBytes(stream, header.data(), header.size()) != static_cast<int64_t>(header.size()))
        return WpgContent::NOT_WPG;
    if (!IsWpgHeader(header)) return WpgContent::NOT_WPG;
    WpgRecordWalker walker(stream);
    if (walker.Start() != STATUS_OK) return WpgContent::NOT_WPG;
    WpgRecordHeader record;
    bool ended = false;
    while (walker.NextHeader(record) == WpgRecordWalker::Step::RECORD) {
        // A drawing record counts by its type even when its data run past
        // the end of the file.
        if (IsDrawingRecord(record.type)) return WpgContent::DRAWS;
        ended = ended || record.type == WPG_END;
        if (!walker.SkipData(record.length)) break;
    }
    return ended ? WpgContent::EMPTY : WpgContent::NOT_WPG;
}

}  // namespace

int16_t IsWpgFile(PagedFile* stream) { return ScanWpg(stream) == WpgContent::DRAWS ? 1 : 0; }

bool IsConvertibleWpg(PagedFile* stream) { return ScanWpg(stream) != WpgContent::NOT_WPG; }

int16_t IsWpgFileName(const char* name) { return RecognizeFileByName(name, IsWpgFile); }

}  // namespace kvr::wpg

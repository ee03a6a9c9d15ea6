/*
 * Reads a WPG file strictly, record by record, so that tests can look at its structure and not
 * only at whether some reader tolerates it. WalkWpg checks the file header, then for each record
 * its header, its place in the file and its data, and collects the records in file order. The
 * first problem ends the walk with ok false and an error that gives the offset. Records read
 * before that point stay in the result, so check ok before relying on the queries.
 */
#include "kvr/testing/wpg_walker.h"

#include <span>

namespace kvr::testing {

using namespace wpg;

namespace {

// The size covers the type byte as well as the length: 254 bytes of data need a header of 2, 255
// already one of 4, 32767 still 4, and 32768 one of 6.
uint8_t ShortestHeaderSize(uint32_t length) { return length < 0xFF ? 2 : length < 0x8000 ? 4 : 6; }

// The data of the records whose layout has a count checked against them.
std::string CheckLayout(const WpgWalkRecord& record) {
    // An empty string means no problem. Types without a case pass with their data unchecked, so a
    // test that depends on their layout must decode it itself.
    const std::span<const uint8_t> data(record.data);
    switch (record.type) {
        case WPG_FILL_ATTRIBUTES: return data.size() == 2 ? "" : "fill attributes of the wrong length";
        case WPG_LINE_ATTRIBUTES: return data.size() == 4 ? "" : "line attributes of the wrong length";
        case WPG_LINE: return data.size() == 8 ? "" : "a line of the wrong length";
        case WPG_ELLIPSE: return data.size() == 16 ? "" : "an ellipse of the wrong length";
        case WPG_TEXT_ATTRIBUTES: return data.size() == 22 ? "" : "text attributes of the wrong length";
        case WPG_POLYLINE:
        case WPG_POLYGON: {
            WpgPointList list;
            // Two bytes of count, then four for each point: 3 points make 14 bytes. Decode comes
            // first because the size comparison uses the list it fills.
            if (!Decode(data, list) || data.size() != 2 + 4 * list.points.size())
                return "a point list whose count does not match its length";
            return "";
        }
        case WPG_TEXT: {
            WpgTextHead head;
            if (!Decode(data, head) || data.size() != WPG_TEXT_HEAD_SIZE + head.count)
                return "a text whose count does not match its length";
            return "";
        }
        default: return "";
    }
}

}  // namespace

// The pointers lead into records, so they hold only while this walk lives and its records are not
// changed. Do not call this on a temporary walk and keep the result.
std::vector<const WpgWalkRecord*> WpgWalk::OfType(uint8_t type) const {
    std::vector<const WpgWalkRecord*> found;
    for (const WpgWalkRecord& record : records)
        if (record.type == type) found.push_back(&record);
    return found;
}

std::vector<uint8_t> WpgWalk::DrawingTypes() const {
    std::vector<uint8_t> types;
    // Skips the Start record and the colour map that WalkWpg demands in front. The End record is
    // kept, so a file with one line gives WPG_LINE, WPG_END.
    for (size_t i = 2; i < records.size(); ++i) types.push_back(records[i].type);
    return types;
}

WpgWalk WalkWpg(const std::vector<uint8_t>& file) {
    WpgWalk walk;
    auto fail = [&](const std::string& what, size_t at) {
        walk.ok = false;
        walk.error = what + " at offset " + std::to_string(at);
        return walk;
    };
    // The size test comes first because the next check reads bytes 4 to 7, the little-endian
    // offset of the first record.
    if (file.size() < WPG_HEADER_SIZE || !IsWpgHeader(file)) return fail("no WPG header", 0);
    if (file[4] != 16 || file[5] || file[6] || file[7]) return fail("the first record is not at 16", 4);
    size_t at = WPG_HEADER_SIZE;
    bool ended = false;
    while (at < file.size()) {
        if (ended) return fail("bytes after the End record", at);
        WpgRecordHeader header;
        if (!DecodeWpgRecordHeader(std::span<const uint8_t>(file).subspan(at), header))
            return fail("a record header cut off", at);
        // A length of 10 in a 4-byte header is readable but still refused: each length has just
        // one accepted form.
        if (header.headerSize != ShortestHeaderSize(header.length))
            return fail("a length not in its shortest form", at);
        // Tested before the copy below, which would otherwise run past the end. With 30 bytes in
        // the file, a 2-byte header at 24 leaves room for 4 bytes of data.
        if (header.length > file.size() - at - header.headerSize) return fail("a record past the end of the file", at);
        WpgWalkRecord record;
        record.type = header.type;
        record.length = header.length;
        record.headerSize = header.headerSize;
        record.offset = at;
        const auto begin = file.begin() + static_cast<std::ptrdiff_t>(at + header.headerSize);
        record.data.assign(begin, begin + header.length);
        // From here on, at points to the next record, so later failures report record.offset.
        at += header.headerSize + header.length;
        // A record is stored only after all its checks, so the count so far is the index of this
        // one.
        const size_t index = walk.records.size();
        if (index == 0 && (record.type != WPG_START || !Decode(record.data, walk.start) || record.length != 6))
            return fail("the first record is not a Start record", record.offset);
        if (index == 1) {
            WpgColorMapHead head;
            // Decode must succeed before head is looked at, and the exact length keeps the 256
            // reads of three bytes below inside the data.
            if (record.type != WPG_COLOR_MAP || !Decode(record.data, head) || head.first != 0 || head.count != 256 ||
                record.length != WPG_COLOR_MAP_HEAD_SIZE + 3 * 256)
                return fail("the second record is not a colour map of 256 entries", record.offset);
            for (size_t i = 0; i < 256; ++i) {
                const uint8_t* rgb = record.data.data() + WPG_COLOR_MAP_HEAD_SIZE + 3 * i;
                walk.colors.push_back({rgb[0], rgb[1], rgb[2]});
            }
        }
        if (record.type == WPG_START && index != 0) return fail("a second Start record", record.offset);
        if (record.type == WPG_END) {
            if (record.length != 0) return fail("an End record with data", record.offset);
            ended = true;
        }
        const std::string problem = CheckLayout(record);
        if (!problem.empty()) return fail(problem, record.offset);
        walk.records.push_back(std::move(record));
    }
    // An accepted file therefore has at least three records: Start, colour map and End.
    if (!ended) return fail("no End record", file.size());
    walk.ok = true;
    return walk;
}

}  // namespace kvr::testing

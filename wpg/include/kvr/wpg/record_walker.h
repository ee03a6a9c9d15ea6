// The records of a WPG file walked from the first one after the Start record
// (offset 24), header by header, through the paged file layer. Recognition
// reads only the headers; conversion reads each record's data into one
// buffer it reuses. Nothing is allocated by the size of the file: a
// record's data are read only once the caller has checked its length.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/frame/paged_file.h"
#include "kvr/wpg/wpg_format.h"
#include "kvrfilter.h"

namespace kvr::wpg {

class WpgRecordWalker {
public:
    explicit WpgRecordWalker(PagedFile* file) : file_(file) {}

    // Measures the file and goes to offset 24: 0, or STATUS_SEEK_INPUT.
    FilterStatus Start();

    enum class Step {
        RECORD,          // header holds the next record's type and length
        END_OF_FILE,     // no byte is left
        HEADER_CUT_OFF,  // the file ends inside the record's header
    };
    // Reads the header at the position and steps behind it.
    Step NextHeader(WpgRecordHeader& header);

    // Bytes of the file behind the header just read.
    uint64_t Remaining() const { return fileLength_ - position_; }
    // Reads the record's data into data (resized to its length): 0, or
    // STATUS_READ when the file holds fewer. The caller has checked the length.
    FilterStatus ReadData(uint32_t length, std::vector<uint8_t>& data);
    // Steps over the record's data; false when they run past the end of the
    // file (the walk has then ended).
    bool SkipData(uint32_t length);

    uint64_t Position() const { return position_; }
    uint64_t FileLength() const { return fileLength_; }

private:
    PagedFile* file_;
    uint64_t fileLength_ = 0;
    uint64_t position_ = 0;
};

}  // namespace kvr::wpg

// Reading a drawing into a tree of symbols.
//
// ReadDrwRecords runs the record loop over the input: every Symbol record
// becomes a DrwSymbol, placed as a member of the open groups or at the top
// level by the member counts of the groups before it, and the data records
// after it attach their points, characters, text headers and pixels to it.
// Nothing is written anywhere but into the temporary bitmap files: the
// background colours come back in file order, for the caller to write.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kvr/drw/bitmap_file.h"
#include "kvr/drw/data_records.h"
#include "kvr/drw/symbol_block.h"
#include "kvr/frame/paged_file.h"
#include "kvr/platform/temp_file.h"
#include "kvrfilter.h"

namespace kvr::drw {

// The pixels of a Bitmap or Vbm symbol: its temporary bitmap file, removed
// with the symbol.
struct DrwBitmap {
    platform::OwnedTempFile file;
    BitmapLayout layout;
};

struct DrwSymbol {
    DrwSymbol() = default;
    explicit DrwSymbol(const SymbolBlock& head) : block(head) {}
    // Frees the members without recursion: groups may nest as deep as a
    // file has objects.
    ~DrwSymbol();
    DrwSymbol(const DrwSymbol&) = delete;
    DrwSymbol& operator=(const DrwSymbol&) = delete;

    SymbolBlock block;
    // What the data records attached; empty when none came.
    std::vector<DrwPoint> points;
    std::optional<std::string> text;         // a Label's or Text's characters, as stored
    std::unique_ptr<TextHeader> textHeader;  // with its paragraphs' texts
    std::unique_ptr<DrwBitmap> bitmap;
    // Members of a Composite or path, in file order.
    std::vector<std::unique_ptr<DrwSymbol>> members;
};

using DrwSymbolList = std::vector<std::unique_ptr<DrwSymbol>>;

// An entry of the font list: FontName and Font records add one each.
struct DrwFontEntry {
    int16_t id = -1;
    uint16_t pitchAndFamily = 48;
    std::string face;
};
// What a font id that no entry has gets: the list's end entry.
inline const DrwFontEntry kDrwFontListEnd{};
const DrwFontEntry& FindDrwFont(const std::vector<DrwFontEntry>& fonts, int16_t id);

struct DrwDrawing {
    // The page background rectangle first, then the top-level objects.
    DrwSymbolList symbols;
    std::vector<uint32_t> backgroundColours;  // of the BackGroundCol records, in file order
    std::vector<DrwFontEntry> fontList;
    std::vector<FontRecord> fontRecords;
    std::optional<uint16_t> resolution;  // drawing units per inch
    uint32_t symbolCount = 0;            // Symbol records placed

    // Frees every symbol with what it holds and removes every temporary file.
    void Release();
};

// Reads the records of input from its start into drawing, which must be
// empty. 0 once an EofFile record is read. STATUS_READ when the file ends
// inside a record or before EofFile; STATUS_BAD_FORMAT for a damaged body, a
// kind of 30 or more, a Polygon of a length that is not a multiple of 4, a
// TextPara beyond its header's paragraph count, a bitmap the format does not
// have or above kMaxImageBytes; STATUS_LIMIT when the bitmaps together pass
// kImageBudgetBytes; STATUS_OPEN_INPUT, STATUS_TEMP_WRITE or
// STATUS_SEEK_OUTPUT for a temporary file that cannot be created or written;
// STATUS_SEEK_INPUT when the input's size cannot be had; a progress
// callback's nonzero answer. On failure drawing keeps what was read, for
// the caller to release.
//
// With options, a Resolution record sets options->unitsPerInch, temporary
// files go to options->auxPath (else the system's temporary folder) and the
// position is reported through the progress callback when its value changes.
FilterStatus ReadDrwRecords(PagedFile* input, FilterOptions* options, DrwDrawing& drawing);

}  // namespace kvr::drw

/*
 * Reads the record stream of a drawing into a DrwDrawing. ReadDrwRecords sets up the shared reader
 * state, and RunRecordLoop then reads one record head after another and hands the length to the
 * handler listed for the type. Handlers decode the body into one shared buffer, so each must take
 * what it needs before the next record is decoded. A Symbol record makes a new current symbol, and
 * the point, text, palette and bitmap records after it fill that symbol. Because the state is
 * global, only one read can run at a time.
 */
#include "kvr/drw/reader.h"

#include <algorithm>
#include <array>

#include "kvr/drw/reader_state.h"
#include "kvr/drw/record_codec.h"
#include "kvr/drw/record_format.h"
#include "kvr/frame/bitmap.h"
#include "kvr/frame/byte_order.h"
#include "kvr/frame/progress.h"

namespace kvr::drw {

DrwReaderState gDrwReader;
// The image bytes that all bitmaps of one read may claim together. It is a variable so that a
// smaller limit can be set, as the bitmap tests do.
uint64_t gDrwImageBudget = kImageBudgetBytes;

namespace {

// Kept from one conversion to the next: a value equal to the last report is
// not reported again.
ProgressStep gDrwReadProgress;

using RecordHandler = FilterStatus (*)(uint16_t length);
using PayloadReader = FilterStatus (*)(DrwSymbol& symbol);

struct DrwRecordEntry {
    const char* name;
    uint16_t type;
    RecordHandler handler;
};

struct DrwKindEntry {
    const char* name;
    uint8_t kind;
    PayloadReader payload;  // none for the kinds that read nothing more
};

// The decoded body of the record being read, into the shared record buffer.
FilterStatus ReadDrwPayload(uint16_t length) { return DecodeRunLength(*gDrwReader.input, gDrwReader.body, length); }

// A word of the body; 0 past its end, where a short record holds nothing.
uint16_t BodyU16(size_t offset) {
    const std::vector<uint8_t>& body = gDrwReader.body;
    return offset + 2 <= body.size() ? GetU16(&body[offset]) : 0;
}
// All or nothing: a body with three bytes left at offset gives 0, not a partial value.
uint32_t BodyU32(size_t offset) {
    const std::vector<uint8_t>& body = gDrwReader.body;
    return offset + 4 <= body.size() ? GetU32(&body[offset]) : 0;
}

// Takes the body at its full decoded length, so zero bytes inside it stay in the text.
std::string BodyText() {
    const std::vector<uint8_t>& body = gDrwReader.body;
    return std::string(body.begin(), body.end());
}

// Valid throughout the record loop: the background rectangle is current before the first Symbol
// record, and each Symbol record puts its own symbol in its place.
DrwSymbol& Current() { return *gDrwReader.currentSymbol; }

// Palette, Bitmap and Band records reach the writer only through this test; those that follow a
// symbol of another kind are decoded and dropped.
bool CurrentIsBitmap() { return IsBitmapKind(Current().block.kind()) && gDrwReader.bitmapWriter.open(); }

// Records whose values nothing uses: the body is decoded and dropped.
FilterStatus ReadDrwIgnored(uint16_t length) { return ReadDrwPayload(length); }

// The colour goes to the last linked symbol if that is a rectangle. Before the first Symbol record
// this is the background rectangle, which starts hollow and shows only once its fill is made solid
// here.
FilterStatus ReadDrwBackGroundCol(uint16_t length) {
    if (FilterStatus status = ReadDrwPayload(length)) return status;
    const uint32_t colour = BodyU32(0);
    gDrwReader.drawing->backgroundColours.push_back(colour);
    DrwSymbol* tail = gDrwReader.linker.tail();
    if (tail && tail->block.kind() == static_cast<uint8_t>(DrwKind::Rectangle) && colour != kWhite) {
        tail->block.SetU8(symbol::kFillStyle, kSolid);
        tail->block.SetU32(symbol::kFcolor, colour);
    }
    return STATUS_OK;
}

FilterStatus ReadDrwFontName(uint16_t length) {
    if (FilterStatus status = ReadDrwPayload(length)) return status;
    std::vector<DrwFontEntry>& fonts = gDrwReader.drawing->fontList;
    const std::vector<uint8_t>& body = gDrwReader.body;
    const auto end = std::find(body.begin(), body.begin() + std::min<size_t>(body.size(), LOGFONT_FACE_SIZE - 1), 0);
    // The id is the font's place in the list, as size() is read before the entry is added: the
    // first entry gets 0, the next 1. The name ends at the first zero byte, or at
    // LOGFONT_FACE_SIZE - 1 characters if there is none.
    fonts.push_back({static_cast<int16_t>(fonts.size()), 48, std::string(body.begin(), end)});
    return STATUS_OK;
}

FilterStatus ReadDrwFont(uint16_t length) {
    if (FilterStatus status = ReadDrwPayload(length)) return status;
    const FontRecord record = DecodeFontRecord(gDrwReader.body);
    DrwDrawing& drawing = *gDrwReader.drawing;
    drawing.fontRecords.push_back(record);
    // Leading characters above 'z' are not part of the face's name.
    const char* face = record.font.faceName;
    while (*face && static_cast<unsigned char>(*face) > 'z') ++face;
    // The mask keeps the family in the high four bits and drops the pitch below it: 0x22 becomes
    // 0x20.
    drawing.fontList.push_back({record.id, static_cast<uint16_t>(record.font.pitchAndFamily & 0xF0), face});
    return STATUS_OK;
}

FilterStatus ReadDrwResolution(uint16_t length) {
    if (FilterStatus status = ReadDrwPayload(length)) return status;
    gDrwReader.drawing->resolution = BodyU16(0);
    if (gDrwReader.options) gDrwReader.options->unitsPerInch = BodyU16(0);
    return STATUS_OK;
}

// The body holds width, height, left and top: 800, 600, 10, 20 gives the box (10, 20)-(810, 620).
// A white rectangle is left alone, so the background takes the page size only if its colour record
// came first.
FilterStatus ReadDrwPage(uint16_t length) {
    if (FilterStatus status = ReadDrwPayload(length)) return status;
    DrwSymbol* tail = gDrwReader.linker.tail();
    if (!tail || tail->block.kind() != static_cast<uint8_t>(DrwKind::Rectangle) || tail->block.fcolor() == kWhite)
        return STATUS_OK;
    const auto word = [](int i) { return static_cast<int16_t>(BodyU16(2 * i)); };
    const DrwBox page{word(2), word(3), static_cast<int16_t>(word(2) + word(0)),
                      static_cast<int16_t>(word(3) + word(1))};
    tail->block.SetBox(symbol::kBoxFrame, page);
    tail->block.SetBox(symbol::kBox, page);
    return STATUS_OK;
}

// Four bytes make a point, x before y. Up to three bytes left over are dropped, so 10 bytes give
// two points. Points from an earlier record are replaced, not extended.
void TakePoints(DrwSymbol& symbol, const std::vector<uint8_t>& body) {
    symbol.points.resize(body.size() / 4);
    for (size_t i = 0; i < symbol.points.size(); ++i)
        symbol.points[i] = {static_cast<int16_t>(GetU16(&body[4 * i])), static_cast<int16_t>(GetU16(&body[4 * i + 2]))};
}

FilterStatus ReadDrwPolygon(uint16_t length) {
    if (FilterStatus status = ReadDrwPayload(length)) return status;
    // Stricter than a Band record, where TakePoints drops the remainder: a Polygon body of 10
    // bytes fails.
    if (length % 4 != 0) return STATUS_BAD_FORMAT;
    TakePoints(Current(), gDrwReader.body);
    return STATUS_OK;
}

FilterStatus ReadDrwText(uint16_t length) {
    if (FilterStatus status = ReadDrwPayload(length)) return status;
    Current().text = BodyText();
    return STATUS_OK;
}

// Must come before the symbol's TextPara records, which look for the header here and fail without
// it.
FilterStatus ReadDrwTextHdr(uint16_t length) {
    if (FilterStatus status = ReadDrwPayload(length)) return status;
    Current().textHeader = std::make_unique<TextHeader>(DecodeTextHeader(gDrwReader.body));
    return STATUS_OK;
}

// Each record fills the paragraph at paragraphsRead and moves that index on by one. With a
// paragraph count of 2, the third record gives STATUS_BAD_FORMAT.
FilterStatus ReadDrwTextPara(uint16_t length) {
    if (FilterStatus status = ReadDrwPayload(length)) return status;
    TextHeader* header = Current().textHeader.get();
    if (!header || header->paragraphsRead >= header->paragraphCount()) return STATUS_BAD_FORMAT;
    // The list grows one paragraph at a time as records arrive, so a large stated count alone
    // reserves nothing here.
    if (header->paragraphsRead >= header->paragraphs.size()) header->paragraphs.resize(header->paragraphsRead + 1);
    header->paragraphs[header->paragraphsRead++].text = BodyText();
    return STATUS_OK;
}

// The current symbol's kind decides what the body means: points, text or bitmap rows. For other
// kinds it is still decoded, because that is what moves the input on to the next record head.
FilterStatus ReadDrwBand(uint16_t length) {
    if (FilterStatus status = ReadDrwPayload(length)) return status;
    DrwSymbol& symbol = Current();
    const uint8_t kind = symbol.block.kind();
    if (IsPointKind(kind)) {
        TakePoints(symbol, gDrwReader.body);
    } else if (kind == static_cast<uint8_t>(DrwKind::Label) || kind == static_cast<uint8_t>(DrwKind::Text)) {
        symbol.text = BodyText();
    } else if (CurrentIsBitmap()) {
        return gDrwReader.bitmapWriter.WriteBand(gDrwReader.body);
    }
    return STATUS_OK;
}

FilterStatus ReadDrwBitmap(uint16_t length) {
    if (FilterStatus status = ReadDrwPayload(length)) return status;
    return CurrentIsBitmap() ? gDrwReader.bitmapWriter.WriteRecordRows(gDrwReader.body) : STATUS_OK;
}

FilterStatus ReadDrwPalette(uint16_t length) {
    if (FilterStatus status = ReadDrwPayload(length)) return status;
    return CurrentIsBitmap() ? gDrwReader.bitmapWriter.WritePalette(gDrwReader.body) : STATUS_OK;
}

// Leaves any body unread, since the record loop ends after this type.
FilterStatus ReadDrwEofFile(uint16_t) { return STATUS_OK; }

// A bound of 0 counts as not given and takes the default.
FilterStatus ReadDrwBoxPayload(DrwSymbol& symbol) {
    if (symbol.block.S16(symbol::kBound) == 0) symbol.block.SetS16(symbol::kBound, symbol::kDefaultBound);
    return STATUS_OK;
}

// A Clip_path owns one member more than its block states.
FilterStatus ReadDrwPathPayload(DrwSymbol& symbol) {
    // Link has already opened this symbol's level, which refers to the symbol by pointer. A stated
    // count of 3 makes memberCount() return 4 from here on.
    if (symbol.block.kind() == static_cast<uint8_t>(DrwKind::ClipPath))
        symbol.block.SetU16(symbol::kPathCount, static_cast<uint16_t>(symbol.block.U16(symbol::kPathCount) + 1));
    return STATUS_OK;
}

// Creates the symbol's temporary bitmap file; the records after it fill it.
FilterStatus ReadDrwBitmapPayload(DrwSymbol& symbol) {
    auto bitmap = std::make_unique<DrwBitmap>();
    if (FilterStatus status = PlanBitmapFile(symbol.block, bitmap->layout)) return status;
    // The image is compared with the room left, so no sum can overflow, and the inner min keeps
    // the room from going below zero. With a budget of 3600 and 2400 used, 1200 bytes fit and 1201
    // do not.
    if (bitmap->layout.imageSize > gDrwImageBudget - std::min(gDrwImageBudget, gDrwReader.imageBytes))
        return STATUS_LIMIT;
    gDrwReader.imageBytes += bitmap->layout.imageSize;
    const char* directory = gDrwReader.options ? gDrwReader.options->auxPath : nullptr;
    std::string path;
    const FilterStatus status = gDrwReader.bitmapWriter.Create(directory, symbol.block, bitmap->layout, path);
    // The symbol takes over the path before the status is returned, so a file left by a failed
    // Create also has an owner.
    bitmap->file.Reset(path);
    symbol.bitmap = std::move(bitmap);
    // The file holds the pixels now; the colour field becomes the raster
    // operation the bitmap is drawn with (source copy).
    symbol.block.SetU8(symbol::kPenStyle, BITMAP_IN_TEMP_FILE);
    symbol.block.SetU32(symbol::kColor, 0x00CC0020);
    return status;
}

// Indexed by the kind byte, so row n must describe kind n. ReadDrwSymbol refuses kinds from
// kKindCount up, which keeps the closing row out of reach.
constexpr std::array<DrwKindEntry, kKindCount + 1> gDrwKindTable = {{
    {"Arc", 0, nullptr},
    {"Polygon (closed)", 1, nullptr},
    {"Composite", 2, nullptr},
    {"Ellipse", 3, ReadDrwBoxPayload},
    {"NULL", 4, nullptr},
    {"Label", 5, nullptr},
    {"Line", 6, nullptr},
    {"NULL", 7, nullptr},
    {"Polygon (open)", 8, nullptr},
    {"Pie", 9, nullptr},
    {"Rectangle", 10, ReadDrwBoxPayload},
    {"Round Rect", 11, ReadDrwBoxPayload},
    {"NULL", 12, nullptr},
    {"Chord", 13, nullptr},
    {"Clockwise_arc", 14, nullptr},
    {"Closed_parabola", 15, nullptr},
    {"Closed_spline", 16, nullptr},
    {"Closed_path", 17, ReadDrwPathPayload},
    {"Open_parabola", 18, nullptr},
    {"Open_spline", 19, nullptr},
    {"Open_path", 20, ReadDrwPathPayload},
    {"NULL", 21, nullptr},
    {"Bitmap", 22, ReadDrwBitmapPayload},
    {"Open_bezier", 23, nullptr},
    {"Closed_bezier", 24, nullptr},
    {"Text", 25, nullptr},
    {"Vbm", 26, ReadDrwBitmapPayload},
    {"Clip_path", 27, ReadDrwPathPayload},
    {"TILED_PATH", 28, ReadDrwPathPayload},
    {"CurveText", 29, nullptr},
    {"", 255, nullptr},
}};

FilterStatus ReadDrwSymbol(uint16_t length) {
    if (FilterStatus status = ReadDrwPayload(length)) return status;
    const SymbolBlock head = SymbolBlock::FromBody(gDrwReader.body);
    // Checked before the tree or the current symbol changes, because the kind is used as a table
    // index below.
    if (head.kind() >= kKindCount) return STATUS_BAD_FORMAT;
    // The records after this one belong to the new symbol: the last
    // bitmap's file is complete.
    if (FilterStatus status = gDrwReader.bitmapWriter.Close()) return status;
    auto owned = std::make_unique<DrwSymbol>(head);
    // The tree owns the symbol from here; the pointer that comes back is only borrowed.
    DrwSymbol* symbol = gDrwReader.linker.Link(std::move(owned));
    gDrwReader.currentSymbol = symbol;
    ++gDrwReader.drawing->symbolCount;
    // Runs last, with the symbol already in the tree: if it fails, the drawing still owns the
    // symbol and its bitmap.
    const PayloadReader payload = gDrwKindTable[head.kind()].payload;
    return payload ? payload(*symbol) : STATUS_OK;
}

// Searched by type, not indexed, so gaps such as 11 to 13 need no filler rows. The closing row's
// 0xFFFF cannot equal a one-byte type, so its null handler is never called.
constexpr std::array<DrwRecordEntry, 38> gDrwRecordTable = {{
    {"BackGroundCol", 1, ReadDrwBackGroundCol},
    {"FontName", 2, ReadDrwFontName},
    {"Version", 3, ReadDrwIgnored},
    {"SymbolID", 4, ReadDrwIgnored},
    {"OverlayHeader", 5, ReadDrwIgnored},
    {"Polygon", 6, ReadDrwPolygon},
    {"Symbol", 7, ReadDrwSymbol},
    {"Text", 8, ReadDrwText},
    {"OverlayColor", 9, ReadDrwIgnored},
    {"ColorFlag", 10, ReadDrwIgnored},
    {"InitialView", 14, ReadDrwIgnored},
    {"GridSettings", 15, ReadDrwIgnored},
    {"CurrentOverlay", 16, ReadDrwIgnored},
    {"VisibileOverlay", 17, ReadDrwIgnored},
    {"Comment", 18, ReadDrwIgnored},
    {"FileAnnotation", 19, ReadDrwIgnored},
    {"Bitmap", 20, ReadDrwBitmap},
    {"Font", 21, ReadDrwFont},
    {"GridSetting", 22, ReadDrwIgnored},
    {"OverlayName", 23, ReadDrwIgnored},
    {"Dimensions", 24, ReadDrwIgnored},
    {"Resolution", 25, ReadDrwResolution},
    {"Ruler", 26, ReadDrwIgnored},
    {"Page", 27, ReadDrwPage},
    {"Pattern", 28, ReadDrwIgnored},
    {"LockedOverlay", 29, ReadDrwIgnored},
    {"Gradient", 30, ReadDrwIgnored},
    {"TextHdr", 31, ReadDrwTextHdr},
    {"Band", 32, ReadDrwBand},
    {"Symblversion", 33, ReadDrwIgnored},
    {"TextPara", 34, ReadDrwTextPara},
    {"Palette", 35, ReadDrwPalette},
    {"TextExtra", 36, ReadDrwIgnored},
    {"MAXLINKID", 37, ReadDrwIgnored},
    {"ChartSymbols", 44, ReadDrwIgnored},
    {"EofFile", 254, ReadDrwEofFile},
    {"BOF", 255, ReadDrwIgnored},
    {"", 0xFFFF, nullptr},
}};

// Null means that the type has no row; the record loop then has to move past the body itself.
const DrwRecordEntry* FindRecordEntry(uint8_t type) {
    for (const DrwRecordEntry& entry : gDrwRecordTable) {
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

// The page background rectangle: the first object, and the one data
// records apply to before any Symbol.
std::unique_ptr<DrwSymbol> MakeBackgroundRectangle() {
    auto background = std::make_unique<DrwSymbol>();
    background->block.SetU8(symbol::kKind, static_cast<uint8_t>(DrwKind::Rectangle));
    // Without pen or fill the rectangle draws nothing, and the white colour is what makes a Page
    // record pass it by until a background colour has been set.
    background->block.SetU8(symbol::kPenStyle, kNoPen);
    background->block.SetU8(symbol::kFillStyle, kHollow);
    background->block.SetU32(symbol::kFcolor, kWhite);
    return background;
}

// Each pass must consume exactly one head and its body, or the next head would be read from the
// wrong place. Input that ends before an EofFile record gives STATUS_READ, and the symbols built
// so far stay in the drawing.
FilterStatus RunRecordLoop(uint32_t fileSize) {
    RecordInput& input = *gDrwReader.input;
    for (;;) {
        RecordHead head;
        if (FilterStatus status = ReadRecordHead(input, head)) return status;
        if (const DrwRecordEntry* entry = FindRecordEntry(head.type)) {
            if (FilterStatus status = entry->handler(head.length)) return status;
        } else if (head.type >= kRawSkipFirstType && head.type <= kRawSkipLastType) {
            // For these types the length counts bytes in the input. For the others it is the
            // decoded size, so only decoding finds where the body ends.
            if (!input.Skip(head.length)) return STATUS_READ;
        } else if (FilterStatus status = ReadDrwPayload(head.length)) {
            return status;
        }
        const uint32_t position = static_cast<uint32_t>(std::min<uint64_t>(input.position(), fileSize));
        if (FilterStatus status = ReportProgress(gDrwReadProgress, gDrwReader.options, position, fileSize))
            return status;
        // Tested after the handler and the report, so progress covers the last record too.
        if (head.type == static_cast<uint8_t>(RecordType::EofFile)) return STATUS_OK;
    }
}

}  // namespace

// Gives each read an empty state and its full image budget. The linker is not touched, as Start
// resets it, and the progress step is kept on purpose between conversions.
void InitDrwState() {
    gDrwReader.bitmapWriter.Close();
    gDrwReader.drawing = nullptr;
    gDrwReader.options = nullptr;
    gDrwReader.input = nullptr;
    gDrwReader.currentSymbol = nullptr;
    gDrwReader.body.clear();
    gDrwReader.imageBytes = 0;
}

FilterStatus ReadDrwRecords(PagedFile* input, FilterOptions* options, DrwDrawing& drawing) {
    InitDrwState();
    // Goes to the end to learn the size, then back to the start. The size serves only the progress
    // reports.
    if (SeekPaged(input, 0, 2) != 0) return STATUS_SEEK_INPUT;
    const int64_t size = TellPaged(input);
    if (size < 0 || SeekPaged(input, 0, 0) != 0) return STATUS_SEEK_INPUT;

    RecordInput recordInput(input);
    gDrwReader.input = &recordInput;
    gDrwReader.options = options;
    gDrwReader.drawing = &drawing;
    gDrwReader.linker.Start(drawing.symbols, MakeBackgroundRectangle());
    // Start has just placed the background rectangle, so the tail is that symbol and the handlers
    // have a current symbol from the first record on.
    gDrwReader.currentSymbol = gDrwReader.linker.tail();

    FilterStatus status = RunRecordLoop(static_cast<uint32_t>(std::min<int64_t>(size, UINT32_MAX)));
    // The writer is closed after a failed loop as well, but its status counts only if the loop
    // succeeded, so the first error is the one returned.
    const FilterStatus closed = gDrwReader.bitmapWriter.Close();
    if (status == STATUS_OK) status = closed;
    gDrwReader.linker.Stop();
    // recordInput is a local variable, so the pointer to it must not outlast this call.
    gDrwReader.input = nullptr;
    gDrwReader.currentSymbol = nullptr;
    return status;
}

// Takes the tree down with a work list instead of recursion, so deep nesting cannot use up the
// stack. Each symbol hands its members to pending before it dies, which leaves its own destructor
// an empty list.
DrwSymbol::~DrwSymbol() {
    DrwSymbolList pending = std::move(members);
    while (!pending.empty()) {
        std::unique_ptr<DrwSymbol> symbol = std::move(pending.back());
        pending.pop_back();
        for (auto& member : symbol->members) pending.push_back(std::move(member));
        symbol->members.clear();
    }
}

// Assigning an empty drawing destroys the old symbols, and their temporary files go with them.
void DrwDrawing::Release() { *this = DrwDrawing(); }

// The first entry with the id wins, as FontName and Font records can add the same id. An unknown
// id gives the end entry, so callers always get a valid reference.
const DrwFontEntry& FindDrwFont(const std::vector<DrwFontEntry>& fonts, int16_t id) {
    for (const DrwFontEntry& entry : fonts) {
        if (entry.id == id) return entry;
    }
    return kDrwFontListEnd;
}

}  // namespace kvr::drw

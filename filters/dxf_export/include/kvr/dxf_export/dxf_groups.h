// The DXF group syntax: every group is a code line (the code right-aligned
// three wide) and a value line, each ended by CR LF. Integer values of the
// codes 62, 66 and 70 to 78 are right-aligned six wide; reals computed at run
// time go through FormatDxfReal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kvr/frame/paged_file.h"
#include "kvrfilter.h"

namespace kvr {

// digits (at most 10) decimal places after the integer part, each place that
// is still below one written as "0" and then the truncated remainder: (3.0, 4)
// gives "3.00000", (0.05, 4) "0.0500", (-0.5, 1) "-0.5".
std::string FormatDxfReal(float value, int16_t digits);
// The same appended to text, without a string of its own.
void AppendDxfReal(std::string& text, float value, int16_t digits);
// The same written at out, which has room for kDxfRealMaxLength characters:
// the end of what was written. A sign, ten integer digits, the point, ten
// places below one and a remainder of up to 19 digits.
constexpr size_t kDxfRealMaxLength = 1 + 10 + 1 + 10 + 19;
char* WriteDxfReal(char* out, float value, int16_t digits);

// The decimal digits, spaces in front up to six characters.
std::string FormatDxfInteger(int32_t value);

// A TEXT value as DXF carries it: control characters as a caret and the
// character 64 places on (CR becomes "^M"), a caret as "^ "; the rest as it is.
std::string EncodeDxfText(std::string_view text);

// Group text built up in memory: the fixed pieces of the file, and the
// groups of an entity before they are written.
class DxfText {
public:
    // Room for a typical entity, so that building one does not grow the
    // text again and again.
    DxfText() : text_(kDxfEntityReserve, '\0') {}
    DxfText& Code(int code);
    DxfText& Value(std::string_view value);
    DxfText& Group(int code, std::string_view value) { return Code(code).Value(value); }
    // The value formatted straight into the text.
    DxfText& Integer(int code, int32_t value);
    DxfText& Real(int code, float value, int16_t digits);
    // Pieces already in group syntax.
    DxfText& Append(std::string_view groups);
    size_t size() const { return size_; }
    std::string_view str() const { return {text_.data(), size_}; }
    void clear() { size_ = 0; }

private:
    static constexpr size_t kDxfEntityReserve = 512;
    // Groups are formatted in place: room for at least `count` characters
    // after the text, and the end of what was put there.
    char* Room(size_t count);
    void End(const char* end) { size_ = static_cast<size_t>(end - text_.data()); }
    // Characters past size_ are room for the next groups.
    std::string text_;
    size_t size_ = 0;
};

// Long runs of entities are written in pieces of about this size, so that
// a large figure is not held whole in memory.
constexpr size_t kDxfFlushSize = 1 << 16;

// Output is gathered up to this size before it goes to the stream, so that
// the stream sees few large writes rather than one per entity.
constexpr size_t kDxfOutputBufferSize = 1 << 20;

// The output stream of a conversion as pieces of DXF text, gathered in a
// buffer. A write that the stream does not store whole gives STATUS_WRITE,
// from then on for every call: the failure shows at the Write that fills
// the buffer or at the Flush that every save makes as it ends, whatever
// way it ends.
class DxfOutput {
public:
    explicit DxfOutput(PagedFile* stream) : stream_(stream) { pending_.reserve(kDxfOutputBufferSize + kDxfFlushSize); }
    FilterStatus Write(std::string_view piece);
    FilterStatus Write(const DxfText& text) { return Write(text.str()); }
    FilterStatus Group(int code, std::string_view value);
    FilterStatus Integer(int code, int32_t value) { return Group(code, FormatDxfInteger(value)); }
    // Hands what is gathered to the stream.
    FilterStatus Flush();

private:
    PagedFile* stream_;
    std::string pending_;
    FilterStatus status_ = STATUS_OK;
};

}  // namespace kvr

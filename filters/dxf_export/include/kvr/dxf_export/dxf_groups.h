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

// The decimal digits, spaces in front up to six characters.
std::string FormatDxfInteger(int32_t value);

// A TEXT value as DXF carries it: control characters as a caret and the
// character 64 places on (CR becomes "^M"), a caret as "^ "; the rest as it is.
std::string EncodeDxfText(std::string_view text);

// Group text built up in memory: the fixed pieces of the file, and the
// groups of an entity before they are written.
class DxfText {
public:
    DxfText& Code(int code);
    DxfText& Value(std::string_view value);
    DxfText& Group(int code, std::string_view value) { return Code(code).Value(value); }
    // The value formatted straight into the text.
    DxfText& Integer(int code, int32_t value);
    DxfText& Real(int code, float value, int16_t digits);
    // Pieces already in group syntax.
    DxfText& Append(std::string_view groups) {
        text_ += groups;
        return *this;
    }
    size_t size() const { return text_.size(); }
    const std::string& str() const { return text_; }
    void clear() { text_.clear(); }

private:
    std::string text_;
};

// Long runs of entities are written in pieces of about this size, so that
// a large figure is not held whole in memory.
constexpr size_t kDxfFlushSize = 1 << 16;

// The output stream of a conversion as pieces of DXF text: every call is one
// write, and a write that does not store everything gives STATUS_WRITE.
class DxfOutput {
public:
    explicit DxfOutput(PagedFile* stream) : stream_(stream) {}
    FilterStatus Write(std::string_view piece);
    FilterStatus Write(const DxfText& text) { return Write(text.str()); }
    FilterStatus Group(int code, std::string_view value);
    FilterStatus Integer(int code, int32_t value) { return Group(code, FormatDxfInteger(value)); }

private:
    PagedFile* stream_;
};

}  // namespace kvr

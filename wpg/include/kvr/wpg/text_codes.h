// The text data of the second graphics-text form: printable characters and
// embedded word-processor codes. Each code's length counts from its first
// byte:
//   0x0A, 0x0B, 0x80, 0x90        1  a control byte
//   0xC0 4, 0xC1 9, 0xC2 11, 0xC6 6  fixed-length functions
//   0xC3, 0xC4                    3  attribute on / off: the code, the attribute, the code
//   0xD1                      L + 4  0xD1, subfunction, word L, L bytes; subfunction 1
//                                    (font change) holds the font number 32 bytes after the
//                                    0xD1, subfunction 2 (colour change) a colour index 5
//                                    bytes after it
//   0x20-0x7F                   run  printable characters, 0x0A and 0x0D allowed inside
//   any other byte                1  ignored
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kvr::wpg {

// Attribute codes of the attribute-on code.
constexpr uint8_t WPG_ATTRIBUTE_ITALIC = 8;
constexpr uint8_t WPG_ATTRIBUTE_BOLD = 12;
constexpr uint8_t WPG_ATTRIBUTE_UNDERLINE = 14;

class WpgTextVisitor {
public:
    virtual ~WpgTextVisitor() = default;
    virtual void AttributeOn(uint8_t attribute) = 0;
    virtual void FontChange(uint8_t font) = 0;
    virtual void ColorChange(uint8_t colorIndex) = 0;
    virtual void Characters(std::span<const uint8_t> run) = 0;
};

// Walks the text data, never past them: a code whose length runs past the
// end ends the walk, and the font and colour bytes of a 0xD1 code are taken
// only when they lie inside the code.
void WalkWpgText(std::span<const uint8_t> text, WpgTextVisitor& visitor);

}  // namespace kvr::wpg

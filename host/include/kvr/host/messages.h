// What kvrconv says: its lines on standard error, the words for a failed
// conversion, and the verbose callbacks that print the filters' font and
// comment calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kvrfilter.h"

namespace kvr::host {

// Prints "kvrconv: " and the text as one line on standard error, below a
// progress bar that is being drawn.
void PrintHostLine(std::string_view text);

// "plan.met: not a file of this format (status 350, STATUS_BAD_FORMAT)"
std::string FailureText(std::string_view input, FilterStatus status);

// What the data of a FontProc call holds: the metafile writers pass a font
// record with code 2, the PICT export a Macintosh font number (kvrfilter.h).
enum class FontCallForm { LOGFONT, MAC_FONT };

// "font: code 0, face "Arial"": a face name is taken from the name of code
// FONTPROC_FACE_NAME or the font record of FONTPROC_LOGFONT; in the PICT
// export's form from the names of codes 0 and 4, and "font: code 2, number
// 21" from its font number.
std::string FontCallText(uint16_t code, const void* data, FontCallForm form = FontCallForm::LOGFONT);
// "comment: 15 bytes"
std::string CommentCallText(const uint16_t* length);

// Text from a file, printable: bytes outside printable ASCII become \xNN, so
// that a face name cannot send control sequences to the terminal.
std::string Printable(std::string_view text);

// The FontProc and CommentProc of --verbose: print each call and return 0.
int16_t PrintFontCall(uint16_t code, uint16_t zero, void* data);
int16_t PrintMacFontCall(uint16_t code, uint16_t zero, void* data);
int16_t PrintCommentCall(uint8_t** data, uint16_t* length, uint16_t* kind);

}  // namespace kvr::host

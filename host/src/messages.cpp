/*
 * Builds the host's diagnostic texts and prints them to stderr one line at a time. The three
 * callbacks at the end turn their arguments into text with FontCallText or CommentCallText, hand
 * it to PrintHostLine and return 0. PrintHostLine first ends a progress bar still on the current
 * line, so that messages and bar can share stderr.
 */
#include "kvr/host/messages.h"

#include <cstdio>
#include <cstring>

#include "kvr/frame/logfont.h"
#include "kvr/frame/status.h"
#include "kvr/host/progress_bar.h"

namespace kvr::host {

void PrintHostLine(std::string_view text) {
    BreakProgressLine();
    // A string_view need not end in a zero, so the precision bounds the print.
    std::fprintf(stderr, "kvrconv: %.*s\n", static_cast<int>(text.size()), text.data());
}

std::string FailureText(std::string_view input, FilterStatus status) {
    return std::string(input) + ": " + StatusMessage(status) + " (status " + std::to_string(status) + ", " +
           StatusName(status) + ")";
}

std::string Printable(std::string_view text) {
    std::string printable;
    for (char c : text) {
        // Where char is signed, a byte such as 0xE9 would be negative and print as FFFFFFE9
        // without this cast.
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            printable += c;
        } else {
            // Backslash, x, two digits and the terminating zero make five.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            printable += escaped;
        }
    }
    return printable;
}

std::string FontCallText(uint16_t code, const void* data, FontCallForm form) {
    std::string text = "font: code " + std::to_string(code);
    const char* face = nullptr;
    size_t size = 0;
    if (data && form == FontCallForm::MAC_FONT) {
        // Here data points at a 16-bit number, not text.
        if (code == FONTPROC_MAC_FONT_NUMBER) return text + ", number " + std::to_string(*static_cast<const uint16_t*>(data));
        if (code == FONTPROC_FACE_NAME || code == FONTPROC_LABEL_FACE) {
            face = static_cast<const char*>(data);
            size = std::strlen(face);
        }
    } else if (data && code == FONTPROC_FACE_NAME) {
        face = static_cast<const char*>(data);
        size = std::strlen(face);
    } else if (data && code == FONTPROC_LOGFONT) {
        // The face fills the record's last bytes, zero-terminated only when shorter.
        face = static_cast<const char*>(data) + LOGFONT_FIXED_SIZE;
        size = strnlen(face, LOGFONT_FACE_SIZE);
    }
    // Null data or another code leaves face null, and the text is the code alone.
    if (face) text += ", face \"" + Printable(std::string_view(face, size)) + "\"";
    return text;
}

std::string CommentCallText(const uint16_t* length) {
    if (!length) return "comment";
    return "comment: " + std::to_string(*length) + " bytes";
}

int16_t PrintFontCall(uint16_t code, uint16_t /*zero*/, void* data) {
    PrintHostLine(FontCallText(code, data));
    return 0;
}

int16_t PrintMacFontCall(uint16_t code, uint16_t /*zero*/, void* data) {
    PrintHostLine(FontCallText(code, data, FontCallForm::MAC_FONT));
    return 0;
}

int16_t PrintCommentCall(uint8_t** /*data*/, uint16_t* length, uint16_t* /*kind*/) {
    PrintHostLine(CommentCallText(length));
    return 0;
}

}  // namespace kvr::host

// What kvrconv prints: the failure line, the verbose calls and the bar.
#include <gtest/gtest.h>

#include <cstring>

#include "kvr/host/messages.h"
#include "kvr/host/progress_bar.h"

using namespace kvr::host;

// Whole strings are compared, so a change of wording, spacing or punctuation in the failure line
// must be made here too.
TEST(Messages, AFailureNamesTheInputTheWordsAndTheStatus) {
    EXPECT_EQ(FailureText("plan.met", STATUS_BAD_FORMAT),
              "plan.met: not a file of this format (status 350, STATUS_BAD_FORMAT)");
    EXPECT_EQ(FailureText("a b.eps", STATUS_WRITE), "a b.eps: cannot write the output (status 13, STATUS_WRITE)");
    // A progress callback's own abort value has no name of its own.
    EXPECT_EQ(FailureText("x", 7777), "x: the conversion was stopped (status 7777, STATUS_UNKNOWN)");
}

TEST(Messages, FontCallsShowTheFaceName) {
    char face[] = "Times New Roman";
    EXPECT_EQ(FontCallText(FONTPROC_FACE_NAME, face), "font: code 0, face \"Times New Roman\"");

    // The font record's face fills all 32 bytes, without a terminator: only
    // those are shown.
    unsigned char record[50 + 8];
    // The Z bytes from offset 50 on lie behind the record; a read past the face would bring them
    // into the text.
    std::memset(record, 'Z', sizeof record);
    // The face starts at offset 18 and its 32 bytes end at 50, the record's last byte.
    std::memset(record + 18, 'A', 32);
    EXPECT_EQ(FontCallText(FONTPROC_LOGFONT, record), "font: code 2, face \"" + std::string(32, 'A') + "\"");
    // Six bytes include the terminator, so the A's left behind it must not be shown.
    std::memcpy(record + 18, "Arial", 6);
    EXPECT_EQ(FontCallText(FONTPROC_LOGFONT, record), "font: code 2, face \"Arial\"");

    // A code without a known meaning shows its number alone, even when the data is readable text.
    EXPECT_EQ(FontCallText(5, face), "font: code 5");
    EXPECT_EQ(FontCallText(FONTPROC_FACE_NAME, nullptr), "font: code 0");
}

TEST(Messages, PictFontCallsReadCode2AsAFontNumber) {
    // Code 2 of the PICT export points at a 2-byte number: reading it as a
    // 50-byte font record would run past it.
    uint16_t number = 21;
    // The form argument decides how code 2 is read; without it the same code means a font record,
    // as in the test above.
    EXPECT_EQ(FontCallText(FONTPROC_MAC_FONT_NUMBER, &number, FontCallForm::MAC_FONT), "font: code 2, number 21");
    char face[] = "helvetica";
    EXPECT_EQ(FontCallText(FONTPROC_FACE_NAME, face, FontCallForm::MAC_FONT), "font: code 0, face \"helvetica\"");
    EXPECT_EQ(FontCallText(FONTPROC_LABEL_FACE, face, FontCallForm::MAC_FONT), "font: code 4, face \"helvetica\"");
    uint8_t style = 5;
    EXPECT_EQ(FontCallText(FONTPROC_MAC_STYLE, &style, FontCallForm::MAC_FONT), "font: code 1");
}

TEST(Messages, TextFromAFileCannotSendControlSequences) {
    EXPECT_EQ(Printable("Arial"), "Arial");
    // Bytes from 0x80 up are negative where char is signed, yet 0xE9 must still give exactly two
    // hex digits.
    EXPECT_EQ(Printable("\x1b[2Jx\n\x7f\xe9"), "\\x1B[2Jx\\x0A\\x7F\\xE9");
    char face[] = "Bad\x1b]0;title\x07";
    EXPECT_EQ(FontCallText(FONTPROC_FACE_NAME, face), "font: code 0, face \"Bad\\x1B]0;title\\x07\"");
}

TEST(Messages, CommentCallsShowTheLength) {
    uint16_t length = 15;
    EXPECT_EQ(CommentCallText(&length), "comment: 15 bytes");
    EXPECT_EQ(CommentCallText(nullptr), "comment");
}

TEST(ProgressBar, ShowsTheShareOfTheRangeDone) {
    struct Case {
        uint16_t value, start, end;
        int filled;
        const char* percent;
    };
    // 50000 in 40000..60000 is 10000 of 20000, so half of the 40 cells are filled. Values outside
    // the range are clamped: 30000 gives 0% and 65535 gives 100%. An empty range such as 7..7
    // counts as done, with no division by zero.
    for (Case c : {Case{0, 0, 100, 0, "   0%"}, Case{50, 0, 100, 20, "  50%"}, Case{100, 0, 100, 40, " 100%"},
                   Case{50000, 40000, 60000, 20, "  50%"}, Case{30000, 40000, 60000, 0, "   0%"},
                   Case{65535, 40000, 60000, 40, " 100%"}, Case{7, 7, 7, 40, " 100%"}}) {
        // The percentage is padded to one width, so the whole text has 47 characters at any share.
        std::string expected = "[" + std::string(c.filled, '#') + std::string(40 - c.filled, '-') + "]" + c.percent;
        EXPECT_EQ(ProgressBarText(c.value, c.start, c.end), expected) << c.value << " of " << c.start << ".." << c.end;
    }
}

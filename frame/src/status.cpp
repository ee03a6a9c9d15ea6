/*
 * Turns status codes into a symbolic name and a readable message. One constant table holds both
 * texts, and both public functions search it through the same helper, so they agree on which codes
 * are known. A code outside the table gets a fixed fallback text instead of a null pointer. The
 * results are string literals, which callers may keep but must not free.
 */
#include "kvr/frame/status.h"

namespace kvr {

namespace {

struct StatusText {
    FilterStatus code;
    const char* name;
    const char* message;
};

// The lookup compares codes, so the order of the rows has no effect while each code appears once;
// with a duplicate the first row would win.
constexpr StatusText kStatusTexts[] = {
    {STATUS_OK, "STATUS_OK", "success"},
    {STATUS_NO_INPUT, "STATUS_NO_INPUT", "no input file was named"},
    {STATUS_NO_OUTPUT, "STATUS_NO_OUTPUT", "no output file was named"},
    {SIGNAL_END_OF_OBJECTS, "SIGNAL_END_OF_OBJECTS", "internal end of objects"},
    {STATUS_SEEK_INPUT, "STATUS_SEEK_INPUT", "cannot seek in the input"},
    {STATUS_READ, "STATUS_READ", "the input ends too early or cannot be read"},
    {STATUS_TEMP_WRITE, "STATUS_TEMP_WRITE", "cannot write a temporary bitmap file"},
    {STATUS_OPEN_INPUT, "STATUS_OPEN_INPUT", "cannot open the input"},
    {STATUS_SEEK_OUTPUT, "STATUS_SEEK_OUTPUT", "cannot seek in the output"},
    {STATUS_NOT_METAFILE, "STATUS_NOT_METAFILE", "not a Windows metafile"},
    {STATUS_WRITE, "STATUS_WRITE", "cannot write the output"},
    {STATUS_CREATE_OUTPUT, "STATUS_CREATE_OUTPUT", "cannot create the output"},
    {STATUS_SEEK_AUX, "STATUS_SEEK_AUX", "cannot seek in a second file"},
    {STATUS_TRUNCATED, "STATUS_TRUNCATED", "the data ends inside a structure"},
    {STATUS_OPEN_PREVIEW, "STATUS_OPEN_PREVIEW", "cannot open the preview or a temporary bitmap file"},
    {STATUS_BAD_COLORMAP, "STATUS_BAD_COLORMAP", "a colour map is shorter than its count"},
    {STATUS_SEEK_TEMP, "STATUS_SEEK_TEMP", "cannot seek in a temporary bitmap file"},
    {STATUS_BAD_RECORD, "STATUS_BAD_RECORD", "a record is too long or a PostScript error occurred"},
    {STATUS_NO_MEMORY, "STATUS_NO_MEMORY", "out of memory, or the drawing is empty"},
    {STATUS_NO_FONT, "STATUS_NO_FONT", "text without a selected font"},
    {STATUS_BAD_BITMAP, "STATUS_BAD_BITMAP", "a bitmap of zero size or with inconsistent offsets"},
    {STATUS_NO_PREVIEW, "STATUS_NO_PREVIEW", "the file has no preview of the kind asked for"},
    {STATUS_BAD_FORMAT, "STATUS_BAD_FORMAT", "not a file of this format"},
    {STATUS_PS_ERROR_1004, "STATUS_PS_ERROR_1004", "PostScript internal error"},
    {STATUS_PS_ERROR, "STATUS_PS_ERROR", "PostScript error"},
    {STATUS_LIMIT, "STATUS_LIMIT", "a limit of the converter was reached"},
    {STATUS_NO_IMAGE, "STATUS_NO_IMAGE", "an image without image data"},
    {STATUS_POINT_OVERRUN, "STATUS_POINT_OVERRUN", "an arc ran out of points"},
    {SIGNAL_EXIT, "SIGNAL_EXIT", "internal exit signal"},
};

// Returns a pointer into the static table, or null for an unlisted code, which both callers turn
// into their fallback.
const StatusText* FindStatus(FilterStatus status) {
    for (const StatusText& text : kStatusTexts)
        if (text.code == status) return &text;
    return nullptr;
}

}  // namespace

const char* StatusName(FilterStatus status) {
    const StatusText* text = FindStatus(status);
    return text ? text->name : "STATUS_UNKNOWN";
}

// ReportProgress casts whatever the progress procedure returns to a FilterStatus, so a code
// outside the table can be the callback's own. It reads as a stopped conversion here and as
// STATUS_UNKNOWN in StatusName.
const char* StatusMessage(FilterStatus status) {
    const StatusText* text = FindStatus(status);
    return text ? text->message : "the conversion was stopped";
}

}  // namespace kvr

/*
 * Carries a metafile through the export and reads the resulting DXF back with ezdxf, and
 * separately has LibreOffice render finished drawings. ConvertAndRead uses non-fatal expectations,
 * so it returns a summary even after a failed conversion, and callers must check that a box exists
 * before they take it. The render check pairs results with files by index.
 */
#include "dxf_peer_support.h"

#include <gtest/gtest.h>

#include "kvr/testing/pictures.h"

namespace kvr::testing {

namespace {

void ExpectInsideExtents(const DxfSummary& s, const std::string& what) {
    for (const auto& [key, box] : s.boxes) {
        // The 0.001 of slack on each side allows for rounding in the written decimals.
        EXPECT_GE(box.minX, -0.001) << what << " " << key.first << " " << key.second;
        EXPECT_GE(box.minY, -0.001) << what << " " << key.first << " " << key.second;
        EXPECT_LE(box.maxX, 10.801) << what << " " << key.first << " " << key.second;
        EXPECT_LE(box.maxY, 8.101) << what << " " << key.first << " " << key.second;
    }
}

// LibreOffice 7.4 writes the frame of a drawing without its strokes, and
// some shapes run past it; the other fixtures' drawings lie inside theirs.
bool DrawsPastItsFrame(const std::string& input) {
    for (const char* name : {"libreoffice_greys", "libreoffice_concave", "libreoffice_texts"}) {
        if (input.find(name) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

DxfSummary ConvertAndRead(const FilterLibrary& dxf, const std::string& input, const std::string& output) {
    EXPECT_EQ(dxf.Convert(input, output), STATUS_OK) << input;
    DxfSummary s = EzdxfSummary(output);
    EXPECT_TRUE(s.check.accepted()) << s.check.verdict << ": " << s.check.messages;
    EXPECT_EQ(s.auditErrors, 0) << input << "\n" << s.check.output;
    if (!DrawsPastItsFrame(input)) ExpectInsideExtents(s, input);
    return s;
}

void ExpectLibreOfficeDrawsEach(const std::vector<std::string>& files, const std::string& folder) {
    const std::vector<PeerCheck> renderings = LibreOfficeRender(files, folder);
    for (size_t i = 0; i < files.size(); ++i) {
        // Fatal, since the next line needs the picture; it ends this helper only, and the caller's
        // test runs on.
        ASSERT_TRUE(renderings[i].accepted()) << renderings[i].verdict << ": " << renderings[i].messages;
        EXPECT_GT(InkOf(renderings[i].output), 500) << files[i];
    }
}

}  // namespace kvr::testing

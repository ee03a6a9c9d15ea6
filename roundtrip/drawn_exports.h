// The exports whose files a program here draws, and how each is drawn, for
// the tests that look at where and in what colour the shapes of a scene
// come out: a conversion and, where the format's own reader misdraws or
// none here reads it, the file's way back through the format's import.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kvr/testing/filter_library.h"

namespace kvr::testing {

enum class Renderer {
    LIBREOFFICE,
    GHOSTSCRIPT,
    // Scribus draws no pies or chords of a DRW file, hp2xx fills no
    // polygon of an HP-GL plot, and Dia fills WPG pies with stray wedges.
    IMPORT_THEN_LIBREOFFICE,
};

struct ExportCase {
    const char* library;
    const char* extension;
    Renderer renderer;
    const char* import = nullptr;  // IMPORT_THEN_LIBREOFFICE only
};

inline constexpr ExportCase kDrawnExports[] = {
    {"KVRODXF", ".dxf", Renderer::LIBREOFFICE},
    {"KVROPICT", ".pct", Renderer::LIBREOFFICE},
    {"KVROMET", ".met", Renderer::LIBREOFFICE},
    {"KVROEPS", ".eps", Renderer::GHOSTSCRIPT},
    {"KVROMGX", ".drw", Renderer::IMPORT_THEN_LIBREOFFICE, "KVRIDRW"},
    {"KVROHGL", ".hpgl", Renderer::IMPORT_THEN_LIBREOFFICE, "KVRIHGL"},
    {"KVROWPV", ".wpg", Renderer::IMPORT_THEN_LIBREOFFICE, "KVRIWPV"},
};

// Converts source with the export to stem.EXT in dir: that file, or the
// metafile its import makes of it (stem_back.wmf), by the name its renderer
// is given; empty after a failure, which the test is told of.
inline std::string ConvertForDrawing(const ExportCase& c, const std::string& source, const std::string& dir,
                                     const std::string& stem) {
    const std::string output = dir + "/" + stem + c.extension;
    FilterLibrary exporter(c.library);
    if (!exporter.loaded()) return "";
    EXPECT_EQ(exporter.Convert(source, output), STATUS_OK) << c.library;
    if (!c.import) return output;
    FilterLibrary importer(c.import);
    if (!importer.loaded()) return "";
    const std::string back = dir + "/" + stem + "_back.wmf";
    EXPECT_EQ(importer.Convert(output, back), STATUS_OK) << c.import;
    return back;
}

}  // namespace kvr::testing

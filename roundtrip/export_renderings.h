// A metafile through every export that a real program draws, each export's
// file drawn by a program that reads its format and fills; where that
// program misdraws, the file goes back through its own import first and
// LibreOffice draws the metafile. The source metafile is drawn by
// LibreOffice too, for comparison.
#pragma once

#include <string>
#include <vector>

#include "kvr/testing/fixtures.h"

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

// The exports whose files a real program draws (the SDW export's have no
// reader here).
const std::vector<ExportCase>& RenderedExports();

struct Rendering {
    std::string name;  // the export library, or "the source metafile"
    std::string png;
};

// The source's rendering first, then one per export, in dir under stem. A
// conversion or a rendering that fails fails the test and is left out, so
// a caller that needs them all checks the count.
std::vector<Rendering> RenderThroughExports(const std::string& source, const ScratchDir& dir,
                                            const std::string& stem);

}  // namespace kvr::testing

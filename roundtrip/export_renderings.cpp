/*
 * Draws one metafile through each listed export and collects the pictures. Converted runs the
 * export and, where the case names an import, turns the result back into a metafile. Ghostscript
 * files are drawn one by one inside the loop, while the others are gathered and go to LibreOffice
 * in a single call together with the source. Failures are recorded with EXPECT, which lets the
 * remaining exports go on.
 */
#include "export_renderings.h"

#include <gtest/gtest.h>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/peers.h"

namespace kvr::testing {

namespace {

// The export's file, or the metafile its import makes of it; empty after a
// failure.
std::string Converted(const ExportCase& c, const std::string& source, const ScratchDir& dir,
                      const std::string& stem) {
    // The library name keeps the exports' files apart: without it, the cases that go through an
    // import would all write the same stem_back.wmf.
    const std::string base = stem + "_" + c.library;
    const std::string output = dir.File(base + c.extension);
    FilterLibrary exporter(c.library);
    if (!exporter.loaded()) return "";
    const FilterStatus status = exporter.Convert(source, output);
    EXPECT_EQ(status, STATUS_OK) << c.library;
    // EXPECT only records the failure, so the return is needed to keep a failed conversion from
    // reaching the import or a renderer.
    if (status != STATUS_OK) return "";
    if (!c.import) return output;
    FilterLibrary importer(c.import);
    if (!importer.loaded()) return "";
    const std::string back = dir.File(base + "_back.wmf");
    const FilterStatus imported = importer.Convert(output, back);
    EXPECT_EQ(imported, STATUS_OK) << c.import;
    return imported == STATUS_OK ? back : "";
}

}  // namespace

// Built on the first call and shared afterwards. The order of this list is the order in which the
// exports are converted.
const std::vector<ExportCase>& RenderedExports() {
    static const std::vector<ExportCase> exports{
        {"KVRODXF", ".dxf", Renderer::LIBREOFFICE},
        {"KVROPICT", ".pct", Renderer::LIBREOFFICE},
        {"KVROMET", ".met", Renderer::LIBREOFFICE},
        {"KVROEPS", ".eps", Renderer::GHOSTSCRIPT},
        {"KVROMGX", ".drw", Renderer::IMPORT_THEN_LIBREOFFICE, "KVRIDRW"},
        {"KVROHGL", ".hpgl", Renderer::IMPORT_THEN_LIBREOFFICE, "KVRIHGL"},
        {"KVROWPV", ".wpg", Renderer::IMPORT_THEN_LIBREOFFICE, "KVRIWPV"},
    };
    return exports;
}

std::vector<Rendering> RenderThroughExports(const std::string& source, const ScratchDir& dir,
                                            const std::string& stem) {
    std::vector<Rendering> drawn;
    // This list and libreOfficeNames run in parallel and must grow together, since a picture gets
    // its name by index. The source takes index 0 in both.
    std::vector<std::string> forLibreOffice{source};
    std::vector<std::string> libreOfficeNames{"the source metafile"};
    for (const ExportCase& c : RenderedExports()) {
        const std::string file = Converted(c, source, dir, stem);
        if (file.empty()) continue;
        if (c.renderer == Renderer::GHOSTSCRIPT) {
            const PeerCheck gs = GhostscriptRender(file, file + ".png");
            EXPECT_TRUE(gs.accepted()) << c.library << " " << gs.verdict << ": " << gs.messages;
            if (gs.accepted()) drawn.push_back({c.library, gs.output});
        } else {
            // Files that went through an import land here too, as they are metafiles by now.
            forLibreOffice.push_back(file);
            libreOfficeNames.push_back(c.library);
        }
    }
    const std::vector<PeerCheck> rendered = LibreOfficeRender(forLibreOffice, dir.File(stem + "_render"));
    EXPECT_EQ(rendered.size(), forLibreOffice.size());
    std::vector<Rendering> ordered;
    // Bounded by both sizes because the EXPECT above doesn't stop a result list of the wrong
    // length.
    for (size_t i = 0; i < rendered.size() && i < libreOfficeNames.size(); ++i) {
        EXPECT_TRUE(rendered[i].accepted()) << libreOfficeNames[i] << " " << rendered[i].verdict << ": "
                                            << rendered[i].messages;
        if (rendered[i].accepted()) ordered.push_back({libreOfficeNames[i], rendered[i].output});
    }
    // Ghostscript's pictures go last although they were drawn first, which keeps the source at the
    // front. If all goes well, seven exports give eight entries: the source, six from LibreOffice
    // and one from Ghostscript.
    ordered.insert(ordered.end(), drawn.begin(), drawn.end());
    return ordered;
}

}  // namespace kvr::testing

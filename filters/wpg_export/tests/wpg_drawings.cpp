/*
 * Assembles the input table for the WPG export tests from three sources: fixture files used where
 * they lie, scenes generated into a scratch directory, and WPG files turned into metafiles by the
 * import filter. Each call writes the generated inputs again, and the returned paths point into
 * the caller's directory, so it must stay in place while they are used. A separate builder makes a
 * long polyline in memory and writes no file.
 */
#include "wpg_drawings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr::wpg_export {

namespace {

std::string Fixture(const std::string& folder, const std::string& name) {
    return testing::SourceDir() + "/" + folder + "/tests/testdata/" + name;
}

std::string Built(const testing::ScratchDir& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = dir.File(name);
    testing::WriteFileBytes(path, bytes);
    return path;
}

// A metafile our WPG import wrote from a drawing Dia wrote.
std::string Imported(const testing::ScratchDir& dir, const testing::FilterLibrary& wpgImport, const std::string& wpg) {
    const std::string path = dir.File("imported_" + std::filesystem::path(wpg).stem().string() + ".wmf");
    // A non-fatal check, since a fatal one can't be used in a function that returns a value: after
    // a failed import the path is still returned.
    EXPECT_EQ(wpgImport.Convert(wpg, path), STATUS_OK) << wpg;
    return path;
}

}  // namespace

std::vector<Drawing> WpgExportDrawings(const testing::ScratchDir& dir, const testing::FilterLibrary& wpgImport) {
    // The peer test names each WPG after its input's stem, so stems must stay unique across the
    // whole table.
    return {
        {"lines", Fixture("exportmodel", "inkscape_shapes.wmf"), 0.85},
        // Drawn at its own size (1.9 inches across), where the text that
        // LibreOffice leaves out of a WPG weighs more: 0.82 measured.
        {"lines", Fixture("exportmodel", "libreoffice_shapes.wmf"), 0.8},
        {"polygons", Fixture("filters/dxf_export", "inkscape_figures.wmf"), 0.85},
        {"polygons", Fixture("filters/dxf_export", "libreoffice_figures.wmf"), 0.85},
        {"polygons", Fixture("filters/dxf_export", "libreoffice_greys.wmf"), 0.85},
        {"images", Fixture("exportmodel", "libreoffice_image.wmf"), 0, Compared::NEITHER},
        {"images", Fixture("exportmodel", "inkscape_image.wmf"), 0, Compared::NEITHER},
        // Faces other than Helvetica and Times become Courier.
        {"labels", Fixture("shapes2", "libreoffice_polypolygon_text.wmf"), 0.75, Compared::ROUND_TRIP},
        {"labels", Fixture("filters/dxf_export", "libreoffice_texts.wmf"), 0.55, Compared::ROUND_TRIP},
        {"imported", Imported(dir, wpgImport, Fixture("filters/wpg_import", "dia_shapes.wpg")), 0.85},
        {"imported", Imported(dir, wpgImport, Fixture("filters/wpg_import", "dia_curves.wpg")), 0.8},
        {"arcs and rounded rectangles", Built(dir, "curves.wmf", testing::CurvedShapesMetafile()), 0.75,
         Compared::ROUND_TRIP},
        {"arcs, window down", Built(dir, "arcs_down.wmf", testing::ArcsMetafile(false)), 0.85, Compared::ROUND_TRIP},
        {"arcs, window up", Built(dir, "arcs_up.wmf", testing::ArcsMetafile(true)), 0.85, Compared::ROUND_TRIP},
    };
}

std::vector<uint8_t> LongPolylineMetafile(int count) {
    testing::WmfBuilder wmf;
    wmf.Record("SetWindowExt", {1000, 1000});
    wmf.Record("CreatePenIndirect", {0, 1, 0, 0, 0}).Record("SelectObject", {0});
    // The count goes first, then x and y for each point, so 8192 points make 16,385 words. It must
    // fit in 16 bits.
    std::vector<uint16_t> words = {static_cast<uint16_t>(count)};
    for (int i = 0; i < count; ++i) {
        // Both remainders keep points inside the window: point 143 lands at 143, 1.
        words.push_back(static_cast<uint16_t>(i % 1000));
        words.push_back(static_cast<uint16_t>((i * 7) % 1000));
    }
    wmf.Record(0x0325, words);  // Polyline
    return wmf.Finish();
}

}  // namespace kvr::wpg_export

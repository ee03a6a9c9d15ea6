/*
 * Runs a WPG through the filter and gathers status, paths, bytes and parsed records in one value,
 * so that tests can check a conversion without repeating its steps.
 */
#include "wpg_test_support.h"

#include <filesystem>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/filter_library.h"

namespace kvr::wpgtest {

Converted ConvertWpgFile(const std::string& input, const std::string& output, FilterOptions* options) {
    Converted c;
    c.input = input;
    c.output = output;
    kvr::testing::FilterLibrary filter("KVRIWPV");
    c.status = filter.Convert(input, output, options);
    // Checked whatever the status, so a failed conversion can still be examined; with no output,
    // bytes and listing stay empty.
    c.outputExists = std::filesystem::exists(output);
    if (c.outputExists) {
        c.bytes = kvr::testing::ReadFileBytes(output);
        c.listing = kvr::testing::ListWmf(c.bytes);
    }
    return c;
}

Converted ConvertWpg(const kvr::testing::ScratchDir& scratch, const std::string& name, const std::vector<uint8_t>& wpg,
                     FilterOptions* options) {
    // The result keeps both paths for later readers, so give each conversion in one scratch
    // directory its own name.
    const std::string input = scratch.File(name + ".wpg");
    kvr::testing::WriteFileBytes(input, wpg);
    return ConvertWpgFile(input, scratch.File(name + ".wmf"), options);
}

// The pointers lead into listing.records: the listing must outlive them unchanged.
std::vector<const kvr::testing::WmfRecord*> Shapes(const kvr::testing::WmfListing& listing) {
    std::vector<const kvr::testing::WmfRecord*> shapes;
    for (const kvr::testing::WmfRecord& r : listing.records) {
        switch (r.function) {
            case META_POLYGON:
            case META_POLYLINE:
            case META_RECTANGLE:
            case META_ELLIPSE:
            case META_ARC:
            case META_PIE:
            case META_CHORD:
            // A move-to record falls to default, so a move-to and line-to pair counts as one
            // shape.
            case META_LINE_TO:
            case META_TEXT_OUT: shapes.push_back(&r); break;
            default: break;
        }
    }
    return shapes;
}

}  // namespace kvr::wpgtest

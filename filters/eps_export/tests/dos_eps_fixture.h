// A DOS EPS file for the tests of the EPS export and of the EPS import's
// preview extraction.
#pragma once

#include <string>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"

namespace kvr::eps_export {

// A DOS EPS file with a preview as a host makes one: source converted by the
// EPS export into plain.eps, Ghostscript's TIFF of that file at 36 dots per
// inch as the host's preview (preview.tif), and source converted again with
// that preview into dos.eps, all in dir. A step that fails fails the test.
struct DosEpsFiles {
    std::string plain, tiff, dos;
};
void WriteDosEpsWithGhostscriptPreview(const testing::FilterLibrary& eps, const std::string& source,
                                       const testing::ScratchDir& dir, DosEpsFiles& files);

}  // namespace kvr::eps_export

/*
 * Converts a metafile to plain EPS, lets Ghostscript render that file as a TIFF, and converts the
 * same metafile again with the TIFF as its preview. The order is fixed, since each step needs the
 * file before it. A failed ASSERT only returns from this function, so callers have to check for
 * fatal failures before using the paths.
 */
#include "dos_eps_fixture.h"

#include <gtest/gtest.h>

#include "kvrfilter.h"

namespace kvr::eps_export {

void WriteDosEpsWithGhostscriptPreview(const testing::FilterLibrary& eps, const std::string& source,
                                       const testing::ScratchDir& dir, DosEpsFiles& files) {
    files.plain = dir.File("plain.eps");
    ASSERT_EQ(eps.Convert(source, files.plain), STATUS_OK);
    files.tiff = dir.File("preview.tif");
    const testing::CommandResult made = testing::RunCommand(
        "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=tiff24nc -r36 -sOutputFile=" + testing::ShellQuote(files.tiff) +
        " " + testing::ShellQuote(files.plain));
    ASSERT_EQ(made.exitCode, 0) << "gs (ghostscript) made no TIFF: " << made.output;
    FilterOptions options{};
    // The copy adds no terminator; the zeroed options supply it in the last byte.
    files.tiff.copy(options.auxPath, sizeof options.auxPath - 1);
    options.flags = OPT_PREVIEW;
    files.dos = dir.File("dos.eps");
    ASSERT_EQ(eps.Convert(source, files.dos, &options), STATUS_OK);
}

}  // namespace kvr::eps_export

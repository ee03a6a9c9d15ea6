// Real readers as test oracles. Each check runs a peer program on a copy of a
// file in a scratch folder, under a time limit, and reports one of three
// verdicts: the peer accepted the file, it rejected it, or the peer is not
// installed. A test that needs a peer asserts accepted() (or Rejected), so a
// missing peer fails it with the install hint in messages; never does it
// pass or skip.
#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kvr::testing {

enum class PeerVerdict { Accepted, Rejected, Missing };
std::ostream& operator<<(std::ostream& out, PeerVerdict verdict);

struct PeerCheck {
    PeerVerdict verdict = PeerVerdict::Missing;
    std::string messages;  // what the peer printed and why it refused, or how to install it
    std::string output;    // what the peer made of the file (SVG text, a bounding box, a PNG's path...)
    bool accepted() const { return verdict == PeerVerdict::Accepted; }
};

// A Windows metafile read by libwmf's wmf2svg. wmf2svg exits 0 after some
// errors, so it also rejects a file when it prints "ERROR" or writes no
// SVG. The output is the SVG.
PeerCheck WmfReaderCheck(const std::string& path);

// A metafile that draws nothing, read by wmf2svg. libwmf sizes a picture by
// what it draws, so once its player has read every record up to EOF its
// devices refuse the picture for an empty bounding box. The check accepts a
// file when that refusal is wmf2svg's one error; an error of the player (a
// record it cannot read, no EOF, a header it does not take) rejects it, and
// so does a picture that draws.
PeerCheck WmfEmptyPictureCheck(const std::string& path);

// A PostScript or EPS file run by Ghostscript's bounding-box device; the
// output is the %%BoundingBox lines.
PeerCheck GhostscriptCheck(const std::string& path);

// An EPS file rendered by Ghostscript at 72 dots per inch to a PNG at png,
// cropped to its box (-dEPSCrop) and then to its drawing like LibreOffice's
// renderings; the output is png. Any error Ghostscript reports rejects it.
PeerCheck GhostscriptRender(const std::string& path, const std::string& png);
// epstool run with the arguments on a copy of the EPS file (the arguments
// name the copy as {}); accepted when it exits 0, the output its report.
PeerCheck EpstoolRun(const std::string& path, const std::vector<std::string>& arguments);
// The operand stack a PostScript program leaves in Ghostscript
// (gs -dNODISPLAY), one object per line as == writes it, bottom first. A
// program that ends with a PostScript error is refused, with the error in
// the messages.
PeerCheck GhostscriptStack(const std::string& program);

// A TIFF file read by libtiff's tiffinfo, every directory decoded (-D):
// tiffinfo reports a bad file on standard error and may still exit 0, so a
// file is refused when it prints an error or no image size. The output is
// what it printed.
PeerCheck TiffReaderCheck(const std::string& path);

// What epstool (--dump) reads in an EPS file: its DSC summary, with the
// offsets and lengths of a DOS EPS file's sections ("doseps: ps=... wmf=...
// tiff=...") and the preview type.
PeerCheck EpstoolDump(const std::string& path);
// The preview of a DOS EPS file, as epstool extracts it, written to preview.
PeerCheck EpstoolExtractPreview(const std::string& path, const std::string& preview);

// An HP-GL file plotted by hp2xx to SVG. hp2xx exits 0 on files it cannot
// open and on commands it skips, so a file is refused when hp2xx reports an
// ignored command, an unexpected event or no drawing. The output is the SVG.
PeerCheck Hp2xxCheck(const std::string& path);
// The same plotted to a PNG at png (its first page, or the page given: a
// file that starts with a page feed, as the HP-GL export's do, draws on
// page 2, and is refused as Hp2xxCheck refuses), cropped to its drawing like LibreOffice's renderings, for comparing
// the two; the output is png.
PeerCheck Hp2xxRender(const std::string& path, const std::string& png, int page = 1);

// A Windows metafile drawn by libwmf's wmf2gd to a PNG at png, 600 pixels
// wide or less in the picture's proportions, cropped to its drawing. The
// output is png. wmf2gd draws no ROP2 but copy.
PeerCheck WmfRender(const std::string& path, const std::string& png);

// A picture Inkscape opens (a Windows metafile, an SVG...) exported as a PNG
// 600 pixels wide on white at png, cropped to its drawing; a HOME of its
// own for each run. The output is png.
PeerCheck InkscapeRender(const std::string& path, const std::string& png);

// A WordPerfect graphics file read by libwpg's wpg2svg; the output is the SVG.
PeerCheck WpgReaderCheck(const std::string& path);
// The same file read by libwpg's wpg2raw, which lists the drawing calls the
// file makes; accepted when it reads the file to its end. The output is the
// list.
PeerCheck WpgRawCheck(const std::string& path);

// A WordPerfect graphics file rendered by Dia to a PNG at png (Dia honours
// the angles of arcs, pies and chords, which libwpg does not), cropped to its
// drawing like LibreOffice's renderings; the output is png. A crash of Dia
// is reported as its failure.
PeerCheck DiaRender(const std::string& path, const std::string& png);

// A bitmap file (BMP, PNG, ...) decoded by Pillow; the output is its pixels
// as "r,g,b" each, one line per row, top row first.
PeerCheck PillowDecode(const std::string& path);

// What ezdxf reads in a DXF file: it loads the file, then audits it. The
// check accepts a file that loads and audits with no error.
struct DxfBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
};
struct DxfSummary {
    PeerCheck check;  // the output is everything the reader printed
    int auditErrors = -1;
    std::map<std::string, int> counts;
    std::vector<std::string> texts;
    std::map<std::pair<std::string, int>, DxfBox> boxes;  // by entity type and colour
    std::map<int, DxfBox> closedBoxes;                    // closed polylines by colour
    int Count(const std::string& type) const {
        const auto found = counts.find(type);
        return found == counts.end() ? 0 : found->second;
    }
};
DxfSummary EzdxfSummary(const std::string& path);

// Files converted by LibreOffice in one headless run with a profile and a
// HOME of its own: folder/STEM.EXTENSION for each file (stems must differ),
// in the form LibreOffice picks for that extension (a picture opens in Draw
// and is laid on a page). One check per file, its output the new file's path.
std::vector<PeerCheck> LibreOfficeConvert(const std::vector<std::string>& files, const std::string& folder,
                                          const std::string& extension);

// The size LibreOffice gives each file it opens as a picture: the width and
// height, in inches, of the first frame on the Draw page of its ODG
// conversion (made in folder, as LibreOfficeConvert makes it). LibreOffice
// shrinks a picture larger than its page to the page, so only a picture
// smaller than an A4 page keeps its own size there.
struct PictureSize {
    PeerCheck check;
    double width = 0, height = 0;
};
std::vector<PictureSize> LibreOfficePictureSizes(const std::vector<std::string>& files, const std::string& folder);

// LibreOffice's renderings of files to PNG, made in one headless run with a
// profile and a HOME of its own: folder/STEM.png for each file (stems must
// differ), each cropped to its drawing (LibreOffice lays a picture on a
// page). One check per file, its output the PNG's path.
std::vector<PeerCheck> LibreOfficeRender(const std::vector<std::string>& files, const std::string& folder);

// A drawing Scribus imports (a Micrografx DRW, a PICT; by its extension)
// opened by Scribus, run headless, and exported
// as PDF (testing/peers/scribus_pdf.py), then rendered by Ghostscript to a
// PNG at png, at 72 dots per inch so that a pixel is a point. Scribus
// writes no PDF for a file it cannot read. The output is png. Scribus asks
// which face to put in for a font it lacks, and without a screen that waits
// until the time limit: give text a face it has, by its full name ("DejaVu
// Sans Book").
PeerCheck ScribusRender(const std::string& path, const std::string& png);

// The box of a rendering's drawn pixels (x2, y2 past the last ones) and the
// commonest drawn colour, by Pillow.
struct DrawnExtent {
    PeerCheck check;
    bool empty = true;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int red = 0, green = 0, blue = 0;
    int width() const { return x2 - x1; }
    int height() const { return y2 - y1; }
};
DrawnExtent MeasureDrawn(const std::string& png);

// testing/peers/pictures.py run by /usr/bin/python3 with Pillow: its output
// is what the script printed (see the script for its commands).
PeerCheck PictureTool(const std::vector<std::string>& arguments);

}  // namespace kvr::testing

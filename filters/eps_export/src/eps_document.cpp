// The header, prolog, setup and trailer of the EPS files.
#include "kvr/eps_export/eps_document.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "kvr/eps_export/eps_state.h"
#include "kvr/eps_export/ps_primitives.h"

namespace kvr::eps_export {

// The placeholder box is 30 bytes with its line end: the real box, whose
// values stay below 1000 with the divisor fitting, never needs more.
const std::string_view kEpsBlock1 =
    "%%BoundingBox: 20 40 999 999\r\n"
    "%%TempleteBox: 288 360 288 360\r\n"
    "%%LanguageLevel: 1\r\n"
    "%%EndComments\r\n"
    "%%BeginProlog\r\n"
    "%%BeginResource: procSet:Zorvane_dict\r\n"
    "userdict /ZorvaneDict 40 dict dup begin put\r\n"
    "/bd {bind def} bind def\r\n"
    "/u {} bd\r\n"
    "/U {} bd\r\n"
    "/n {newpath} bd\r\n"
    "/cp {closepath} bd\r\n"
    "/gs {gsave} bd\r\n"
    "/gr {grestore} bd\r\n"
    "/f {fill} bd\r\n"
    "/s {stroke} bd\r\n"
    "/m {moveto} bd\r\n"
    "/l {lineto} bd\r\n"
    "/c {curveto} bd\r\n"
    "/d {setdash} bd\r\n"
    "/sf {setflat} bd\r\n"
    "/sj {setlinejoin} bd\r\n"
    "/sc {setlinecap} bd\r\n"
    "/sw {setlinewidth} bd\r\n"
    "/sm {setmiterlimit} bd\r\n"
    "/g {setgray} bd\r\n"
    "/gc {setrgbcolor} bd\r\n"
    "/z {exch findfont exch scalefont setfont} bd\r\n"
    "/kvr_pt {dup length exch} bd\r\n"
    "/kvr_lorg {0 0 moveto} bd\r\n"
    "/kvr_ft {0 exch 0 exch ashow pop} bd\r\n"
    "/t {kvr_pt kvr_lorg kvr_ft} bd\r\n"
    "/kvr_ctm matrix def\r\n"
    "/kvr_sm {/kvr_ctm kvr_ctm currentmatrix def} bd\r\n"
    "/e {kvr_sm concat} bd\r\n"
    "/T {kvr_ctm setmatrix} bd\r\n";

// The vector is defined for programs that reencode the fonts; the drawing
// commands do not use it. The setup lines make the solid dash pattern
// current, as the dash cache expects at the start of the drawing.
const std::string_view kEpsBlock2 =
    "/ZorvaneVectorcode [\r\n"
    "16#80/grave /circumflex /tilde /dotlessi\r\n"
    "16#84/florin /quotedblleft /quotedblright /guilsinglleft\r\n"
    "16#88/guilsinglright /fi /fl /dagger\r\n"
    "16#8c/daggerdbl /endash /periodcentered /breve\r\n"
    "16#90/quotedblbase /ellipsis /perthousand\r\n"
    "16#a1/exclamdown /cent /sterling\r\n"
    "16#a4/currency /yen /bar /section\r\n"
    "16#a8/dieresis /copyright /ordfeminine /guillemotleft\r\n"
    "16#ac/logicalnot /emdash /registered /spac\r\n"
    "16#b0/ring /spac /spac /spac\r\n"
    "16#b4/acute /spac /paragraph /bullet\r\n"
    "16#b8/cedilla /spac /ordmasculine /guillemotright\r\n"
    "16#bc/spac /spac /spac /questiondown\r\n"
    "16#c0/Agrave /Aacute /Acircumflex /Atilde\r\n"
    "16#c4/Adieresis /Aring /AE /Ccedilla\r\n"
    "16#c8/Egrave /Eacute /Ecircumflex /Edieresis\r\n"
    "16#cc/Igrave /Iacute /Icircumflex /Idieresis\r\n"
    "16#d0/spac /Ntilde /Ograve /Oacute\r\n"
    "16#d4/Ocircumflex /Otilde /Odieresis /OE\r\n"
    "16#d8/Oslash /Ugrave /Uacute /Ucircumflex\r\n"
    "16#dc/Udieresis /space /spac /germandbls\r\n"
    "16#e0/agrave /aacute /acircumflex /atilde\r\n"
    "16#e4/adieresis /aring /ae /ccedilla\r\n"
    "16#e8/egrave /eacute /ecircumflex /edieresis\r\n"
    "16#ec/igrave /iacute /icircumflex /idieresis\r\n"
    "16#f0/space /ntilde /ograve /oacute\r\n"
    "16#f4/ocircumflex /otilde /odieresis /oe\r\n"
    "16#f8/oslash /ugrave /uacute /ucircumflex\r\n"
    "16#fc/udieresis /spac /spac /ydieresis ] def\r\n"
    "%%EndResource\r\n"
    "%%EndProlog\r\n"
    "%%BeginSetup\r\n"
    "%%EndSetup\r\n"
    "0 sf\r\n"
    "0 sj\r\n"
    "0 sc\r\n"
    "2 sw\r\n"
    "4 sm\r\n"
    "[] 0 d\r\n";

namespace {

// The name as a comment's text: a line end or form feed would end the
// comment and let the rest of the name run as PostScript, so they go.
std::string TitleOf(const char* name) {
    std::string title;
    if (!name) return title;
    for (const char* c = name; *c; ++c) {
        if (*c != '\r' && *c != '\n' && *c != '\f') title += *c;
    }
    return title;
}

}  // namespace

FilterStatus WriteEpsHeader(const char* outputName) {
    EpsPrintf("%%!PS-Adobe-3.0 EPSF-3.0\r\n");
    EpsPrintf("%%%%Creator: Nembra(TM) For WINDOWS\r\n");
    // A host that has the file written under a temporary name and renamed
    // afterwards (kvrconv) names the file it will be in KVR_OUTPUT_NAME.
    const char* finalName = std::getenv("KVR_OUTPUT_NAME");
    const std::string title = TitleOf(finalName ? finalName : outputName);
    if (EpsPrintf("%%%%Title: %s\r\n", {title})) return gEps.status;
    gEps.boundingBoxPos = TellPaged(gEps.output);
    if (gEps.boundingBoxPos < 0) return gEps.status = STATUS_SEEK_OUTPUT;
    WritePsBytes(kEpsBlock1);
    return WritePsBytes(kEpsBlock2);
}

FilterStatus WriteEpsTrailer() {
    EpsPrintf("end\r\n");
    EpsPrintf("%%%%Trailer\r\n");
    if (EpsPrintf("%%%%EOF\r\n")) return gEps.status;
    const int64_t end = TellPaged(gEps.output);
    if (end < 0 || SeekPaged(gEps.output, static_cast<int32_t>(gEps.boundingBoxPos), 0) != 0) {
        return gEps.status = STATUS_SEEK_OUTPUT;
    }
    const MirrorBox& b = gEps.drawingBounds;
    // Rounded up, so that the box holds the whole page extent of the
    // drawing when the divisor leaves a fraction.
    const int32_t d = gEps.scaleDivisor;
    const int32_t right = (int32_t{b.maxX} - b.minX + d - 1) / d + EPS_OFFSET_X;
    const int32_t top = (int32_t{b.maxY} - b.minY + d - 1) / d + EPS_OFFSET_Y;
    EpsPrintf("%%%%BoundingBox: %d %d %d %d\r\n",
              {int16_t{EPS_OFFSET_X}, int16_t{EPS_OFFSET_Y}, static_cast<int16_t>(right), static_cast<int16_t>(top)});
    EpsPrintf("%%%%");
    // Leave the output at its end, where the preview is appended.
    if (gEps.status == STATUS_OK && SeekPaged(gEps.output, static_cast<int32_t>(end), 0) != 0) {
        gEps.status = STATUS_SEEK_OUTPUT;
    }
    return gEps.status;
}

}  // namespace kvr::eps_export

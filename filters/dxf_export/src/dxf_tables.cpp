// The fixed texts of a DXF file, the HEADER and the LAYER and STYLE tables.
#include "kvr/dxf_export/dxf_tables.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "kvr/dxf_export/dxf_colors.h"
#include "kvr/dxf_export/dxf_entities.h"
#include "kvr/dxf_export/dxf_writer.h"
#include "kvr/export_geometry/import_curves.h"
#include "kvr/exportmodel/fixed_point.h"

namespace kvr {

namespace {

using Groups = std::initializer_list<std::pair<int, std::string_view>>;

// Codes in this set are written as integers, and the rest go out exactly as their text stands. A
// code that carries reals must stay outside it: with 40 included, the "0.38" of $DIMDLI would pass
// through atoi and come out as 0.
bool IsIntegerCode(int code) { return code == 62 || code == 66 || (code >= 70 && code <= 78); }

// Fixed groups; the values of integer codes are given bare and written six wide.
void AppendGroups(DxfText& text, Groups groups) {
    // The list order is the output order. It carries meaning in DXF, where a group 0 or 9 starts a
    // new item and the codes after it belong to that item.
    for (const auto& [code, value] : groups) {
        if (IsIntegerCode(code)) {
            // The std::string copy supplies the terminating zero that atoi needs and a string_view
            // does not promise. The value "5" under code 70 comes out as 5 preceded by five
            // spaces.
            text.Integer(code, std::atoi(std::string(value).c_str()));
        } else {
            text.Group(code, value);
        }
    }
}

std::string FixedGroups(Groups groups) {
    DxfText text;
    AppendGroups(text, groups);
    // The text is copied out because str() refers to the local DxfText, which ends with this
    // function.
    return std::string(text.str());
}

// One header variable: its name in a group 9, then its values.
void Variable(DxfText& text, std::string_view name, Groups groups) {
    // The form of a value depends on its group code and not on the variable: $DIMSCALE under 40
    // keeps "1.0" as text, while $ORTHOMODE under 70 becomes a padded integer.
    text.Group(9, name);
    AppendGroups(text, groups);
}

// An initializer_list refers to its array without owning it. Initialised directly from braces at
// namespace scope, these arrays last as long as the program, so the lists can be handed to
// Variable by value; a list returned from a function would dangle.
const Groups kPoint3Zero = {{10, "0.0"}, {20, "0.0"}, {30, "0.0"}};
const Groups kXAxis = {{10, "1.0"}, {20, "0.0"}, {30, "0.0"}};
const Groups kYAxis = {{10, "0.0"}, {20, "1.0"}, {30, "0.0"}};

// $LIMMIN through ENDSEC; split ahead of "$LIMCHECK" into the two pieces.
std::string HeaderVariables() {
    DxfText t;
    Variable(t, "$LIMMIN", {{10, "0.0"}, {20, "0.0"}});
    Variable(t, "$LIMMAX", {{10, "12.0"}, {20, "9.0"}});
    Variable(t, "$ORTHOMODE", {{70, "0"}});
    Variable(t, "$REGENMODE", {{70, "1"}});
    Variable(t, "$FILLMODE", {{70, "1"}});
    Variable(t, "$QTEXTMODE", {{70, "0"}});
    Variable(t, "$MIRRTEXT", {{70, "1"}});
    Variable(t, "$DRAGMODE", {{70, "2"}});
    Variable(t, "$LTSCALE", {{40, "1.0"}});
    Variable(t, "$OSMODE", {{70, "0"}});
    Variable(t, "$ATTMODE", {{70, "1"}});
    Variable(t, "$TEXTSIZE", {{40, "0.2"}});
    Variable(t, "$TRACEWID", {{40, "0.05"}});
    Variable(t, "$TEXTSTYLE", {{7, "STANDARD"}});
    Variable(t, "$CLAYER", {{8, "0"}});
    Variable(t, "$CELTYPE", {{6, "BYLAYER"}});
    Variable(t, "$CECOLOR", {{62, "256"}});
    Variable(t, "$DIMSCALE", {{40, "1.0"}});
    Variable(t, "$DIMASZ", {{40, "0.18"}});
    Variable(t, "$DIMEXO", {{40, "0.06"}});
    Variable(t, "$DIMDLI", {{40, "0.38"}});
    Variable(t, "$DIMRND", {{40, "0.0"}});
    Variable(t, "$DIMDLE", {{40, "0.0"}});
    Variable(t, "$DIMEXE", {{40, "0.18"}});
    Variable(t, "$DIMTP", {{40, "0.0"}});
    Variable(t, "$DIMTM", {{40, "0.0"}});
    Variable(t, "$DIMTXT", {{40, "0.18"}});
    Variable(t, "$DIMCEN", {{40, "0.09"}});
    Variable(t, "$DIMTSZ", {{40, "0.0"}});
    // Neighbouring variables with the same code and value share a loop. The loops stand where
    // their names fall in the sequence, so the output still follows the source from top to bottom.
    for (const char* name : {"$DIMTOL", "$DIMLIM"}) Variable(t, name, {{70, "0"}});
    for (const char* name : {"$DIMTIH", "$DIMTOH"}) Variable(t, name, {{70, "1"}});
    for (const char* name : {"$DIMSE1", "$DIMSE2", "$DIMTAD", "$DIMZIN"}) Variable(t, name, {{70, "0"}});
    Variable(t, "$DIMBLK", {{1, ""}});
    for (const char* name : {"$DIMASO", "$DIMSHO"}) Variable(t, name, {{70, "1"}});
    for (const char* name : {"$DIMPOST", "$DIMAPOST"}) Variable(t, name, {{1, ""}});
    Variable(t, "$DIMALT", {{70, "0"}});
    Variable(t, "$DIMALTD", {{70, "2"}});
    Variable(t, "$DIMALTF", {{40, "25.4"}});
    Variable(t, "$DIMLFAC", {{40, "1.0"}});
    Variable(t, "$DIMTOFL", {{70, "0"}});
    Variable(t, "$DIMTVP", {{40, "0.0"}});
    for (const char* name : {"$DIMTIX", "$DIMSOXD", "$DIMSAH"}) Variable(t, name, {{70, "0"}});
    for (const char* name : {"$DIMBLK1", "$DIMBLK2"}) Variable(t, name, {{1, ""}});
    Variable(t, "$DIMSTYLE", {{2, "*UNNAMED"}});
    for (const char* name : {"$DIMCLRD", "$DIMCLRE", "$DIMCLRT"}) Variable(t, name, {{70, "0"}});
    Variable(t, "$DIMTFAC", {{40, "1.0"}});
    Variable(t, "$DIMGAP", {{40, "0.09"}});
    Variable(t, "$LUNITS", {{70, "2"}});
    Variable(t, "$LUPREC", {{70, "4"}});
    Variable(t, "$SKETCHINC", {{40, "0.1"}});
    Variable(t, "$FILLETRAD", {{40, "0.0"}});
    for (const char* name : {"$AUNITS", "$AUPREC"}) Variable(t, name, {{70, "0"}});
    Variable(t, "$MENU", {{1, "acad"}});
    for (const char* name : {"$ELEVATION", "$PELEVATION", "$THICKNESS"}) Variable(t, name, {{40, "0.0"}});
    // MakeFixedTexts searches for this name to cut the text in two. If it were renamed or dropped,
    // the search would give npos and the second substr would throw std::out_of_range.
    Variable(t, "$LIMCHECK", {{70, "0"}});
    Variable(t, "$BLIPMODE", {{70, "1"}});
    for (const char* name : {"$CHAMFERA", "$CHAMFERB"}) Variable(t, name, {{40, "0.0"}});
    Variable(t, "$SKPOLY", {{70, "0"}});
    for (const char* name : {"$TDINDWG", "$TDUSRTIMER"}) Variable(t, name, {{40, "0.0000000000"}});
    Variable(t, "$USRTIMER", {{70, "1"}});
    Variable(t, "$ANGBASE", {{50, "0.0"}});
    for (const char* name : {"$ANGDIR", "$PDMODE"}) Variable(t, name, {{70, "0"}});
    for (const char* name : {"$PDSIZE", "$PLINEWID"}) Variable(t, name, {{40, "0.0"}});
    Variable(t, "$COORDS", {{70, "1"}});
    Variable(t, "$SPLFRAME", {{70, "0"}});
    Variable(t, "$SPLINETYPE", {{70, "6"}});
    Variable(t, "$SPLINESEGS", {{70, "8"}});
    Variable(t, "$ATTDIA", {{70, "0"}});
    Variable(t, "$ATTREQ", {{70, "1"}});
    Variable(t, "$HANDLING", {{70, "0"}});
    Variable(t, "$HANDSEED", {{5, "0"}});
    for (const char* name : {"$SURFTAB1", "$SURFTAB2", "$SURFTYPE", "$SURFU", "$SURFV"}) {
        Variable(t, name, {{70, "6"}});
    }
    Variable(t, "$UCSNAME", {{2, ""}});
    Variable(t, "$UCSORG", kPoint3Zero);
    Variable(t, "$UCSXDIR", kXAxis);
    Variable(t, "$UCSYDIR", kYAxis);
    Variable(t, "$PUCSNAME", {{2, ""}});
    Variable(t, "$PUCSORG", kPoint3Zero);
    Variable(t, "$PUCSXDIR", kXAxis);
    Variable(t, "$PUCSYDIR", kYAxis);
    for (const char* name : {"$USERI1", "$USERI2", "$USERI3", "$USERI4", "$USERI5"}) Variable(t, name, {{70, "0"}});
    for (const char* name : {"$USERR1", "$USERR2", "$USERR3", "$USERR4", "$USERR5"}) Variable(t, name, {{40, "0.0"}});
    Variable(t, "$WORLDVIEW", {{70, "1"}});
    Variable(t, "$SHADEDGE", {{70, "3"}});
    Variable(t, "$SHADEDIF", {{70, "70"}});
    Variable(t, "$TILEMODE", {{70, "1"}});
    Variable(t, "$MAXACTVP", {{70, "16"}});
    Variable(t, "$PINSBASE", kPoint3Zero);
    Variable(t, "$PLIMCHECK", {{70, "0"}});
    // The minimum lies above the maximum on all three axes, the usual way to write an extent that
    // holds no point yet.
    Variable(t, "$PEXTMIN", {{10, "1.00E+20"}, {20, "1.00E+20"}, {30, "1.00E+20"}});
    Variable(t, "$PEXTMAX", {{10, "-1.00E+20"}, {20, "-1.00E+20"}, {30, "-1.00E+20"}});
    Variable(t, "$PLIMMIN", {{10, "0.0"}, {20, "0.0"}});
    Variable(t, "$PLIMMAX", {{10, "12.0"}, {20, "9.0"}});
    for (const char* name : {"$UNITMODE", "$VISRETAIN", "$PLINEGEN"}) Variable(t, name, {{70, "0"}});
    Variable(t, "$PSLTSCALE", {{70, "1"}});
    Variable(t, "$TREEDEPTH", {{70, "3020"}});
    Variable(t, "$DWGCODEPAGE", {{3, "ascii"}});
    // This closes the HEADER section that headerOpening starts, so it has to remain the last group
    // of this text.
    AppendGroups(t, {{0, "ENDSEC"}});
    return std::string(t.str());
}

// One line pattern, with its numbers kept as text so that they are written digit for digit.
// patternLength is not computed: it has to equal the sum of the elements without their signs, as
// in DASHDOT, where 0.5 + 0.25 + 0.0 + 0.25 gives 1.0.
struct LinetypeRow {
    const char* name;
    const char* description;
    const char* patternLength;
    std::initializer_list<const char*> elements;
};

std::string LinetypeTable() {
    static const LinetypeRow kRows[] = {
        {"CONTINUOUS", "Solid line", "0.0", {}},
        {"DASHED", "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __ __", "0.75", {"0.5", "-0.25"}},
        {"DOT", ". . . . . . . . . . . . . . . . . . . . . . . .", "0.25", {"0.0", "-0.25"}},
        {"DASHDOT", "__ . __ . __ . __ . __ . __ . __ . __ . __ . __", "1.0", {"0.5", "-0.25", "0.0", "-0.25"}},
        {"DIVIDE",
         "____ . . ____ . . ____ . . ____ . . ____ . . __",
         "1.25",
         {"0.5", "-0.25", "0.0", "-0.25", "0.0", "-0.25"}},
    };
    DxfText t;
    // The 5 is the number of rows in kRows, kept by hand, and has to change when a row is added or
    // removed.
    AppendGroups(t, {{0, "TABLE"}, {2, "LTYPE"}, {70, "5"}});
    for (const LinetypeRow& row : kRows) {
        AppendGroups(t, {{0, "LTYPE"}, {2, row.name}, {70, "64"}, {3, row.description}, {72, "65"}});
        // The element count goes ahead of the elements, so that a reader knows how many groups 49
        // follow: 6 for DIVIDE, 0 for CONTINUOUS, which then has none.
        t.Integer(73, static_cast<int32_t>(row.elements.size()));
        t.Group(40, row.patternLength);
        // A positive element is a dash, a negative one a gap and 0.0 a dot, so DASHED draws 0.5
        // and skips 0.25.
        for (const char* element : row.elements) t.Group(49, element);
    }
    AppendGroups(t, {{0, "ENDTAB"}});
    return std::string(t.str());
}

DxfFixedTexts MakeFixedTexts() {
    DxfFixedTexts f;
    // The section is left open after $INSBASE, because WriteDxfHeader puts $EXTMIN and $EXTMAX,
    // which depend on the model, between this text and headerVariables.
    f.headerOpening = FixedGroups({{0, "SECTION"},
                                   {2, "HEADER"},
                                   {9, "$ACADVER"},
                                   {1, "AC1009"},
                                   {9, "$INSBASE"},
                                   {10, "0.0"},
                                   {20, "0.0"},
                                   {30, "0.0"}});
    const std::string variables = HeaderVariables();
    // The leading dollar sign keeps the search from matching inside $PLIMCHECK, and the line end
    // makes it match a whole name. Both pieces are cut at this one position, so written one after
    // the other they give back the full text, with $LIMCHECK first in headerClosing.
    const size_t split = variables.find("$LIMCHECK\r\n");
    f.headerVariables = variables.substr(0, split);
    f.headerClosing = variables.substr(split);
    // This opens the TABLES section and dimstyleTable ends it with its ENDSEC. The other tables,
    // LAYER and STYLE included, therefore have to be written after this text and before that one.
    f.tablesHead = FixedGroups(
        {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "VPORT"}, {70, "2"},   {0, "VPORT"}, {2, "*ACTIVE"},
         {70, "0"},      {10, "0.0"},   {20, "0.0"},  {11, "1.0"},  {21, "1.0"}, {12, "6.24"}, {22, "4.5"},
         {13, "0.0"},    {23, "0.0"},   {14, "1.0"},  {24, "1.0"},  {15, "0.0"}, {25, "0.0"},  {16, "0.0"},
         {26, "0.0"},    {36, "1.0"},   {17, "0.0"},  {27, "0.0"},  {37, "0.0"}, {40, "9.0"},  {41, "1.38"},
         {42, "50.0"},   {43, "0.0"},   {44, "0.0"},  {50, "0.0"},  {51, "0.0"}, {71, "0"},    {72, "100"},
         {73, "1"},      {74, "1"},     {75, "0"},    {76, "0"},    {77, "0"},   {78, "0"},    {0, "ENDTAB"}});
    f.linetypeTable = LinetypeTable();
    f.viewTable = FixedGroups({{0, "TABLE"}, {2, "VIEW"}, {70, "0"}, {0, "ENDTAB"}});
    f.ucsTable = FixedGroups({{0, "TABLE"}, {2, "UCS"}, {70, "0"}, {0, "ENDTAB"}});
    f.appidTable =
        FixedGroups({{0, "TABLE"}, {2, "APPID"}, {70, "1"}, {0, "APPID"}, {2, "ACAD"}, {70, "64"}, {0, "ENDTAB"}});
    f.dimstyleTable = FixedGroups({{0, "TABLE"}, {2, "DIMSTYLE"}, {70, "0"}, {0, "ENDTAB"}, {0, "ENDSEC"}});
    f.blocksSection = FixedGroups({{0, "SECTION"}, {2, "BLOCKS"}, {0, "ENDSEC"}});
    // The ENTITIES section stays open here; the trailer's first group closes it, so the entities
    // go between the two.
    f.entitiesHead = FixedGroups({{0, "SECTION"}, {2, "ENTITIES"}});
    f.trailer = FixedGroups({{0, "ENDSEC"}, {0, "EOF"}});
    return f;
}

// A float truncated toward zero into 16 bits, as the extents are measured.
int32_t Short(float value) { return static_cast<int16_t>(TruncToInt32(value)); }

// One axis of the frame: its span and the offset that moves negative
// coordinates to 0. A frame wholly at or above 0 spans from 0 to its far edge.
void MeasureAxis(float a, float b, float& span, float& offset) {
    // One negative coordinate is enough to move the axis. From -100 to 300 the span is 400 and the
    // offset 100; from -300 to -100 the span is 200 and the offset 300. The absolute values make
    // the order of a and b irrelevant.
    if (a < 0.0f || b < 0.0f) {
        span = static_cast<float>(std::abs(Short(static_cast<float>(static_cast<double>(b) - a))));
        offset = static_cast<float>(std::abs(Short(std::min(a, b))));
    } else {
        // The offset is not assigned here and keeps what the caller put in it. From 100 to 300 the
        // span is 300, not 200, since the empty stretch before the frame counts too.
        span = static_cast<float>(std::abs(Short(std::max(a, b))));
    }
}

}  // namespace

const DxfFixedTexts& GetDxfFixedTexts() {
    // The texts are built on the first call and then shared, so the returned reference stays valid
    // until the program ends.
    static const DxfFixedTexts texts = MakeFixedTexts();
    return texts;
}

DxfExtents ComputeDxfExtents(const FixedBox& frame) {
    DxfExtents e;
    const float x0 = CoordToFloat(frame.x0.integer, frame.x0.fraction);
    const float y0 = CoordToFloat(frame.y0.integer, frame.y0.fraction);
    const float x1 = CoordToFloat(frame.x1.integer, frame.x1.fraction);
    const float y1 = CoordToFloat(frame.y1.integer, frame.y1.fraction);
    MeasureAxis(x0, x1, e.width, e.offsetX);
    // The height is measured from the second corner to the first.
    MeasureAxis(y1, y0, e.height, e.offsetY);
    const double w = e.width, h = e.height;
    // The frame counts as wide when its width is at least 12/9 of its height, the proportion of
    // $LIMMAX. The wide case is scaled by its width, the other by its height, so the tighter side
    // decides.
    e.wide = h * 12.0 <= w * 9.0;
    // The factors are 1/10.8 and 1/8.1, so the divisor is w / 10.8 + 1 or h / 8.1 + 1. A frame of
    // 1080 by 810 has 9720 on both sides of the test above, counts as wide and gets 101; 1080 /
    // 101 is about 10.7, below 10.8. Spans are not negative, so an empty frame gives 1 and the
    // divisor cannot reach zero.
    e.divisor = static_cast<float>(e.wide ? (w + 10.8) * 0.0925925925925926 : (h + 8.1) * 0.123456790123457);
    return e;
}

// Besides writing the HEADER section, this sets the transform, offsets and divisors in the global
// gDxfWriter. Entities are placed with that state, so the header has to be written before them,
// and again for another model.
FilterStatus WriteDxfHeader(DxfOutput& output, const ExportModel& model) {
    DxfWriterState& w = gDxfWriter;
    // The writer state outlives a single export, so offsets from an earlier one would still be in
    // place here.
    w.offsetX = w.offsetY = 0.0f;
    const DxfFixedTexts& texts = GetDxfFixedTexts();
    if (output.Write(texts.headerOpening)) return STATUS_WRITE;

    const FixedBox& f = model.frame;
    // The transform takes the frame's corners rounded to whole units, whereas ComputeDxfExtents
    // works on the fractional corners and truncates its spans.
    InitExportTransform(RoundFixed32(f.x0.integer, f.x0.fraction), RoundFixed32(f.y0.integer, f.y0.fraction),
                        RoundFixed32(f.x1.integer, f.x1.fraction), RoundFixed32(f.y1.integer, f.y1.fraction),
                        w.transform);
    // DXF's y axis grows upward.
    w.transform.targetOrientation = ORIENT_X_UP_Y_DOWN;

    const DxfExtents extents = ComputeDxfExtents(f);
    // The offsets and divisors have to be in place before the two AppendDxfPoint calls below. Both
    // axes take the same divisor, which keeps the drawing's proportions.
    w.offsetX = extents.offsetX;
    w.offsetY = extents.offsetY;
    w.divisorX = w.divisorY = extents.divisor;
    // The extents are the frame's corners, placed as the entities are (the
    // transform keeps a drawing inside its frame), so that readers that
    // zoom to them show the drawing whatever the frame's origin.
    w.precision = DXF_ENTITY_PRECISION;
    const ExportTransform& frame = w.transform;
    DxfText t;
    t.Group(9, "$EXTMIN");
    AppendDxfPoint(t, 10, {frame.minX, frame.minY});
    t.Group(9, "$EXTMAX");
    AppendDxfPoint(t, 10, {frame.maxX, frame.maxY});
    if (output.Write(t)) return STATUS_WRITE;
    // The entity precision was needed only for the two extent points.
    w.precision = 0;
    // The order restores the text that MakeFixedTexts cut in two, and the second write is not
    // tried once the first has failed.
    if (output.Write(texts.headerVariables) || output.Write(texts.headerClosing)) return STATUS_WRITE;
    return STATUS_OK;
}

// Pages become layers, one for one and in page order. A model without pages gives a table with a
// count of 0 and no rows.
FilterStatus WriteDxfLayerTable(DxfOutput& output, const ExportModel& model) {
    DxfText t;
    t.Group(0, "TABLE").Group(2, "LAYER").Integer(70, static_cast<int32_t>(model.pages.size()));
    for (const ExportPage& page : model.pages) {
        t.Group(0, "LAYER").Group(2, page.name.empty() ? "0" : page.name);
        // Both low bits must be set to get 4: flags of 1 or 2 give 0, while 3 and 7 give 4, since
        // higher bits are masked off.
        t.Integer(70, (page.flags & 3) == 3 ? 4 : 0);
        // The name has to match a row of LinetypeTable, which defines CONTINUOUS.
        t.Integer(62, 7).Group(6, "CONTINUOUS");
    }
    t.Group(0, "ENDTAB");
    return output.Write(t);
}

// The first pass marks the styles that the pages' fonts fall into, and the second writes one row
// for each marked style. However many fonts share a style, it appears once.
FilterStatus WriteDxfStyleTable(DxfOutput& output, const ExportModel& model) {
    std::array<bool, DXF_TEXT_STYLE_COUNT> used{};
    for (const ExportPage& page : model.pages) {
        const std::vector<AttributeEntry>& table = page.attributeTable;
        // The chain has no stored head, so the first FONT row is found by scanning. A table
        // without one leaves row at the table size and the chain loop is skipped.
        size_t row = 0;
        while (row < table.size() && table[row].type != AttributeType::FONT) ++row;
        // The font chain; a row count bounds a chain that loops.
        for (size_t steps = 0; row < table.size() && steps < table.size(); ++steps) {
            // A row whose data is of another type gives a null pointer and marks nothing, but the
            // chain is still followed through it.
            if (const auto* font = std::get_if<FontAttribute>(&table[row].data))
                used[ClassifyDxfTextStyle(*font)] = true;
            // An index at or past the table size ends the chain. A chain without a loop visits a
            // row once at most, so the step bound never cuts it short.
            row = table[row].nextOfType;
        }
    }
    // STANDARD is written even if no font maps to it, because the header's $TEXTSTYLE names it.
    used[DXF_STYLE_STANDARD] = true;
    int32_t count = 0;
    // The count precedes the rows in the output, so it has to be complete before the first row is
    // written.
    for (bool u : used) count += u ? 1 : 0;
    DxfText t;
    t.Group(0, "TABLE").Group(2, "STYLE").Integer(70, count);
    for (int s = 0; s < DXF_TEXT_STYLE_COUNT; ++s) {
        if (!used[s]) continue;
        const auto style = static_cast<DxfTextStyle>(s);
        t.Group(0, "STYLE").Group(2, DxfTextStyleName(style));
        // A style height of 0.0 means that the height is not fixed, so the one in a text's own
        // group 40 applies.
        AppendGroups(t, {{70, "0"}, {40, "0.0"}, {41, "1.0"}, {50, "0.0"}, {71, "0"}, {42, "0.0"}});
        t.Group(3, DxfTextStyleFontFile(style)).Group(4, "");
    }
    t.Group(0, "ENDTAB");
    return output.Write(t);
}

}  // namespace kvr

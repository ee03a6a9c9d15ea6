#include "operator_table.h"

#include "error_codes.h"
#include "graphics_operators.h"
#include "operators.h"

namespace kvr::ps {

namespace {

constexpr OperatorEntry Row(std::string_view name, OperatorHandler handler) {
    return {name, static_cast<uint16_t>(HashName(name, 100)), handler};
}

}  // namespace

PsStatus OpNotBuilt() { return PS_ERR_UNDEFINED; }

// In the order of the original table: a name that occurs twice (closepath,
// currentflat, currentmatrix) is found at its first row; there is no image.
constexpr std::array<OperatorEntry, kOperatorCount> kOperatorTable = {{
    Row("[", OpNotBuilt),
    Row("]", OpNotBuilt),
    Row("abs", OpNotBuilt),
    Row("add", OpAdd),
    Row("aload", OpNotBuilt),
    Row("and", OpNotBuilt),
    Row("anchorsearch", OpNotBuilt),
    Row("arc", OpArc),
    Row("arcn", OpArcn),
    Row("arcto", OpArcto),
    Row("array", OpNotBuilt),
    Row("ashow", OpNotBuilt),
    Row("astore", OpNotBuilt),
    Row("atan", OpNotBuilt),
    Row("awidthshow", OpNotBuilt),
    Row("begin", OpNotBuilt),
    Row("bind", OpNotBuilt),
    Row("bitshift", OpNotBuilt),
    Row("ceiling", OpNotBuilt),
    Row("charpath", OpCharpath),
    Row("clear", OpNotBuilt),
    Row("cleartomark", OpNotBuilt),
    Row("clip", OpClip),
    Row("clippath", OpClippath),
    Row("closepath", OpClosepath),
    Row("closepath", OpClosepath),
    Row("colorimage", OpNotBuilt),
    Row("concat", OpConcat),
    Row("concatmatrix", OpConcatmatrix),
    Row("copy", OpNotBuilt),
    Row("cos", OpNotBuilt),
    Row("count", OpNotBuilt),
    Row("counttomark", OpNotBuilt),
    Row("currentdash", OpCurrentdash),
    Row("currentdict", OpNotBuilt),
    Row("currentfile", OpNotBuilt),
    Row("currentflat", OpCurrentflat),
    Row("currentfont", OpNotBuilt),
    Row("currenthsbcolor", OpCurrentrgbcolor),
    Row("currentlinecap", OpCurrentlinecap),
    Row("currentlinejoin", OpCurrentlinejoin),
    Row("currentlinewidth", OpCurrentlinewidth),
    Row("currentmatrix", OpCurrentmatrix),
    Row("currentmiterlimit", OpCurrentmiterlimit),
    Row("currentrgbcolor", OpCurrentrgbcolor),
    Row("currentflat", OpCurrentflat),
    Row("currentmatrix", OpCurrentmatrix),
    Row("currentpoint", OpCurrentpoint),
    Row("currenttransfer", OpCurrenttransfer),
    Row("curveto", OpCurveto),
    Row("currentscreen", OpCurrentscreen),
    Row("cvi", OpNotBuilt),
    Row("cvlit", OpNotBuilt),
    Row("cvn", OpNotBuilt),
    Row("cvr", OpNotBuilt),
    Row("cvs", OpNotBuilt),
    Row("cvx", OpNotBuilt),
    Row("def", OpDef),
    Row("defaultmatrix", OpDefaultmatrix),
    Row("definefont", OpNotBuilt),
    Row("dict", OpDict),
    Row("div", OpNotBuilt),
    Row("dtransform", OpDtransform),
    Row("dup", OpDup),
    Row("end", OpNotBuilt),
    Row("eoclip", OpClip),
    Row("eofill", OpFill),
    Row("eq", OpNotBuilt),
    Row("errordict", OpNotBuilt),
    Row("exch", OpNotBuilt),
    Row("exec", OpExec),
    Row("exit", OpExit),
    Row("exp", OpNotBuilt),
    Row("false", OpNotBuilt),
    Row("fill", OpFill),
    Row("findfont", OpNotBuilt),
    Row("flattenpath", OpFlattenpath),
    Row("floor", OpNotBuilt),
    Row("FontDirectory", OpNotBuilt),
    Row("for", OpNotBuilt),
    Row("forall", OpNotBuilt),
    Row("ge", OpNotBuilt),
    Row("gt", OpNotBuilt),
    Row("get", OpNotBuilt),
    Row("getinterval", OpNotBuilt),
    Row("grestore", OpGrestore),
    Row("gsave", OpGsave),
    Row("idiv", OpNotBuilt),
    Row("if", OpNotBuilt),
    Row("ifelse", OpNotBuilt),
    Row("imagemask", OpNotBuilt),
    Row("index", OpNotBuilt),
    Row("itransform", OpItransform),
    Row("idtransform", OpIdtransform),
    Row("known", OpNotBuilt),
    Row("le", OpNotBuilt),
    Row("length", OpNotBuilt),
    Row("lineto", OpLineto),
    Row("ln", OpNotBuilt),
    Row("load", OpNotBuilt),
    Row("loop", OpLoop),
    Row("log", OpNotBuilt),
    Row("lt", OpNotBuilt),
    Row("makefont", OpNotBuilt),
    Row("mark", OpNotBuilt),
    Row("matrix", OpMatrix),
    Row("maxlength", OpNotBuilt),
    Row("moveto", OpMoveto),
    Row("mod", OpNotBuilt),
    Row("mul", OpNotBuilt),
    Row("ne", OpNotBuilt),
    Row("neg", OpNotBuilt),
    Row("newpath", OpNewpath),
    Row("not", OpNotBuilt),
    Row("null", OpNotBuilt),
    Row("or", OpNotBuilt),
    Row("pathbbox", OpPathbbox),
    Row("pathforall", OpPathforall),
    Row("pop", OpPop),
    Row("put", OpNotBuilt),
    Row("putinterval", OpNotBuilt),
    Row("readhexstring", OpNotBuilt),
    Row("readonly", OpNotBuilt),
    Row("repeat", OpRepeat),
    Row("restore", OpRestore),
    Row("rcurveto", OpRcurveto),
    Row("rmoveto", OpRmoveto),
    Row("rlineto", OpRlineto),
    Row("roll", OpNotBuilt),
    Row("rotate", OpRotate),
    Row("round", OpNotBuilt),
    Row("save", OpSave),
    Row("scale", OpScale),
    Row("scalefont", OpNotBuilt),
    Row("setdash", OpSetdash),
    Row("setgray", OpSetgray),
    Row("setflat", OpSetflat),
    Row("setfont", OpNotBuilt),
    Row("setlinecap", OpSetlinecap),
    Row("setlinejoin", OpSetlinejoin),
    Row("setlinewidth", OpSetlinewidth),
    Row("setmatrix", OpSetmatrix),
    Row("setmiterlimit", OpSetmiterlimit),
    Row("setrgbcolor", OpSetrgbcolor),
    Row("setscreen", OpSetscreen),
    Row("settransfer", OpSettransfer),
    Row("show", OpNotBuilt),
    Row("showpage", OpShowpage),
    Row("sin", OpNotBuilt),
    Row("sqrt", OpNotBuilt),
    Row("StandardEncoding", OpNotBuilt),
    Row("string", OpNotBuilt),
    Row("stringwidth", OpNotBuilt),
    Row("stopped", OpNotBuilt),
    Row("store", OpNotBuilt),
    Row("stroke", OpStroke),
    Row("strokepath", OpStroke),
    Row("sub", OpNotBuilt),
    Row("transform", OpTransform),
    Row("translate", OpTranslate),
    Row("true", OpNotBuilt),
    Row("truncate", OpNotBuilt),
    Row("type", OpNotBuilt),
    Row("userdict", OpNotBuilt),
    Row("version", OpNotBuilt),
    Row("where", OpNotBuilt),
    Row("xcheck", OpNotBuilt),
    Row("xor", OpNotBuilt),
    Row("statusdict", OpNotBuilt),
    Row("systemdict", OpNotBuilt),
    Row("setjobtimeout", OpNotBuilt),
    Row("jobtimeout", OpNotBuilt),
    Row("jobname", OpNotBuilt),
}};

constexpr std::array<OperatorEntry, kFontKeyCount> kFontKeyTable = {{
    Row("FontMatrix", FontKeyNoEffect),
    Row("FontType", FontKeyNoEffect),
    Row("FontBBox", FontKeyNoEffect),
    Row("Encoding", OpNotBuilt),
    Row("FontName", FontKeyNoEffect),
    Row("PaintType", FontKeyNoEffect),
    Row("Metrics", FontKeyNoEffect),
    Row("StrokeWidth", FontKeyNoEffect),
    Row("FontInfo", FontKeyNoEffect),
    Row("UniqueID", FontKeyNoEffect),
    Row("CharStrings", FontKeyNoEffect),
    Row("Private", FontKeyNoEffect),
}};

namespace {

constexpr uint32_t kHashSize = 100;

// The rows of each hash value in table order, as chains: a scan of the
// table that skips the rows of other hashes.
struct OperatorIndex {
    std::array<int16_t, kHashSize> first{};
    std::array<int16_t, kOperatorCount> next{};
};

constexpr OperatorIndex BuildOperatorIndex() {
    OperatorIndex index;
    index.first.fill(-1);
    index.next.fill(-1);
    std::array<int16_t, kHashSize> last{};
    last.fill(-1);
    for (size_t row = 0; row < kOperatorCount; ++row) {
        const uint16_t hash = kOperatorTable[row].hash;
        if (last[hash] < 0)
            index.first[hash] = static_cast<int16_t>(row);
        else
            index.next[static_cast<size_t>(last[hash])] = static_cast<int16_t>(row);
        last[hash] = static_cast<int16_t>(row);
    }
    return index;
}

constexpr OperatorIndex kOperatorIndex = BuildOperatorIndex();

}  // namespace

int FindOperator(std::string_view name) {
    const uint32_t hash = HashName(name, kHashSize);
    for (int16_t row = kOperatorIndex.first[hash]; row >= 0; row = kOperatorIndex.next[static_cast<size_t>(row)])
        if (kOperatorTable[static_cast<size_t>(row)].name == name) return row;
    return -1;
}

int FindFontKey(std::string_view name) {
    for (size_t row = 0; row < kFontKeyTable.size(); ++row)
        if (kFontKeyTable[row].name == name) return static_cast<int>(row);
    return -1;
}

}  // namespace kvr::ps

#include "kvr/eps_import/operator_table.h"

#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/graphics_operators.h"
#include "kvr/eps_import/operators.h"

namespace kvr::ps {

namespace {

constexpr OperatorEntry Row(std::string_view name, OperatorHandler handler) {
    return {name, static_cast<uint16_t>(HashName(name, 100)), handler};
}

}  // namespace

// Each name has one row. The order fixes nothing but the order in which
// rows of one hash value are compared; there is no image.
constexpr std::array<OperatorEntry, kOperatorCount> kOperatorTable = {{
    Row("[", OpMark),
    Row("]", OpArrayEnd),
    Row("abs", OpAbs),
    Row("add", OpAdd),
    Row("aload", OpAload),
    Row("and", OpAnd),
    Row("anchorsearch", OpAnchorsearch),
    Row("arc", OpArc),
    Row("arcn", OpArcn),
    Row("arcto", OpArcto),
    Row("array", OpArray),
    Row("ashow", OpAshow),
    Row("astore", OpAstore),
    Row("atan", OpAtan),
    Row("awidthshow", OpAwidthshow),
    Row("begin", OpBegin),
    Row("bind", OpBind),
    Row("bitshift", OpBitshift),
    Row("ceiling", OpCeiling),
    Row("charpath", OpCharpath),
    Row("clear", OpClear),
    Row("cleartomark", OpCleartomark),
    Row("clip", OpClip),
    Row("clippath", OpClippath),
    Row("closepath", OpClosepath),
    Row("colorimage", OpColorimage),
    Row("concat", OpConcat),
    Row("concatmatrix", OpConcatmatrix),
    Row("copy", OpCopy),
    Row("cos", OpCos),
    Row("count", OpCount),
    Row("counttomark", OpCounttomark),
    Row("currentdash", OpCurrentdash),
    Row("currentdict", OpCurrentdict),
    Row("currentfile", OpCurrentfile),
    Row("currentflat", OpCurrentflat),
    Row("currentfont", OpCurrentfont),
    // A stand-in on purpose: it gives the colour's red, green and blue, not
    // its hue, saturation and brightness; the programs met read it only to
    // save a colour around a change.
    Row("currenthsbcolor", OpCurrentrgbcolor),
    Row("currentlinecap", OpCurrentlinecap),
    Row("currentlinejoin", OpCurrentlinejoin),
    Row("currentlinewidth", OpCurrentlinewidth),
    Row("currentmatrix", OpCurrentmatrix),
    Row("currentmiterlimit", OpCurrentmiterlimit),
    Row("currentrgbcolor", OpCurrentrgbcolor),
    Row("currentpoint", OpCurrentpoint),
    Row("currenttransfer", OpCurrenttransfer),
    Row("curveto", OpCurveto),
    Row("currentscreen", OpCurrentscreen),
    Row("cvi", OpCvi),
    Row("cvlit", OpCvlit),
    Row("cvn", OpCvn),
    Row("cvr", OpCvr),
    Row("cvs", OpCvs),
    Row("cvx", OpCvx),
    Row("def", OpDef),
    Row("defaultmatrix", OpDefaultmatrix),
    Row("definefont", OpDefinefont),
    Row("dict", OpDict),
    Row("div", OpDiv),
    Row("dtransform", OpDtransform),
    Row("dup", OpDup),
    Row("end", OpEnd),
    Row("eoclip", OpClip),
    Row("eofill", OpFill),
    Row("eq", OpEq),
    Row("errordict", OpErrordict),
    Row("exch", OpExch),
    Row("exec", OpExec),
    Row("exit", OpExit),
    Row("exp", OpExp),
    Row("false", OpFalse),
    Row("fill", OpFill),
    Row("findfont", OpFindfont),
    Row("flattenpath", OpFlattenpath),
    Row("floor", OpFloor),
    Row("FontDirectory", OpFontDirectory),
    Row("for", OpFor),
    Row("forall", OpForall),
    Row("ge", OpGe),
    Row("gt", OpGt),
    Row("get", OpGet),
    Row("getinterval", OpGetinterval),
    Row("grestore", OpGrestore),
    Row("gsave", OpGsave),
    Row("idiv", OpIdiv),
    Row("if", OpIf),
    Row("ifelse", OpIfelse),
    Row("imagemask", OpImagemask),
    Row("index", OpIndex),
    Row("itransform", OpItransform),
    Row("idtransform", OpIdtransform),
    Row("known", OpKnown),
    Row("le", OpLe),
    Row("length", OpLength),
    Row("lineto", OpLineto),
    Row("ln", OpLn),
    Row("load", OpLoad),
    Row("loop", OpLoop),
    Row("log", OpLog),
    Row("lt", OpLt),
    Row("makefont", OpMakefont),
    Row("mark", OpMark),
    Row("matrix", OpMatrix),
    Row("maxlength", OpMaxlength),
    Row("moveto", OpMoveto),
    Row("mod", OpMod),
    Row("mul", OpMul),
    Row("ne", OpNe),
    Row("neg", OpNeg),
    Row("newpath", OpNewpath),
    Row("not", OpNot),
    Row("null", OpNull),
    Row("or", OpOr),
    Row("pathbbox", OpPathbbox),
    Row("pathforall", OpPathforall),
    Row("pop", OpPop),
    Row("put", OpPut),
    Row("putinterval", OpPutinterval),
    Row("readhexstring", OpReadhexstring),
    Row("readonly", OpReadonly),
    Row("repeat", OpRepeat),
    Row("restore", OpRestore),
    Row("rcurveto", OpRcurveto),
    Row("rmoveto", OpRmoveto),
    Row("rlineto", OpRlineto),
    Row("roll", OpRoll),
    Row("rotate", OpRotate),
    Row("round", OpRound),
    Row("save", OpSave),
    Row("scale", OpScale),
    Row("scalefont", OpScalefont),
    Row("setdash", OpSetdash),
    Row("setgray", OpSetgray),
    Row("setflat", OpSetflat),
    Row("setfont", OpSetfont),
    Row("setlinecap", OpSetlinecap),
    Row("setlinejoin", OpSetlinejoin),
    Row("setlinewidth", OpSetlinewidth),
    Row("setmatrix", OpSetmatrix),
    Row("setmiterlimit", OpSetmiterlimit),
    Row("setrgbcolor", OpSetrgbcolor),
    Row("setscreen", OpSetscreen),
    Row("settransfer", OpSettransfer),
    Row("show", OpShow),
    Row("showpage", OpShowpage),
    Row("sin", OpSin),
    Row("sqrt", OpSqrt),
    Row("StandardEncoding", OpStandardEncoding),
    Row("string", OpString),
    Row("stringwidth", OpStringwidth),
    Row("stopped", OpStopped),
    Row("store", OpStore),
    Row("stroke", OpStroke),
    // A stand-in on purpose: there is no outline of a stroke to make, so
    // strokepath strokes the path at once with the current pen, which is
    // what the fill that usually follows it would show.
    Row("strokepath", OpStroke),
    Row("sub", OpSub),
    Row("transform", OpTransform),
    Row("translate", OpTranslate),
    Row("true", OpTrue),
    Row("truncate", OpTruncate),
    Row("type", OpType),
    Row("userdict", OpUserdict),
    Row("version", OpVersion),
    Row("where", OpWhere),
    Row("xcheck", OpXcheck),
    Row("xor", OpXor),
    Row("statusdict", OpStatusdict),
    Row("systemdict", OpSystemdict),
    Row("setjobtimeout", OpSetjobtimeout),
    Row("jobtimeout", OpJobtimeout),
    Row("jobname", OpJobname),
    // Written by converters that keep a drawing's colours as CMYK.
    Row("setcmykcolor", OpSetcmykcolor),
    // Prologs (LibreOffice's among them) count the dictionary stack on entry
    // and end the dictionaries they began on leaving.
    Row("countdictstack", OpCountdictstack),
    // The level-2 font selection that matplotlib writes before its text.
    Row("selectfont", OpSelectfont),
    // Level 2: matplotlib shows its text one glyph name at a time.
    Row("glyphshow", OpGlyphshow),
    // Level 2's dictionary brackets, and the pattern maker gnuplot's prolog
    // calls on them.
    Row("<<", OpMark),
    Row(">>", OpDictionaryEnd),
    Row("makepattern", OpMakepattern),
    // pstoedit's text: a hexadecimal string read through a filter.
    Row("filter", OpFilter),
    Row("readstring", OpReadstring),
    // cairo's files: a clip rectangle, and Type 1 fonts embedded with their
    // encrypted part.
    Row("rectclip", OpRectclip),
    Row("eexec", OpEexec),
}};

constexpr std::array<OperatorEntry, kFontKeyCount> kFontKeyTable = {{
    Row("FontMatrix", FontKeyNoEffect),
    Row("FontType", FontKeyNoEffect),
    Row("FontBBox", FontKeyNoEffect),
    Row("Encoding", OpStandardEncoding),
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

// Whole names compared byte by byte: operator names are short, and every
// executed name is looked up here.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t at = 0; at < a.size(); ++at)
        if (a[at] != b[at]) return false;
    return true;
}

}  // namespace

int FindOperator(std::string_view name) {
    const uint32_t hash = HashName(name, kHashSize);
    for (int16_t row = kOperatorIndex.first[hash]; row >= 0; row = kOperatorIndex.next[static_cast<size_t>(row)])
        if (SameName(kOperatorTable[static_cast<size_t>(row)].name, name)) return row;
    return -1;
}

int FindFontKey(std::string_view name) {
    for (size_t row = 0; row < kFontKeyTable.size(); ++row)
        if (kFontKeyTable[row].name == name) return static_cast<int>(row);
    return -1;
}

}  // namespace kvr::ps

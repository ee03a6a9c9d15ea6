#include "operator_table.h"

#include "error_codes.h"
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
    Row("[", OpMark),
    Row("]", OpArrayEnd),
    Row("abs", OpAbs),
    Row("add", OpAdd),
    Row("aload", OpAload),
    Row("and", OpAnd),
    Row("anchorsearch", OpAnchorsearch),
    Row("arc", OpNotBuilt),
    Row("arcn", OpNotBuilt),
    Row("arcto", OpNotBuilt),
    Row("array", OpArray),
    Row("ashow", OpAshow),
    Row("astore", OpAstore),
    Row("atan", OpAtan),
    Row("awidthshow", OpAwidthshow),
    Row("begin", OpBegin),
    Row("bind", OpBind),
    Row("bitshift", OpBitshift),
    Row("ceiling", OpCeiling),
    Row("charpath", OpNotBuilt),
    Row("clear", OpClear),
    Row("cleartomark", OpCleartomark),
    Row("clip", OpNotBuilt),
    Row("clippath", OpNotBuilt),
    Row("closepath", OpNotBuilt),
    Row("closepath", OpNotBuilt),
    Row("colorimage", OpColorimage),
    Row("concat", OpNotBuilt),
    Row("concatmatrix", OpNotBuilt),
    Row("copy", OpCopy),
    Row("cos", OpCos),
    Row("count", OpCount),
    Row("counttomark", OpCounttomark),
    Row("currentdash", OpNotBuilt),
    Row("currentdict", OpCurrentdict),
    Row("currentfile", OpCurrentfile),
    Row("currentflat", OpNotBuilt),
    Row("currentfont", OpCurrentfont),
    Row("currenthsbcolor", OpNotBuilt),
    Row("currentlinecap", OpNotBuilt),
    Row("currentlinejoin", OpNotBuilt),
    Row("currentlinewidth", OpNotBuilt),
    Row("currentmatrix", OpNotBuilt),
    Row("currentmiterlimit", OpNotBuilt),
    Row("currentrgbcolor", OpNotBuilt),
    Row("currentflat", OpNotBuilt),
    Row("currentmatrix", OpNotBuilt),
    Row("currentpoint", OpNotBuilt),
    Row("currenttransfer", OpNotBuilt),
    Row("curveto", OpNotBuilt),
    Row("currentscreen", OpNotBuilt),
    Row("cvi", OpCvi),
    Row("cvlit", OpCvlit),
    Row("cvn", OpCvn),
    Row("cvr", OpCvr),
    Row("cvs", OpCvs),
    Row("cvx", OpCvx),
    Row("def", OpDef),
    Row("defaultmatrix", OpNotBuilt),
    Row("definefont", OpDefinefont),
    Row("dict", OpDict),
    Row("div", OpDiv),
    Row("dtransform", OpNotBuilt),
    Row("dup", OpDup),
    Row("end", OpEnd),
    Row("eoclip", OpNotBuilt),
    Row("eofill", OpNotBuilt),
    Row("eq", OpEq),
    Row("errordict", OpErrordict),
    Row("exch", OpExch),
    Row("exec", OpExec),
    Row("exit", OpExit),
    Row("exp", OpExp),
    Row("false", OpFalse),
    Row("fill", OpNotBuilt),
    Row("findfont", OpFindfont),
    Row("flattenpath", OpNotBuilt),
    Row("floor", OpFloor),
    Row("FontDirectory", OpFontDirectory),
    Row("for", OpFor),
    Row("forall", OpForall),
    Row("ge", OpGe),
    Row("gt", OpGt),
    Row("get", OpGet),
    Row("getinterval", OpGetinterval),
    Row("grestore", OpNotBuilt),
    Row("gsave", OpNotBuilt),
    Row("idiv", OpIdiv),
    Row("if", OpIf),
    Row("ifelse", OpIfelse),
    Row("imagemask", OpImagemask),
    Row("index", OpIndex),
    Row("itransform", OpNotBuilt),
    Row("idtransform", OpNotBuilt),
    Row("known", OpKnown),
    Row("le", OpLe),
    Row("length", OpLength),
    Row("lineto", OpNotBuilt),
    Row("ln", OpLn),
    Row("load", OpLoad),
    Row("loop", OpLoop),
    Row("log", OpLog),
    Row("lt", OpLt),
    Row("makefont", OpMakefont),
    Row("mark", OpMark),
    Row("matrix", OpNotBuilt),
    Row("maxlength", OpMaxlength),
    Row("moveto", OpNotBuilt),
    Row("mod", OpMod),
    Row("mul", OpMul),
    Row("ne", OpNe),
    Row("neg", OpNeg),
    Row("newpath", OpNotBuilt),
    Row("not", OpNot),
    Row("null", OpNull),
    Row("or", OpOr),
    Row("pathbbox", OpNotBuilt),
    Row("pathforall", OpNotBuilt),
    Row("pop", OpPop),
    Row("put", OpPut),
    Row("putinterval", OpPutinterval),
    Row("readhexstring", OpReadhexstring),
    Row("readonly", OpReadonly),
    Row("repeat", OpRepeat),
    Row("restore", OpNotBuilt),
    Row("rcurveto", OpNotBuilt),
    Row("rmoveto", OpNotBuilt),
    Row("rlineto", OpNotBuilt),
    Row("roll", OpRoll),
    Row("rotate", OpNotBuilt),
    Row("round", OpRound),
    Row("save", OpNotBuilt),
    Row("scale", OpNotBuilt),
    Row("scalefont", OpScalefont),
    Row("setdash", OpNotBuilt),
    Row("setgray", OpNotBuilt),
    Row("setflat", OpNotBuilt),
    Row("setfont", OpSetfont),
    Row("setlinecap", OpNotBuilt),
    Row("setlinejoin", OpNotBuilt),
    Row("setlinewidth", OpNotBuilt),
    Row("setmatrix", OpNotBuilt),
    Row("setmiterlimit", OpNotBuilt),
    Row("setrgbcolor", OpNotBuilt),
    Row("setscreen", OpNotBuilt),
    Row("settransfer", OpNotBuilt),
    Row("show", OpShow),
    Row("showpage", OpShowpage),
    Row("sin", OpSin),
    Row("sqrt", OpSqrt),
    Row("StandardEncoding", OpStandardEncoding),
    Row("string", OpString),
    Row("stringwidth", OpStringwidth),
    Row("stopped", OpStopped),
    Row("store", OpStore),
    Row("stroke", OpNotBuilt),
    Row("strokepath", OpNotBuilt),
    Row("sub", OpSub),
    Row("transform", OpNotBuilt),
    Row("translate", OpNotBuilt),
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

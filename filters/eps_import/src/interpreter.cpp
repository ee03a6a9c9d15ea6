#include "kvr/eps_import/interpreter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <new>
#include <optional>
#include <vector>

#include "kvr/eps_import/bracketed_text.h"
#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/dsc_comments.h"
#include "kvr/eps_import/element_text.h"
#include "kvr/eps_import/eps_header.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/font_tables.h"
#include "kvr/eps_import/graphics_state.h"
#include "kvr/eps_import/hex_literal.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operator_table.h"
#include "kvr/eps_import/operators.h"
#include "kvr/eps_import/path_objects.h"
#include "kvr/eps_import/run_state.h"
#include "kvr/eps_import/source_reader.h"
#include "kvr/eps_import/string_literal.h"
#include "kvr/eps_import/system_dictionaries.h"
#include "kvr/eps_import/tokens.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"

namespace kvr::ps {

namespace {

SourceReader gSource;
ProgressStep gProgress;       // the last value reported in this run
bool gInsideComment = false;  // the last chunk ended inside a comment line

constexpr size_t kOpenArrayRow = 0;   // "["
constexpr size_t kCloseArrayRow = 1;  // "]"

// A token that is no bracketed item: a number, or the dictionary a
// procedure holds as an element, is pushed; anything else run.
PsStatus RunToken(std::string_view token) {
    const NumberToken number = ClassifyNumber(token);
    if (number.kind == NumberToken::Integer) return PushChecked(PsObject::Integer(number.integer));
    if (number.kind == NumberToken::Real) {
        // A literal beyond the real range would put infinities into the
        // drawing: the program stops there.
        if (!std::isfinite(number.real)) return PS_ERR_RANGE;
        return PushChecked(PsObject::Real(number.real));
    }
    if (std::optional<PsObject> dictionary = DecodeDictionaryElement(token)) return PushChecked(*dictionary);
    return ExecuteName(token);
}

// What a name's definition does: a procedure runs, a font key's name runs
// the key, anything else is pushed (sharing its text block).
PsStatus RunDefinition(const PsObject& value) {
    if (value.type == PS_PROCEDURE) return ExecuteProcedure(value.block);
    if (value.type == PS_NAME) {
        const int key = FindFontKey(value.text());
        if (key >= 0) return kFontKeyTable[static_cast<size_t>(key)].handler();
    }
    return PushChecked(value);
}

// The operators whose names no dictionary of the stack held at their last
// lookup, each with the lookup epoch of that lookup: while the epoch
// stands, such a name runs its operator without a search of the stack.
class UnshadowedOperators {
public:
    bool Holds(int row) const { return row >= 0 && epochs_[static_cast<size_t>(row)] == LookupEpoch(); }
    void Note(int row) {
        if (row >= 0) epochs_[static_cast<size_t>(row)] = LookupEpoch();
    }

private:
    std::array<uint64_t, kOperatorCount> epochs_{};
};

UnshadowedOperators gUnshadowed;

bool IsRunning(const BoundName& name) {
    for (int at = 0; at < gRun.namesRunning; ++at)
        if (gRun.nameHashes[static_cast<size_t>(at)] == name.hash() && gRun.nameExec[static_cast<size_t>(at)] == name.text())
            return true;
    return false;
}

PsStatus RunCode(const ProcedureCode& code);

// Moves the input to the PostScript section and gives its length.
PsStatus FrameSection(PagedFile* input, uint32_t& byteCount) {
    if (SeekPaged(input, 0, 0) != 0) return STATUS_SEEK_INPUT;
    std::array<uint8_t, kDosEpsHeaderSize> head{};
    const uint32_t got = ReadHuge(head.data(), 1, 4, input);
    if (got < 1) return STATUS_READ;
    if (SeekPaged(input, 0, 0) != 0) return STATUS_SEEK_INPUT;
    if (HasDosEpsMagic(head.data(), got)) {
        if (ReadHuge(head.data(), 1, kDosEpsHeaderSize, input) != kDosEpsHeaderSize) return STATUS_READ;
        const DosEpsHeader header = ParseDosEpsHeader(head);
        if (header.postScriptOffset > INT32_MAX) return STATUS_SEEK_INPUT;
        byteCount = header.postScriptLength;
        return SeekPaged(input, static_cast<int32_t>(header.postScriptOffset), 0) == 0 ? 0 : STATUS_SEEK_INPUT;
    }
    if (SeekPaged(input, 0, 2) != 0) return STATUS_SEEK_INPUT;
    const int64_t length = TellPaged(input);
    if (length < 0) return STATUS_SEEK_INPUT;
    byteCount = static_cast<uint32_t>(std::min<int64_t>(length, UINT32_MAX));
    return SeekPaged(input, 0, 0) == 0 ? 0 : STATUS_SEEK_INPUT;
}

// An item that does not close within the chunk is scanned again at the
// start of the next one; one that does not close before the section ends
// is an error.
PsStatus KeepUnclosedItem(size_t start, size_t& at, size_t chunkLength) {
    if (!gSource.BytesRemain()) return PS_ERR_SYNTAX;
    gSource.KeepFrom(start);
    at = chunkLength;
    return 0;
}

PsStatus ScanHexLiteral(std::string_view chunk, size_t& at) {
    const HexLiteral literal = ScanHexString(chunk, at);
    if (!literal.closed) return KeepUnclosedItem(at, at, chunk.size());
    if (PsStatus status = CheckPushRoom(1)) return status;
    DecodeHexColour(literal.text);
    at += literal.consumed;
    if (literal.items == 1)
        Push(PsObject::Integer(static_cast<int32_t>(ParseHex(literal.text))));
    else
        Push(PsObject::Text(PS_HEX_STRING, literal.items, MakeBlock(literal.text)));
    return 0;
}

PsStatus ScanString(std::string_view chunk, size_t& at) {
    StringLiteral literal = ScanStringLiteral(chunk.substr(at));
    if (!literal.closed) return KeepUnclosedItem(at, at, chunk.size());
    if (PsStatus status = CheckPushRoom(1)) return status;
    const uint16_t count = StringLength(literal.characters);
    // The length word of a scanned string counts one more than its characters.
    Push(PsObject::Text(PS_STRING, count, MakeBlock(literal.characters, static_cast<uint16_t>(count + 1))));
    at += literal.consumed;
    return 0;
}

PsStatus ScanProcedure(std::string_view chunk, size_t& at) {
    const BracketedText item = ScanBracketedText(chunk, at);
    if (!item.closed) return KeepUnclosedItem(at, at, chunk.size());
    if (PsStatus status = CheckPushRoom(1)) return status;
    // A procedure's text ends at its first NUL.
    const std::string_view body = std::string_view(item.body).substr(0, item.body.find('\0'));
    Push(PsObject::Text(PS_PROCEDURE, body.empty() ? 0 : item.elements, MakeBlock(body)));
    at += item.consumed;
    return 0;
}

// One top-level element at chunk[at] (not white space).
PsStatus ScanElement(std::string_view chunk, size_t& at) {
    switch (chunk[at]) {
        case '\0': ++at; return 0;
        case '%':
            ++at;
            if (!ReadDscComment(chunk, at)) gInsideComment = true;
            return 0;
        case '(': return ScanString(chunk, at);
        case '{': return ScanProcedure(chunk, at);
        case '<': return ScanHexLiteral(chunk, at);
        case '[':
        case ']': {
            ++at;
            if (PsStatus status = CountOperation()) return status;
            return kOperatorTable[chunk[at - 1] == '[' ? kOpenArrayRow : kCloseArrayRow].handler();
        }
        case '/': {
            const size_t length = TokenLength(chunk.substr(at));
            const std::string_view name = chunk.substr(at + 1, length - 1);
            at += length;
            return PushChecked(PsObject::Name(name));
        }
        default: {
            const size_t length = TokenLength(chunk.substr(at));
            const std::string_view token = chunk.substr(at, length);
            at += length;
            if (PsStatus status = CountOperation()) return status;
            return RunToken(token);
        }
    }
}

bool IsTopLevelSpace(char c) { return IsPsWhiteSpace(c) || c == 26 || c == 4; }

PsStatus ScanChunk() {
    size_t& at = gSource.position;
    if (gInsideComment) {
        if (!SkipCommentLine(gSource.chunk(), at)) return 0;
        gInsideComment = false;
    }
    // An operator may read on in the source (readhexstring), into the
    // next chunk: the chunk is taken afresh after each element.
    while (at < gSource.chunk().size()) {
        const std::string_view chunk = gSource.chunk();
        if (IsTopLevelSpace(chunk[at])) {
            ++at;
            continue;
        }
        if (PsStatus status = ScanElement(chunk, at)) return status;
        if (gOptions && gOptions->progressProc) {
            const size_t scanned = std::min(at, gSource.chunk().size());
            const uint32_t done = gSource.chunkOffset() + static_cast<uint32_t>(scanned);
            if (PsStatus status = ReportProgress(gProgress, gOptions, done, gSource.total())) return status;
        }
    }
    return 0;
}

// Releases the run's state however the run ends.
struct RunScope {
    ~RunScope() {
        ReleaseInterpreter();
        gRun.objects.reset();  // only when the run did not hand them out
    }
};

}  // namespace

PsStatus ExecuteName(std::string_view name) {
    BoundName bound(name);
    return ExecuteName(bound);
}

PsStatus ExecuteName(BoundName& name) {
    if (PsStatus status = CountOperation()) return status;
    const bool running = IsRunning(name);
    struct NameScope {
        bool pushed = false;
        ~NameScope() {
            if (pushed) --gRun.namesRunning;
        }
    } scope;
    const int row = name.row();
    if (!running) {
        if (gRun.namesRunning >= kNameExecDepth) return PS_ERR_EXECSTACK_OVERFLOW;
        // The entry keeps its storage from one name to the next.
        gRun.nameHashes[static_cast<size_t>(gRun.namesRunning)] = name.hash();
        gRun.nameExec[static_cast<size_t>(gRun.namesRunning++)].assign(name.text());
        scope.pushed = true;
        if (!gUnshadowed.Holds(row)) {
            if (const DictEntry* entry = name.Lookup()) {
                const PsObject value = entry->value;  // the entry may move while it runs
                return RunDefinition(value);
            }
            gUnshadowed.Note(row);
        }
    }
    if (row >= 0) return kOperatorTable[static_cast<size_t>(row)].handler();
    if (!running) {
        if (const DictEntry* entry = LookupInNestedDicts(name.text())) {
            const PsObject value = entry->value;
            return RunDefinition(value);
        }
    }
    const int key = FindFontKey(name.text());
    if (key >= 0) return kFontKeyTable[static_cast<size_t>(key)].handler();
    gRun.undefinedName.assign(name.text());
    return PS_ERR_UNDEFINED;
}

PsStatus ExecuteProcedure(const Block& block) {
    if (!block) return STATUS_NO_MEMORY;
    if (gRun.procedureDepth >= kProcedureDepth) return PS_ERR_EXECSTACK_OVERFLOW;
    // Running the tokens may change the block: the run holds the tokens of
    // the text as it was when it began.
    const std::shared_ptr<const ProcedureCode> code = CodeOf(*block);
    return RunCode(*code);
}

PsStatus ExecuteProcedure(std::string_view text) {
    if (gRun.procedureDepth >= kProcedureDepth) return PS_ERR_EXECSTACK_OVERFLOW;
    const std::shared_ptr<const ProcedureCode> code = CompileProcedure(
        std::make_shared<const std::string>(text.substr(0, std::min(text.size(), text.find('\0')))));
    return RunCode(*code);
}

namespace {

PsStatus RunToken(const ProcedureToken& token) {
    switch (token.kind) {
        case ProcedureToken::Integer: return PushChecked(PsObject::Integer(token.value));
        case ProcedureToken::Real: return PushChecked(PsObject::Real(std::bit_cast<float>(token.value)));
        // A literal beyond the real range would put infinities into the
        // drawing: the program stops there.
        case ProcedureToken::RealTooLarge: return PS_ERR_RANGE;
        case ProcedureToken::Word:
            if (std::optional<PsObject> dictionary = DecodeDictionaryElement(token.name->text()))
                return PushChecked(*dictionary);
            return ExecuteName(*token.name);
        case ProcedureToken::LiteralName: return PushChecked(PsObject::Name(token.literal));
        case ProcedureToken::String:
            return PushChecked(PsObject::Text(PS_STRING, token.attribute, MakeSharedBlock(token.body, nullptr)));
        case ProcedureToken::Nested:
            return PushChecked(PsObject::Text(token.type, token.attribute, MakeSharedBlock(token.body, token.cache)));
        case ProcedureToken::Mark: return PushChecked(PsObject::Mark());
    }
    return 0;
}

PsStatus RunCode(const ProcedureCode& code) {
    if (gRun.procedureDepth >= kProcedureDepth) return PS_ERR_EXECSTACK_OVERFLOW;
    if (PsStatus status = CountOperation()) return status;
    struct DepthScope {
        DepthScope() { ++gRun.procedureDepth; }
        ~DepthScope() { --gRun.procedureDepth; }
    } depth;
    for (const ProcedureToken& token : code.tokens) {
        if (PsStatus status = CountOperation()) return status;
        if (PsStatus status = RunToken(token)) return status;
    }
    return 0;
}

}  // namespace

PsStatus StartInterpreter() {
    gOperands.clear();
    gOperands.reserve(kOperandStackSize);
    gDictStack.clear();
    gRun.namesRunning = 0;
    gRun.procedureDepth = 0;
    gRun.definedAtUserLevel = false;
    gRun.currentFile = false;
    gRun.statusdict = 0;
    gRun.systemdict = 0;
    gRun.saveName = MakeBlock("saveVMid");

    gRun.userdict = NewDictionary(11);
    gDictStack.push_back({gRun.userdict, 11});
    // setstrokeadjust consumes its operand.
    DictInsert(*FindDictionary(gRun.userdict), "setstrokeadjust", PsObject::Text(PS_PROCEDURE, 1, MakeBlock("pop")));
    if (PsStatus status = DefineProduct()) return status;
    gRun.errordict = NewDictionary(10);
    if (PsStatus status = BuildStandardFonts()) return status;

    std::copy(std::begin(kDefaultBoundingBox), std::end(kDefaultBoundingBox), gRun.boundingBox);
    gRun.fileBoxSeen = false;
    gRun.scaleFixed = false;
    ChooseDrawingScale(kDefaultBoundingBox);
    StartGraphicsState();
    StartPathMarkers();
    return 0;
}

uint32_t SourceOffset() {
    return gSource.chunkOffset() + static_cast<uint32_t>(std::min(gSource.position, gSource.chunk().size()));
}

PsStatus ReadHexFromSource(size_t maxBytes, std::string& digits) {
    digits.clear();
    for (;;) {
        const std::string_view chunk = gSource.chunk();
        size_t& at = gSource.position;
        while (at < chunk.size() && digits.size() < 2 * maxBytes) {
            const char c = chunk[at];
            if (std::isxdigit(static_cast<unsigned char>(c)))
                digits.push_back(c);
            else if (!IsTopLevelSpace(c))
                return 0;
            ++at;
        }
        if (digits.size() >= 2 * maxBytes || !gSource.BytesRemain()) return 0;
        if (PsStatus status = gSource.ReadChunk()) return status;
    }
}

PsStatus SkipSourcePast(std::string_view word) {
    // The word's first character appears in it only once, so a mismatch
    // restarts the match at that character or before it.
    size_t matched = 0;
    for (;;) {
        const std::string_view chunk = gSource.chunk();
        size_t& at = gSource.position;
        while (at < chunk.size()) {
            const char c = chunk[at++];
            matched = c == word[matched] ? matched + 1 : c == word[0] ? 1 : 0;
            if (matched == word.size()) return 0;
        }
        if (!gSource.BytesRemain()) return 0;
        if (PsStatus status = gSource.ReadChunk()) return status;
    }
}

void ReleaseInterpreter() {
    gOperands.clear();
    gOperands.shrink_to_fit();
    gDictStack.clear();
    gRun.namesRunning = 0;
    gRun.saveName.reset();
    ReleaseDictionaries();
    ReleaseFonts();
    RefundDrawing();
    gSource.Release();
    ReleaseGraphicsState();
    StartPathMarkers();
    gRun.lastObject = nullptr;
}

PsStatus InterpretSection(PagedFile* input) {
    ResetMemoryBudget();
    gRun.drawingCharged = 0;
    gRun.page = PageBounds{};
    gRun.operations = 0;
    gRun.objects.reset();
    gRun.lastObject = nullptr;
    gProgress = ProgressStep{};
    gInsideComment = false;
    gRun.undefinedName.clear();

    uint32_t byteCount = 0;
    PsStatus status = FrameSection(input, byteCount);
    try {
        if (status == 0) {
            gSource.Start(input, byteCount);
            status = StartInterpreter();
        }
        while (status == 0 && gSource.BytesRemain()) {
            status = gSource.ReadChunk();
            if (status == 0) status = ScanChunk();
        }
    } catch (const std::bad_alloc&) {
        // Memory, or the run's memory budget, ran out: the run ends here
        // like on any other error.
        status = STATUS_NO_MEMORY;
    }
    return status;
}

FilterStatus RunPostScript(PagedFile* input, std::unique_ptr<DrawObject>& objects) {
    RunScope scope;
    const PsStatus status = InterpretSection(input);
    objects = std::move(gRun.objects);
    return MapInterpreterStatus(status);
}

}  // namespace kvr::ps

#include "kvr/eps_import/procedure_code.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kvr/eps_import/operator_table.h"
#include "kvr/eps_import/string_literal.h"
#include "kvr/eps_import/tokens.h"

namespace kvr::ps {

BoundName::BoundName(std::string_view text) : key_(text), row_(FindOperator(text)) {}

DictEntry* BoundName::Lookup() {
    const uint64_t epoch = LookupEpoch();
    if (epoch_ != epoch) {
        entry_ = LookupName(key_);
        epoch_ = epoch;
    }
    return entry_;
}

ProcedureCode::~ProcedureCode() { RefundMemory(charged); }

namespace {

// What a token costs beyond the array slot: the texts it holds and its
// bookkeeping.
size_t TokenCost(const ProcedureToken& token) {
    size_t cost = 0;
    if (token.body) cost += token.body->size() + 48;
    if (token.cache) cost += sizeof(CodeCache) + 32;
    if (token.name) cost += sizeof(BoundName) + 16;
    return cost;
}

ProcedureToken WordToken(std::string_view text) {
    ProcedureToken token;
    token.kind = ProcedureToken::Word;
    token.name = std::make_unique<BoundName>(text);
    return token;
}

// A token that is no bracketed item, as the run would take it: a number is
// decided here; whether a name stands for a dictionary depends on the
// dictionaries of the run, and is asked when it runs.
ProcedureToken PlainToken(std::string_view text) {
    const NumberToken number = ClassifyNumber(text);
    ProcedureToken token;
    if (number.kind == NumberToken::Integer) {
        token.kind = ProcedureToken::Integer;
        token.value = number.integer;
    } else if (number.kind == NumberToken::Real) {
        token.kind = std::isfinite(number.real) ? ProcedureToken::Real : ProcedureToken::RealTooLarge;
        token.value = std::bit_cast<int32_t>(number.real);
    } else {
        return WordToken(text);
    }
    return token;
}

ProcedureToken MarkToken() {
    ProcedureToken token;
    token.kind = ProcedureToken::Mark;
    return token;
}

}  // namespace

std::shared_ptr<const ProcedureCode> CompileProcedure(std::shared_ptr<const std::string> source) {
    auto code = std::make_shared<ProcedureCode>();
    code->source = std::move(source);
    const std::string_view view = *code->source;
    std::vector<ProcedureToken>& tokens = code->tokens;
    size_t charged = 0;
    const auto add = [&](ProcedureToken token) {
        const size_t cost = TokenCost(token) + sizeof(ProcedureToken);
        ChargeMemory(cost);
        charged += cost;
        code->charged = charged;
        tokens.push_back(std::move(token));
    };
    size_t at = 0;
    std::optional<std::vector<size_t>> unclosed;
    while (at < view.size()) {
        const char c = view[at];
        if (IsPsWhiteSpace(c)) {
            ++at;
            continue;
        }
        if (c == '[' && unclosed && std::binary_search(unclosed->begin(), unclosed->end(), at)) {
            ++at;
            add(MarkToken());
        } else if (c == '(') {
            StringLiteral literal = ScanStringLiteral(view.substr(at));
            // A string the text does not close takes the rest of it.
            at += literal.closed ? literal.consumed : view.size() - at;
            ProcedureToken token;
            token.kind = ProcedureToken::String;
            token.attribute = StringLength(literal.characters);
            token.body = std::make_shared<std::string>(std::move(literal.characters));
            add(std::move(token));
        } else if (c == '{' || c == '[') {
            NestedItem item = CopyNestedItem(view.substr(at));
            if (c == '[' && item.closing == '\0') {
                // An array the procedure does not close is begun by a mark, as
                // at the top level; what follows runs as usual (gnuplot: "SDict
                // begin [ /Title (...) /DOCINFO pdfmark end"). The brackets
                // that run to the end are found once, so that a text of them
                // is not scanned again for each.
                if (!unclosed) unclosed = UnclosedBrackets(view);
                ++at;
                add(MarkToken());
            } else if (c == '[' && item.closing != ']') {
                // "[" closed by "}" runs as the name of what it encloses.
                at += item.consumed;
                auto body = std::make_shared<std::string>(std::move(item.text));
                ProcedureToken token = WordToken(*body);
                token.body = std::move(body);
                add(std::move(token));
            } else {
                at += item.consumed;
                ProcedureToken token;
                token.kind = ProcedureToken::Nested;
                token.type = c == '{' ? PS_PROCEDURE : PS_ARRAY;
                token.attribute = item.elements;
                token.body = std::make_shared<std::string>(std::move(item.text));
                token.cache = std::make_shared<CodeCache>();
                add(std::move(token));
            }
        } else if (c == '/') {
            const size_t length = TokenLength(view.substr(at));
            ProcedureToken token;
            token.kind = ProcedureToken::LiteralName;
            token.literal = view.substr(at + 1, length - 1);
            add(std::move(token));
            at += length;
        } else {
            const size_t length = TokenLength(view.substr(at));
            add(PlainToken(view.substr(at, length)));
            at += length;
        }
    }
    return code;
}

std::shared_ptr<const ProcedureCode> CodeOf(const TextBlock& block) {
    CodeCache& cache = block.Cache();
    if (!cache.code) cache.code = CompileProcedure(block.Snapshot());
    return cache.code;
}

}  // namespace kvr::ps

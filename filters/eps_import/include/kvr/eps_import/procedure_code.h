// Procedure bodies as token arrays: a procedure's text is scanned once, the
// first time it runs, into the elements it holds, each with what the scan
// decided about it (a number's value, a name's operator row); every later
// run steps through the array instead of scanning the text again.
//
// The array belongs to the text it was made from, never to a block: a block
// whose text changes drops it (ps_objects.h), so a run always sees the
// elements of the text it began with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps {

// A name as a procedure holds it: its operator row, looked up once, and the
// entry of the dictionary stack it found at its last lookup with the lookup
// epoch of then. While the epoch stands, that lookup would find the same
// entry again (dictionaries.h), so it is not made again; a redefinition by
// a new key, begin or end moves the epoch and the next run looks anew.
class BoundName {
public:
    explicit BoundName(std::string_view text);

    std::string_view text() const { return key_.text; }
    size_t hash() const { return key_.hash; }
    int row() const { return row_; }
    // The entry a lookup of the name in the dictionary stack finds now.
    DictEntry* Lookup();

private:
    HashedKey key_;
    int row_;
    uint64_t epoch_ = 0;  // 0: never looked up
    DictEntry* entry_ = nullptr;
};

// One element of a procedure body, in the order the text holds them.
struct ProcedureToken {
    enum Kind : uint8_t {
        Integer,      // pushes value
        Real,         // pushes the float of value's bits
        RealTooLarge, // a literal beyond the real range: the run stops
        Word,         // a dictionary element is pushed, any other name runs
        LiteralName,  // /name: pushes the name
        String,       // pushes a string of body
        Nested,       // pushes an array or procedure of body
        Mark,         // a "[" the text does not close
    };
    Kind kind = Integer;
    uint16_t type = 0;       // Nested: PS_PROCEDURE or PS_ARRAY
    uint16_t attribute = 0;  // String: its length; Nested: its element count
    int32_t value = 0;
    std::shared_ptr<std::string> body;  // String, Nested, and a Word of a bracketed item
    // Nested: the tokens of body, shared by every block pushed from it.
    std::shared_ptr<CodeCache> cache;
    std::unique_ptr<BoundName> name;  // Word
    std::string_view literal;         // LiteralName: into the source
};

struct ProcedureCode {
    // The text the tokens' views point into, held for them.
    std::shared_ptr<const std::string> source;
    std::vector<ProcedureToken> tokens;
    size_t charged = 0;

    ProcedureCode() = default;
    ProcedureCode(const ProcedureCode&) = delete;
    ProcedureCode& operator=(const ProcedureCode&) = delete;
    ~ProcedureCode();
};

// The tokens of a procedure text (its first NUL ends nothing here: the
// caller has cut it). Charged to the run's memory budget while it lives.
std::shared_ptr<const ProcedureCode> CompileProcedure(std::shared_ptr<const std::string> source);

// The tokens of the block's text as it is now: made on the first run of
// that text and kept with it.
std::shared_ptr<const ProcedureCode> CodeOf(const TextBlock& block);

}  // namespace kvr::ps

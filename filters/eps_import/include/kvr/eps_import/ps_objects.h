// The value model of the PostScript interpreter: typed objects whose
// composite values are lines of PostScript text kept in shared text blocks.
//
// A text block is reference-counted and shared by every holder (operand
// stack slots, dictionary entries, the graphics state): a change made through
// one holder is seen by all, and a block goes when its last holder does.
// Dictionaries are owned by the run (dictionaries.h) and named by a handle.
// Every block and dictionary is charged to the run's memory budget, so a
// program cannot make the interpreter hold more than that.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace kvr::ps {

// An interpreter status: 0, an interpreter error code (error_codes.h) or a
// filter status.
using PsStatus = uint16_t;

enum PsType : uint16_t {
    PS_NULL = 0,
    PS_INTEGER = 1,
    PS_BOOLEAN = 2,
    PS_REAL = 3,
    PS_ARRAY = 4,
    PS_PROCEDURE = 5,
    PS_STRING = 6,
    PS_NAME = 7,
    PS_MATRIX = 8,
    PS_FONT = 9,
    PS_HEX_STRING = 10,
    PS_HEX_DATA = 11,
    PS_MARK = 16,
    PS_SAVE = 32,
    PS_DICTIONARY = 128,
};

// What one run may hold in text blocks and dictionaries together; beyond it
// an allocation fails as if memory were exhausted.
constexpr size_t kRunMemoryBudget = size_t{256} << 20;

// Charges bytes to the run's budget (std::bad_alloc beyond it) and gives
// them back. ResetMemoryBudget starts a run from nothing held.
void ChargeMemory(size_t bytes);
void RefundMemory(size_t bytes);
size_t MemoryHeld();
// std::bad_alloc unless bytes more would stay within the budget: for work
// buffers that become a block, checked before they are built.
void CheckMemoryFor(size_t bytes);
void ResetMemoryBudget();

struct ProcedureCode;
// Where the tokens of a procedure text are kept once they are made
// (procedure_code.h), for every block that holds that text unchanged.
struct CodeCache {
    std::shared_ptr<const ProcedureCode> code;
};

class TextBlock {
public:
    // lengthWord: the block's length word; cvs reads it as the string's
    // capacity, every other reader goes by the text.
    TextBlock(std::string_view text, uint16_t lengthWord);
    // A block that shares text (and the tokens made of it) with its other
    // holders until one of them changes it; charged as a copy would be.
    TextBlock(std::shared_ptr<std::string> text, std::shared_ptr<CodeCache> cache);
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    const std::string& text() const { return *text_; }
    uint16_t lengthWord() const { return lengthWord_; }
    // The text as it is now, kept whole however the block changes later:
    // what a running procedure reads. Taking it copies nothing.
    std::shared_ptr<const std::string> Snapshot() const { return text_; }
    // The tokens of the text as it is now, once made; a change of the text
    // leaves them to its other holders.
    CodeCache& Cache() const;
    // Replaces the text (the length word follows it); charged anew.
    void Assign(std::string_view text);
    // Overwrites characters in place from offset; the text grows when the
    // bytes run past its end.
    void Overwrite(size_t offset, std::string_view bytes);

private:
    // The text for writing: this block's own, copied first while a snapshot
    // of it is held.
    std::string& Writable();

    std::shared_ptr<std::string> text_;
    mutable std::shared_ptr<CodeCache> cache_;  // made when first asked for
    uint16_t lengthWord_;
    size_t charged_;
};

using Block = std::shared_ptr<TextBlock>;

// A new block holding text; the length word is the text's length (held to
// 16 bits) unless given.
Block MakeBlock(std::string_view text);
Block MakeBlock(std::string_view text, uint16_t lengthWord);
// A new block sharing text and its tokens (TextBlock's second constructor).
Block MakeSharedBlock(std::shared_ptr<std::string> text, std::shared_ptr<CodeCache> cache);

// One operand-stack slot, also the value of a dictionary entry.
struct PsObject {
    uint16_t type = PS_NULL;
    uint16_t attribute = 0;
    // Integer: 32-bit signed; boolean: 1 or 0; real: the float's bits;
    // dictionary: its handle; font: the font value.
    int32_t value = 0;
    Block block;  // arrays, procedures, strings, names, matrices, hex strings, hex data

    float real() const { return std::bit_cast<float>(value); }
    bool IsNumber() const { return type == PS_INTEGER || type == PS_REAL; }
    // The numeric value of an integer or real, as a float: how the
    // operators that mix the two take them.
    float AsFloat() const { return type == PS_REAL ? real() : static_cast<float>(value); }
    // An integer's low 16 bits as a signed value: how counts, indices,
    // sizes and codes are read.
    int16_t Low16() const { return static_cast<int16_t>(static_cast<uint16_t>(value)); }
    bool IsTrue() const { return type == PS_BOOLEAN && value == 1; }
    std::string_view text() const { return block ? std::string_view(block->text()) : std::string_view(); }

    static PsObject Integer(int32_t v) { return {PS_INTEGER, 1, v, nullptr}; }
    static PsObject Real(float v) { return {PS_REAL, 1, std::bit_cast<int32_t>(v), nullptr}; }
    static PsObject Boolean(bool v) { return {PS_BOOLEAN, 1, v ? 1 : 0, nullptr}; }
    static PsObject Mark() { return {PS_MARK, 1, 0, nullptr}; }
    static PsObject Text(uint16_t type, uint16_t attribute, Block block) {
        return {type, attribute, 0, std::move(block)};
    }
    static PsObject Name(std::string_view text) { return Text(PS_NAME, 1, MakeBlock(text)); }
};

// Whether objects of the type hold a text block.
inline bool HoldsText(uint16_t type) {
    return (type >= PS_ARRAY && type <= PS_MATRIX) || type == PS_HEX_STRING || type == PS_HEX_DATA;
}

// A float from a double, without the undefined conversion of values beyond
// the float range: those become infinities. Inline, as every real of the
// input is made by it.
inline float ToFloat(double value) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace kvr::ps

// Operators that make, take apart, search, enumerate and change arrays,
// procedures, strings and dictionaries. Arrays are their elements' text:
// a change is made to the shared block, so every holder of the array sees
// it, as every holder of a string sees a change to its characters.
#include <algorithm>
#include <cmath>
#include <string>

#include "kvr/eps_import/array_elements.h"
#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/element_text.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/interpreter.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operators.h"
#include "kvr/eps_import/run_state.h"
#include "kvr/eps_import/system_dictionaries.h"
#include "kvr/eps_import/tokens.h"

namespace kvr::ps {

namespace {

// Walking and copying text counts one operation for each 16 bytes.
constexpr size_t kBytesPerOperation = 16;
// The division rounds down, so a text under 16 bytes counts as no work.
PsStatus CountText(size_t bytes) { return CountWork(bytes / kBytesPerOperation); }

// get, put and forall take a matrix as an array through this test; aload, astore and putinterval
// compare with PS_ARRAY themselves and refuse one.
bool IsArrayLike(uint16_t type) { return type == PS_ARRAY || type == PS_PROCEDURE || type == PS_MATRIX; }

// An index or count operand: an integer, a boolean or a real truncated
// toward zero, as 16 bits; false for any other type.
bool ReadCount(const PsObject& object, int32_t& out) {
    if (object.type == PS_INTEGER || object.type == PS_BOOLEAN) {
        out = object.Low16();
        return true;
    }
    if (object.type == PS_REAL) {
        const float truncated = std::trunc(object.real());
        // A real that is not finite or does not fit 16 bits becomes -1, which both callers refuse
        // as negative: 2.9 reads as 2, 40000.0 as -1. The test comes before the cast because
        // converting a float beyond the integer's range is undefined.
        out = std::isfinite(truncated) && std::fabs(truncated) < 32768.0f ? static_cast<int32_t>(truncated) : -1;
        return true;
    }
    return false;
}

// The text with elements [first, first + count) of spans replaced by
// replacement, one blank on either side.
std::string ReplaceElements(std::string_view text, const std::vector<ElementSpan>& spans, size_t first, size_t count,
                            std::string_view replacement) {
    // count must be at least 1 and spans must reach element first + count - 1. Replacing element 1
    // of "1 2 3" by "x y" keeps "1" before and "3" after, giving "1 x y 3".
    const size_t begin = spans[first].begin;
    const size_t end = spans[first + count - 1].end;
    std::string before(text.substr(0, begin));
    std::string after(text.substr(end));
    while (!before.empty() && IsPsWhiteSpace(before.back())) before.pop_back();
    size_t lead = 0;
    while (lead < after.size() && IsPsWhiteSpace(after[lead])) ++lead;
    // The 2 is for the blanks that may go on either side of the replacement.
    CheckMemoryFor(before.size() + replacement.size() + after.size() + 2);
    std::string result = std::move(before);
    // No blank is written where nothing precedes the replacement, so a change to element 0 does
    // not leave the text starting with one.
    if (!result.empty()) result += ' ';
    result += replacement;
    if (lead < after.size()) {
        result += ' ';
        result.append(after, lead);
    }
    return result;
}

// Finding an element means walking the text from its start, so the cost grows with the index. The
// walk stops at the element wanted.
PsStatus GetFromArray(const PsObject& array, const PsObject& indexObject) {
    if (indexObject.type != PS_INTEGER) return PS_ERR_TYPE;
    const int32_t index = indexObject.Low16();
    if (index < 0 || index >= array.attribute) return PS_ERR_RANGE;
    const std::vector<ElementSpan> spans = SplitElements(array.text(), static_cast<size_t>(index) + 1);
    if (PsStatus status = CountText(spans.empty() ? 0 : spans.back().end)) return status;
    // The attribute is the declared count and the text is what is really there; the index has to
    // lie within both.
    if (spans.size() <= static_cast<size_t>(index)) return PS_ERR_RANGE;
    const ElementSpan span = spans.back();
    // The element is decoded before ReplaceOperands runs, while the index and the array are still
    // on the stack.
    ReplaceOperands(2, DecodeElement(array.text().substr(span.begin, span.end - span.begin), 1));
    return 0;
}

// A name and a string with the same characters find the same entry, since only the key's text is
// compared.
PsStatus GetFromDictionary(const PsObject& dictionary, const PsObject& key) {
    PsDictionary* found = FindDictionary(dictionary.value);
    if (!found) return STATUS_NO_MEMORY;
    if (key.type != PS_NAME && key.type != PS_STRING) return PS_ERR_TYPE;
    const DictEntry* entry = FindInDict(key.text(), *found);
    if (entry) {
        ReplaceOperands(2, entry->value);
        return 0;
    }
    // A key without an entry may still name an operator that this dictionary holds; that comes
    // back as a procedure, so the caller can execute it like any defined value.
    if (!SystemdictHoldsOperator(dictionary.value, key.text())) return PS_ERR_UNDEFINED;
    ReplaceOperands(2, OperatorAsProcedure(key.text()));
    return 0;
}

// One element takes the place of one, so the array's attribute stays right and only the block's
// text changes.
PsStatus PutIntoArray(PsObject& array, const PsObject& indexObject, const PsObject& value) {
    if (indexObject.type != PS_INTEGER) return PS_ERR_TYPE;
    const int32_t index = indexObject.Low16();
    if (index < 0 || index >= array.attribute) return PS_ERR_RANGE;
    const std::vector<ElementSpan> spans = SplitElements(array.text(), static_cast<size_t>(index) + 1);
    // The whole text is counted, not just the part up to the index, because the replacement builds
    // all of it anew.
    if (PsStatus status = CountText(array.text().size())) return status;
    if (spans.size() <= static_cast<size_t>(index) || !array.block) return PS_ERR_RANGE;
    array.block->Assign(ReplaceElements(array.text(), spans, static_cast<size_t>(index), 1, EncodeElement(value)));
    return 0;
}

PsStatus PutIntoString(PsObject& string, const PsObject& indexObject, const PsObject& value) {
    if (indexObject.type != PS_INTEGER || value.type != PS_INTEGER) return PS_ERR_TYPE;
    const int32_t index = indexObject.Low16();
    if (index < 0 || static_cast<size_t>(index) >= string.text().size() || !string.block) return PS_ERR_RANGE;
    // Only the low 8 bits of the value are stored: 321 puts 65, the letter A.
    const char byte = static_cast<char>(static_cast<uint8_t>(value.value));
    string.block->Overwrite(static_cast<size_t>(index), std::string_view(&byte, 1));
    return 0;
}

// A definition in the dictionary: the key's entry takes the value, or a new
// entry is made.
PsStatus PutIntoDictionary(const PsObject& dictionary, const PsObject& key, const PsObject& value) {
    PsDictionary* found = FindDictionary(dictionary.value);
    if (!found) return STATUS_NO_MEMORY;
    if (key.type != PS_NAME && key.type != PS_STRING) return PS_ERR_TYPE;
    DefineInDictionary(*found, key.text(), value);
    return 0;
}

// Runs the procedure once per element of list, each element pushed first;
// an exit ends the walk normally.
template <typename List, typename PushElement>
PsStatus Enumerate(const List& list, const PsObject& procedure, PushElement push) {
    // The list is walked by reference while the procedure runs, so it must outlive the call and
    // must not be something the procedure can change. OpForall hands over copies for this reason.
    for (const auto& element : list) {
        if (PsStatus status = push(element)) return status;
        const PsStatus status = ExecuteProcedure(procedure.block);
        // The exit signal is used up here, so it ends this loop and not one around it. Any other
        // status goes on to the caller, and what the procedure left on the stack stays there.
        if (status == SIGNAL_EXIT) return 0;
        if (status != 0) return status;
    }
    return 0;
}

}  // namespace

PsStatus OpArray() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (Operand().type != PS_INTEGER) return PS_ERR_TYPE;
    const int32_t count = Operand().value;
    // The count goes into a 16-bit attribute, so 65535 is the largest array.
    if (count < 0 || count > 0xFFFF) return PS_ERR_RANGE;
    // Each element takes five bytes, "NULL" and a blank. The first has no blank, so 3 elements
    // need 14 of the 15 bytes reserved.
    if (PsStatus status = CountText(static_cast<size_t>(count) * 5)) return status;
    CheckMemoryFor(static_cast<size_t>(count) * 5);
    std::string text;
    text.reserve(static_cast<size_t>(count) * 5);
    for (int32_t i = 0; i < count; ++i) text += i == 0 ? "NULL" : " NULL";
    Operand() = PsObject::Text(PS_ARRAY, static_cast<uint16_t>(count), MakeBlock(text));
    return 0;
}

PsStatus OpAload() {
    if (PsStatus status = RequireOperands(1)) return status;
    // A copy, because the operand is dropped below while its text is still being read, and the
    // array itself goes back on top at the end.
    const PsObject array = Operand();
    if (array.type != PS_ARRAY) return PS_ERR_TYPE;
    // With no elements to push, the result is the array alone, which is already in place.
    if (array.attribute == 0) return 0;
    // The array leaves one slot and takes one again, so the stack grows by the number of elements.
    // This check and the work count come before the Drop, so a failure in either leaves the array
    // on the stack.
    if (PsStatus status = CheckPushRoom(array.attribute)) return status;
    const std::string_view text = array.text();
    const std::vector<ElementSpan> spans = SplitElements(text, array.attribute);
    if (PsStatus status = CountText(spans.empty() ? 0 : spans.back().end)) return status;
    Drop();
    for (const ElementSpan& span : spans) Push(DecodeElement(text.substr(span.begin, span.end - span.begin), 0));
    Push(array);
    return 0;
}

// The elements lie below the array with the first one deepest. For 1 2 3 and a three-element
// array, depth 3 holds 1, and counting the depth down writes "1 2 3".
PsStatus OpAstore() {
    if (PsStatus status = RequireOperands(1)) return status;
    const PsObject array = Operand();
    if (array.type != PS_ARRAY || !array.block) return PS_ERR_TYPE;
    const int count = array.attribute;
    if (PsStatus status = RequireOperands(count + 1)) return status;
    size_t length = 0;
    // An estimate: the operand's own text, if it has one, plus 24 bytes for a number, brackets and
    // the blank.
    for (int depth = 1; depth <= count; ++depth) length += Operand(depth).text().size() + 24;
    CheckMemoryFor(length);
    std::string text;
    text.reserve(length);
    for (int depth = count; depth >= 1; --depth) {
        text += EncodeElement(Operand(depth));
        if (depth > 1) text += ' ';
    }
    if (PsStatus status = CountText(text.size())) return status;
    // The new text is complete before it is assigned, so an element that shares the array's block
    // is still read with its old contents. The status checks are behind us too, and a failure
    // there leaves the array unchanged.
    array.block->Assign(text);
    ReplaceOperands(count + 1, array);
    return 0;
}

// Arrays and dictionaries go to their own helpers; strings and hex data are indexed by byte here.
// The operands are replaced only on success, so after an error they are still on the stack.
PsStatus OpGet() {
    if (PsStatus status = RequireOperands(2)) return status;
    const PsObject target = Operand(1);
    const PsObject& index = Operand(0);
    if (IsArrayLike(target.type)) return GetFromArray(target, index);
    if (target.type == PS_DICTIONARY) return GetFromDictionary(target, index);
    if (target.type != PS_STRING && target.type != PS_HEX_DATA) return PS_ERR_TYPE;
    if (index.type != PS_INTEGER) return PS_ERR_TYPE;
    const int32_t at = index.Low16();
    const std::string_view text = target.text();
    if (target.type == PS_STRING) {
        if (at < 0 || at >= target.attribute || static_cast<size_t>(at) >= text.size()) return PS_ERR_RANGE;
        // Characters are bytes 0 to 255.
        ReplaceOperands(2, PsObject::Integer(static_cast<uint8_t>(text[static_cast<size_t>(at)])));
        return 0;
    }
    // Hex data holds two digits for each byte.
    if (at < 0 || at >= target.attribute || 2 * static_cast<size_t>(at) + 2 > text.size()) return PS_ERR_RANGE;
    // Byte n is made of digits 2n and 2n + 1: index 3 reads digits 6 and 7, and "FF" there gives
    // 255.
    ReplaceOperands(2, PsObject::Integer(static_cast<int32_t>(ParseHex(text.substr(2 * static_cast<size_t>(at), 2)))));
    return 0;
}

PsStatus OpPut() {
    if (PsStatus status = RequireOperands(3)) return status;
    PsObject target = Operand(2);
    const PsObject index = Operand(1);
    const PsObject value = Operand(0);
    // Stands for a target that none of the branches below accepts.
    PsStatus status = PS_ERR_TYPE;
    if (IsArrayLike(target.type))
        status = PutIntoArray(target, index, value);
    else if (target.type == PS_STRING)
        status = PutIntoString(target, index, value);
    else if (target.type == PS_DICTIONARY)
        status = PutIntoDictionary(target, index, value);
    // An index out of range takes the operands with it.
    if (status == 0 || status == PS_ERR_RANGE) Drop(3);
    // After any other failure, such as a type error, the three operands are still on the stack.
    return status;
}

PsStatus OpGetinterval() {
    if (PsStatus status = RequireOperands(3)) return status;
    const PsObject source = Operand(2);
    int32_t index = 0, count = 0;
    if (!ReadCount(Operand(1), index) || !ReadCount(Operand(0), count)) return PS_ERR_TYPE;
    const bool array = source.type == PS_ARRAY || source.type == PS_MATRIX;
    if (!array && source.type != PS_STRING) return PS_ERR_TYPE;
    const std::string_view text = source.text();
    // An array is bounded by its declared count of elements, a string by the characters its text
    // holds.
    const size_t bound = array ? source.attribute : text.size();
    // The negative tests come first, since a negative number cast to size_t would turn into a huge
    // one. An interval may end exactly at the bound, so a string of 5 accepts 2 3 but not 3 3.
    if (index < 0 || count < 0 || static_cast<size_t>(index) + static_cast<size_t>(count) > bound) {
        // The source stays on the stack here, whereas putinterval takes all three operands on a
        // range error.
        Drop(2);
        return PS_ERR_RANGE;
    }
    if (PsStatus status = CountText(array ? text.size() : static_cast<size_t>(count))) return status;
    if (!array) {
        // The result has a block of its own, so a later put into the interval does not show in the
        // source.
        ReplaceOperands(3, PsObject::Text(PS_STRING, static_cast<uint16_t>(count),
                                          MakeBlock(text.substr(static_cast<size_t>(index), static_cast<size_t>(count)))));
        return 0;
    }
    const std::vector<ElementSpan> spans = SplitElements(text, static_cast<size_t>(index + count));
    if (spans.size() < static_cast<size_t>(index + count)) {
        Drop(2);
        return PS_ERR_RANGE;
    }
    // Only index + count elements were cut, so the last span ends the interval: 1 2 getinterval on
    // "10 20 30 40" runs from byte 3 to byte 8, "20 30". A count of 0 is handled apart because
    // index may then equal the number of spans, and spans[index] would lie past the end.
    const std::string_view interval =
        count == 0 ? std::string_view()
                   : text.substr(spans[static_cast<size_t>(index)].begin,
                                 spans.back().end - spans[static_cast<size_t>(index)].begin);
    ReplaceOperands(3, PsObject::Text(PS_ARRAY, static_cast<uint16_t>(count), MakeBlock(interval)));
    return 0;
}

PsStatus OpPutinterval() {
    if (PsStatus status = RequireOperands(3)) return status;
    PsObject target = Operand(2);
    const PsObject source = Operand(0);
    int32_t index = 0;
    if (!ReadCount(Operand(1), index)) return PS_ERR_TYPE;
    if (target.type == PS_STRING) {
        if (source.type != PS_STRING) return PS_ERR_TYPE;
        const std::string_view bytes = source.text();
        if (index < 0 || static_cast<size_t>(index) + bytes.size() > target.text().size() || !target.block) {
            Drop(3);
            return PS_ERR_RANGE;
        }
        if (PsStatus status = CountText(bytes.size())) return status;
        // The bytes are copied first because source and target may share one block, and the view
        // would then read from text that is being overwritten.
        target.block->Overwrite(static_cast<size_t>(index), std::string(bytes));
        Drop(3);
        return 0;
    }
    if (target.type != PS_ARRAY || !target.block) return PS_ERR_TYPE;
    // A source that is neither array nor procedure goes in as a single element.
    const size_t count = source.type == PS_ARRAY || source.type == PS_PROCEDURE ? source.attribute : 1;
    const std::vector<ElementSpan> spans =
        index < 0 ? std::vector<ElementSpan>() : SplitElements(target.text(), static_cast<size_t>(index) + count);
    if (index < 0 || static_cast<size_t>(index) + count > target.attribute ||
        spans.size() < static_cast<size_t>(index) + count) {
        Drop(3);
        return PS_ERR_RANGE;
    }
    if (PsStatus status = CountText(target.text().size() + source.text().size())) return status;
    // An empty source changes nothing and must not reach ReplaceElements, which needs at least one
    // element to replace.
    if (count > 0)
        target.block->Assign(
            ReplaceElements(target.text(), spans, static_cast<size_t>(index), count, IntervalText(source)));
    Drop(3);
    return 0;
}

PsStatus OpLength() {
    if (PsStatus status = RequireOperands(1)) return status;
    const PsObject& object = Operand();
    // The answer for a type with no case of its own, such as a number or a name.
    int32_t length = 1;
    switch (object.type) {
        case PS_ARRAY:
        case PS_PROCEDURE:
        case PS_STRING: length = object.attribute; break;
        case PS_MATRIX: length = 6; break;
        case PS_DICTIONARY: {
            const PsDictionary* dictionary = FindDictionary(object.value);
            if (!dictionary) return STATUS_NO_MEMORY;
            length = static_cast<int32_t>(dictionary->EntryCount());
            break;
        }
        default: break;
    }
    Operand() = PsObject::Integer(length);
    return 0;
}

PsStatus OpMaxlength() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (Operand().type != PS_DICTIONARY) return PS_ERR_TYPE;
    const PsDictionary* dictionary = FindDictionary(Operand().value);
    if (!dictionary) return STATUS_NO_MEMORY;
    // The number of buckets, however many entries they hold; length counts the entries.
    Operand() = PsObject::Integer(static_cast<int32_t>(dictionary->buckets.size()));
    return 0;
}

PsStatus OpForall() {
    if (PsStatus status = RequireOperands(2)) return status;
    const PsObject object = Operand(1);
    const PsObject procedure = Operand(0);
    if (!procedure.block) return STATUS_NO_MEMORY;
    // Both operands go before the first element is pushed, so the procedure finds what lay beneath
    // them: 0 [1 2 3] {add} forall leaves 6.
    Drop(2);
    if (PsStatus status = CountText(object.text().size())) return status;
    if (IsArrayLike(object.type)) {
        // The walk runs over a copy, since the procedure may put into this same array. The spans
        // are offsets into the copy and stay right whatever happens to the block.
        const std::string text(object.text());
        return Enumerate(SplitElements(text), procedure, [&](const ElementSpan& span) {
            return PushChecked(DecodeElement(std::string_view(text).substr(span.begin, span.end - span.begin), 0));
        });
    }
    if (object.type == PS_STRING) {
        // Copied for the same reason: the procedure sees the characters as they were at the start.
        const std::string text(object.text());
        return Enumerate(text, procedure,
                         [](char c) { return PushChecked(PsObject::Integer(static_cast<uint8_t>(c))); });
    }
    if (object.type == PS_DICTIONARY) {
        const PsDictionary* dictionary = FindDictionary(object.value);
        if (!dictionary) return STATUS_NO_MEMORY;
        // The entries as they are when the walk begins: the procedure may
        // define new ones.
        std::vector<DictEntry> entries;
        // Entries without a key, or with an empty one, are left out.
        for (const auto& bucket : dictionary->buckets)
            for (const DictEntry& entry : bucket)
                if (entry.key && !entry.key->text().empty()) entries.push_back(entry);
        if (PsStatus status = CountWork(entries.size())) return status;
        return Enumerate(entries, procedure, [](const DictEntry& entry) {
            // Room for both is checked at once, so a full stack does not end up with a key and no
            // value.
            if (PsStatus status = CheckPushRoom(2)) return status;
            Push(PsObject::Text(PS_NAME, 1, entry.key));
            Push(entry.value);
            return PsStatus{0};
        });
    }
    return PS_ERR_UNDEFINED_RESULT;
}

// A match turns string and seek into the rest, the matched part and true: (abcdef) (abc) gives
// (def) (abc) true. Without one the string stays and false takes the place of seek.
PsStatus OpAnchorsearch() {
    if (PsStatus status = RequireOperands(2)) return status;
    const PsObject string = Operand(1);
    const PsObject seek = Operand(0);
    if (string.type != PS_STRING || seek.type != PS_STRING) return PS_ERR_TYPE;
    const std::string_view text = string.text();
    // An empty seek matches any string, and the rest is then the whole string.
    if (!text.starts_with(seek.text())) {
        Operand() = PsObject::Boolean(false);
        return 0;
    }
    // Two operands become three, so one more slot is needed; the check comes before the stack is
    // changed.
    if (PsStatus status = CheckPushRoom(1)) return status;
    if (PsStatus status = CountText(text.size())) return status;
    const std::string_view post = text.substr(seek.text().size());
    // Only the lower operand is replaced. The seek string above it equals the matched part and
    // serves as that result.
    Operand(1) = PsObject::Text(PS_STRING, static_cast<uint16_t>(post.size()), MakeBlock(post));
    Push(PsObject::Boolean(true));
    return 0;
}

PsStatus OpString() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (Operand().type != PS_INTEGER) return PS_ERR_TYPE;
    const int32_t count = Operand().value;
    if (count < 0 || count > 0xFFFF) return PS_ERR_RANGE;
    if (PsStatus status = CountText(static_cast<size_t>(count))) return status;
    CheckMemoryFor(static_cast<size_t>(count));
    // The string starts as count zero bytes, real characters that count towards its length, so put
    // and putinterval can write at any index below count.
    Operand() = PsObject::Text(PS_STRING, static_cast<uint16_t>(count),
                               MakeBlock(std::string(static_cast<size_t>(count), '\0'), static_cast<uint16_t>(count)));
    return 0;
}

}  // namespace kvr::ps

// Hashed dictionaries, the dictionary stack and name lookup.
//
// A dictionary is a fixed number of buckets, each a chain of entries in the
// order they were made. Dictionaries belong to the run: an object names one
// by its handle, and every dictionary lives until the run ends, charged to
// the run's memory budget.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps {

// The bucket of a key: the first four bytes of the text, each a signed byte
// sign-extended, shifted in from the right; modulo size, both unsigned. It
// fixes the order in which forall shows a dictionary's entries.
constexpr uint32_t HashName(std::string_view text, uint32_t size) {
    uint32_t h = 0;
    for (size_t i = 0; i < text.size() && i < 4; ++i)
        h = (h << 8) | static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
    return size == 0 ? 0 : h % size;
}

struct DictEntry {
    Block key;
    PsObject value;
};

// A key's text with its hash for the index of first entries, so that one
// name is hashed once however many dictionaries are searched for it.
struct HashedKey {
    std::string_view text;
    size_t hash;

    explicit HashedKey(std::string_view key) : text(key), hash(std::hash<std::string_view>()(key)) {}
    friend bool operator==(const HashedKey& key, std::string_view other) { return key.text == other; }
};

// Hashes a key's text for the index of first entries.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    size_t operator()(const HashedKey& key) const { return key.hash; }
};

struct PsDictionary {
    std::vector<std::vector<DictEntry>> buckets;
    // The place in its bucket's chain of each key's first entry: a search
    // finds what a walk of the chain finds, without walking it. Entries are
    // only ever added, and their keys never change.
    std::unordered_map<std::string, uint32_t, KeyHash, std::equal_to<>> firstEntry;
    size_t EntryCount() const;
};

using DictHandle = int32_t;  // 1, 2, ...; 0 names no dictionary

// A new empty dictionary of buckets buckets (at least one): its handle.
DictHandle NewDictionary(uint16_t buckets);
// The dictionary of a handle, or null.
PsDictionary* FindDictionary(DictHandle handle);
// An object naming the dictionary, its attribute the bucket count.
PsObject DictionaryObject(DictHandle handle);
// Releases every dictionary of the run.
void ReleaseDictionaries();

// Appends an entry to the key's bucket, without looking for an existing one.
// The key is copied into a block of its own.
void DictInsert(PsDictionary& dictionary, std::string_view key, PsObject value);
// The key's entry takes the value, or a new entry is made for it.
void DefineInDictionary(PsDictionary& dictionary, std::string_view key, const PsObject& value);
// The entry whose key text equals text (never for an empty text), or null.
// The pointer is valid until the next insertion into the dictionary.
DictEntry* FindInDict(std::string_view text, PsDictionary& dictionary);
DictEntry* FindInDict(const HashedKey& key, PsDictionary& dictionary);

// Moves on whenever a name may come to resolve otherwise in the dictionary
// stack: a key is added to any dictionary, the stack changes, or the run's
// dictionaries go. A lookup that found nothing stays true while the count
// stands where it was; values given to existing keys do not move it, as
// they change no lookup's outcome. Never 0.
uint64_t LookupEpoch();

constexpr int kDictStackSize = 20;

struct DictStackEntry {
    DictHandle handle = 0;
    uint16_t buckets = 0;
};

// The dictionary stack, entry 0 the bottom. Its entries are changed only
// through push_back, pop_back and clear, each of which moves LookupEpoch on.
class DictStack {
public:
    using Entries = std::vector<DictStackEntry>;

    void push_back(DictStackEntry entry);
    void pop_back();
    void clear();

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const DictStackEntry& back() const { return entries_.back(); }
    const DictStackEntry& operator[](size_t at) const { return entries_[at]; }
    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }
    Entries::const_reverse_iterator rbegin() const { return entries_.rbegin(); }
    Entries::const_reverse_iterator rend() const { return entries_.rend(); }

private:
    Entries entries_;
};

extern DictStack gDictStack;

// The first entry of the key in the dictionaries of the dictionary stack,
// from the top down; null when none matches.
DictEntry* LookupName(std::string_view text);
DictEntry* LookupName(const HashedKey& key);
// The first entry of the key in the dictionaries that are values of
// userdict's entries, in bucket order; null when none matches. The walk
// over userdict counts against the operation budget.
DictEntry* LookupInNestedDicts(std::string_view text);

// Defines key (a name or string) in the top dictionary of the dictionary
// stack: a new entry, or the value of the one the key has. 1003 with no
// dictionary on the stack.
PsStatus DefineInTopDictionary(const PsObject& key, const PsObject& value);

}  // namespace kvr::ps

/*
 * Keeps the dictionaries of a run in one store and finds names in them. Other code holds a
 * dictionary by its handle, the position in the store counted from 1, and turns it into a pointer
 * with FindDictionary. Names are looked up along gDictStack from the top down. A changed stack, a
 * new entry or a release of the store advances the lookup epoch, by which a kept lookup result can
 * be told to be out of date. Memory charged for dictionaries and entries adds up until
 * ReleaseDictionaries refunds it in one sum.
 */
#include "kvr/eps_import/dictionaries.h"

#include <memory>

#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/run_state.h"

namespace kvr::ps {

DictStack gDictStack;

namespace {

// Kept across runs: a count that started again could meet a lookup result
// kept from the run before.
uint64_t gLookupEpoch = 1;

void NoteLookupChange() { ++gLookupEpoch; }

struct DictionaryStore {
    std::vector<std::unique_ptr<PsDictionary>> dictionaries;
    size_t charged = 0;
};

DictionaryStore gStore;

// The key's characters come on top, twice, since DictInsert stores them in the entry's block and
// again in the firstEntry index.
constexpr size_t kEntryCost = sizeof(DictEntry) + 16;

}  // namespace

// At least one bucket is made, because DictInsert picks a chain by the bucket count. The first
// dictionary gets handle 1, so 0 stays free to mean none.
DictHandle NewDictionary(uint16_t buckets) {
    const uint16_t count = buckets == 0 ? 1 : buckets;
    const size_t cost = sizeof(PsDictionary) + count * sizeof(std::vector<DictEntry>);
    ChargeMemory(cost);
    gStore.charged += cost;
    auto dictionary = std::make_unique<PsDictionary>();
    dictionary->buckets.resize(count);
    gStore.dictionaries.push_back(std::move(dictionary));
    return static_cast<DictHandle>(gStore.dictionaries.size());
}

PsDictionary* FindDictionary(DictHandle handle) {
    if (handle <= 0 || static_cast<size_t>(handle) > gStore.dictionaries.size()) return nullptr;
    return gStore.dictionaries[static_cast<size_t>(handle) - 1].get();
}

PsObject DictionaryObject(DictHandle handle) {
    const PsDictionary* dictionary = FindDictionary(handle);
    const uint16_t buckets = dictionary ? static_cast<uint16_t>(dictionary->buckets.size()) : 0;
    return {PS_DICTIONARY, buckets, handle, nullptr};
}

uint64_t LookupEpoch() { return gLookupEpoch; }

void DictStack::push_back(DictStackEntry entry) {
    entries_.push_back(entry);
    NoteLookupChange();
}

void DictStack::pop_back() {
    entries_.pop_back();
    NoteLookupChange();
}

void DictStack::clear() {
    entries_.clear();
    NoteLookupChange();
}

// Handles and entry pointers from before this call must not be used after it: numbering starts
// again at 1.
void ReleaseDictionaries() {
    NoteLookupChange();
    gStore.dictionaries.clear();
    RefundMemory(gStore.charged);
    gStore.charged = 0;
}

size_t PsDictionary::EntryCount() const {
    size_t count = 0;
    for (const std::vector<DictEntry>& bucket : buckets) count += bucket.size();
    return count;
}

// Appends without looking for the key. For a duplicate, try_emplace keeps the older position, so
// lookups would go on finding the older entry; callers that mean to replace call FindInDict first.
// An empty key is stored but not indexed. The append may move the chain's entries, so earlier
// pointers into it don't last.
void DictInsert(PsDictionary& dictionary, std::string_view key, PsObject value) {
    const size_t cost = kEntryCost + 2 * key.size();
    ChargeMemory(cost);
    gStore.charged += cost;
    const uint32_t size = static_cast<uint32_t>(dictionary.buckets.size());
    std::vector<DictEntry>& chain = dictionary.buckets[HashName(key, size)];
    if (!key.empty()) dictionary.firstEntry.try_emplace(std::string(key), static_cast<uint32_t>(chain.size()));
    chain.push_back({MakeBlock(key), std::move(value)});
    NoteLookupChange();
}

DictEntry* FindInDict(std::string_view text, PsDictionary& dictionary) { return FindInDict(HashedKey(text), dictionary); }

DictEntry* FindInDict(const HashedKey& key, PsDictionary& dictionary) {
    if (key.text.empty()) return nullptr;
    const auto found = dictionary.firstEntry.find(key);
    if (found == dictionary.firstEntry.end()) return nullptr;
    const uint32_t size = static_cast<uint32_t>(dictionary.buckets.size());
    // The index holds a position within the chain, which stays right only while chains grow at the
    // end and the bucket count is unchanged.
    return &dictionary.buckets[HashName(key.text, size)][found->second];
}

DictEntry* LookupName(std::string_view text) { return LookupName(HashedKey(text)); }

DictEntry* LookupName(const HashedKey& key) {
    for (auto at = gDictStack.rbegin(); at != gDictStack.rend(); ++at) {
        if (PsDictionary* dictionary = FindDictionary(at->handle))
            if (DictEntry* entry = FindInDict(key, *dictionary)) return entry;
    }
    return nullptr;
}

// Looks one level down, in the dictionaries that are values in userdict, and takes the first match
// in bucket order, not in order of definition. The entries walked count as operations.
DictEntry* LookupInNestedDicts(std::string_view text) {
    PsDictionary* user = FindDictionary(gRun.userdict);
    if (!user) return nullptr;
    const HashedKey key(text);
    for (const std::vector<DictEntry>& bucket : user->buckets) {
        gRun.operations += bucket.size();
        for (const DictEntry& holder : bucket) {
            if (holder.value.type != PS_DICTIONARY) continue;
            PsDictionary* nested = FindDictionary(holder.value.value);
            if (nested && nested != user)
                if (DictEntry* entry = FindInDict(key, *nested)) return entry;
        }
    }
    return nullptr;
}

PsStatus DefineInTopDictionary(const PsObject& key, const PsObject& value) {
    if (gDictStack.empty()) return PS_ERR_DICTSTACK_UNDERFLOW;
    PsDictionary* dictionary = FindDictionary(gDictStack.back().handle);
    if (!dictionary || !key.block) return STATUS_NO_MEMORY;
    if (DictEntry* entry = FindInDict(key.text(), *dictionary)) {
        // Overwriting leaves the entry in its place, so the epoch need not move.
        entry->value = value;
        return 0;
    }
    DictInsert(*dictionary, key.text(), value);
    return 0;
}

void DefineInDictionary(PsDictionary& dictionary, std::string_view key, const PsObject& value) {
    if (DictEntry* entry = FindInDict(key, dictionary))
        entry->value = value;
    else
        DictInsert(dictionary, key, value);
}

}  // namespace kvr::ps

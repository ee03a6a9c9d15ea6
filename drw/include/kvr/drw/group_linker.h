// Placing symbols into the tree. A Composite or path opens a group level,
// and the objects after it become its members until its member count is
// reached (it takes one member whatever its count); the object after a
// complete group follows it, at the level of the innermost group that is
// not complete yet.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kvr/drw/reader.h"

namespace kvr::drw {

class GroupLinker {
public:
    // Places symbols into top from here on, first as its first object.
    void Start(DrwSymbolList& top, std::unique_ptr<DrwSymbol> first);
    // Places symbol after the objects so far and, for a group, opens its
    // level; returns it.
    DrwSymbol* Link(std::unique_ptr<DrwSymbol> symbol);
    void Stop();

    // The object linked last.
    DrwSymbol* tail() const { return tail_; }
    // Group levels open.
    size_t depth() const { return levels_.size(); }

private:
    struct Level {
        DrwSymbol* group = nullptr;
        uint32_t members = 0;  // placed so far
        bool complete() const { return members > 0 && members >= group->block.memberCount(); }
    };

    void Append(std::unique_ptr<DrwSymbol> symbol);
    void CloseGroups(std::unique_ptr<DrwSymbol> symbol);
    void Place(DrwSymbolList& list, std::unique_ptr<DrwSymbol> symbol);

    DrwSymbolList* top_ = nullptr;
    std::vector<Level> levels_;
    DrwSymbol* tail_ = nullptr;
};

}  // namespace kvr::drw

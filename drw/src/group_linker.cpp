/*
 * Builds the symbol tree as symbols arrive: each one joins the innermost open group, or the top
 * list when no group is open. Link appends a symbol first and opens its own level afterwards, so a
 * group never becomes a member of itself. The levels and the tail are plain pointers to symbols
 * that the lists own, so Start must come before Link, and Stop drops them.
 */
#include "kvr/drw/group_linker.h"

#include "kvr/drw/record_format.h"

namespace kvr::drw {

void GroupLinker::Start(DrwSymbolList& top, std::unique_ptr<DrwSymbol> first) {
    top_ = &top;
    levels_.clear();
    tail_ = nullptr;
    Place(top, std::move(first));
}

void GroupLinker::Stop() {
    top_ = nullptr;
    levels_.clear();
    tail_ = nullptr;
}

void GroupLinker::Place(DrwSymbolList& list, std::unique_ptr<DrwSymbol> symbol) {
    // Taken before the move, which leaves symbol empty.
    tail_ = symbol.get();
    list.push_back(std::move(symbol));
}

DrwSymbol* GroupLinker::Link(std::unique_ptr<DrwSymbol> owned) {
    DrwSymbol* symbol = owned.get();
    const uint8_t kind = symbol->block.kind();
    // Appending also closes complete groups, so levels_.back() below is the group that received
    // this symbol.
    Append(std::move(owned));
    if (kind == static_cast<uint8_t>(DrwKind::Composite)) {
        // A composite inside a clip path takes the clip path's extents.
        if (!levels_.empty() && levels_.back().group->block.kind() == static_cast<uint8_t>(DrwKind::ClipPath)) {
            const DrwBox clip = levels_.back().group->block.box();
            const DrwBox own = symbol->block.box();
            const int clipWidth = clip.x2 - clip.x1;
            const int clipHeight = clip.y2 - clip.y1;
            const DrwPoint scale = symbol->block.scale();
            // The width the box loses goes into the scale: own width 100, clip width 60 and
            // scale.x 5 give scale.x 45 and x2 = x1 + 60.
            symbol->block.SetPoint(symbol::kScale, {static_cast<int16_t>(scale.x + (own.x2 - own.x1) - clipWidth),
                                                    static_cast<int16_t>(scale.y + (own.y2 - own.y1) - clipHeight)});
            symbol->block.SetBox(symbol::kBox, {own.x1, own.y1, static_cast<int16_t>(own.x1 + clipWidth),
                                                static_cast<int16_t>(own.y1 + clipHeight)});
        }
    }
    if (IsGroupKind(kind)) levels_.push_back({symbol, 0});
    return symbol;
}

void GroupLinker::Append(std::unique_ptr<DrwSymbol> symbol) {
    symbol->members.clear();
    if (levels_.empty()) return Place(*top_, std::move(symbol));
    Level& level = levels_.back();
    if (level.complete()) return CloseGroups(std::move(symbol));
    ++level.members;
    Place(level.group->members, std::move(symbol));
}

void GroupLinker::CloseGroups(std::unique_ptr<DrwSymbol> symbol) {
    // The innermost group is complete; so may be the groups around it.
    size_t outermost = levels_.size() - 1;
    while (outermost > 0 && levels_[outermost - 1].complete()) --outermost;
    // With levels A, B, C of which B and C are complete, outermost is 1: A stays open and takes
    // the symbol.
    levels_.resize(outermost);
    if (levels_.empty()) return Place(*top_, std::move(symbol));
    ++levels_.back().members;
    Place(levels_.back().group->members, std::move(symbol));
}

}  // namespace kvr::drw

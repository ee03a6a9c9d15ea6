// The stack of drawing states that SaveDC pushes and RestoreDC takes back,
// shared by the metafile readers. Each reader version supplies its own state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kvr {

template <typename State>
class SavedStateStack {
public:
    void Push(State state) { states_.push_back(std::move(state)); }

    // RestoreDC's argument picks the state: -n the n-th last saved, a positive
    // n the n-th saved counted from the bottom. That state is handed back and
    // it and every state saved after it leave the stack, as a player does.
    // An argument that names no saved state (0, or beyond the stack) restores
    // nothing and leaves the stack as it is.
    std::optional<State> Restore(int16_t which) {
        const auto count = static_cast<int32_t>(states_.size());
        const int32_t index = which < 0 ? count + which : which - 1;
        if (which == 0 || index < 0 || index >= count) return std::nullopt;
        std::optional<State> restored(std::move(states_[static_cast<size_t>(index)]));
        states_.resize(static_cast<size_t>(index));
        return restored;
    }

    void Clear() { states_.clear(); }
    size_t size() const { return states_.size(); }

private:
    std::vector<State> states_;
};

}  // namespace kvr

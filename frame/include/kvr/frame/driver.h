// The two-stage conversion driver shared by every import and export filter:
// a load stage reads the input into a model, a save stage writes it out, and
// the host's progress range is split between them.
#pragma once

#include <cstdint>

#include "kvrfilter.h"

namespace kvr {

template <typename Model>
struct ConversionStages {
    FilterStatus (*load)(const char* input, Model** model, FilterOptions* options);
    FilterStatus (*save)(const char* output, Model* model, FilterOptions* options);
    // Releases a model; called with the model the load built when the load
    // fails, and after the save unless saveReleasesModel is set.
    void (*release)(Model* model);
    // Export filters: the save stage releases the model on every path.
    bool saveReleasesModel;
};

// Splits the range at its midpoint for the load stage; returns the end to
// restore for the save stage. Leaves the record alone without a callback.
inline uint16_t SplitProgressRange(FilterOptions* options) {
    if (!options || !options->progressProc) return 0;
    uint16_t end = options->progressEnd;
    options->progressEnd =
        static_cast<uint16_t>((static_cast<uint32_t>(options->progressStart) + options->progressEnd) / 2);
    return end;
}

// Hands the upper half of the range to the save stage.
inline void EnterSaveRange(FilterOptions* options, uint16_t savedEnd) {
    if (!options || !options->progressProc) return;
    options->progressStart = options->progressEnd;
    options->progressEnd = savedEnd;
}

// Runs load then save. The first nonzero status wins and is returned as it
// is. The record is not restored: after a conversion progressStart holds the
// midpoint, and after a failed load progressEnd does.
template <typename Model>
FilterStatus RunConversion(const ConversionStages<Model>& stages, const char* input, const char* output,
                           FilterOptions* options) {
    uint16_t savedEnd = SplitProgressRange(options);
    Model* model = nullptr;
    FilterStatus status = stages.load(input, &model, options);
    if (status != STATUS_OK) {
        if (model && stages.release) stages.release(model);
        return status;
    }
    EnterSaveRange(options, savedEnd);
    status = stages.save(output, model, options);
    if (!stages.saveReleasesModel && model && stages.release) stages.release(model);
    return status;
}

}  // namespace kvr

// A reader's load entry run on a file: its status and the model it made,
// released with the reader's own release function. Each reader's tests add
// their accessors by deriving from LoadedModel:
//
//   struct LoadResult : LoadedModel<ExportModel, FreeExportModel> { ... };
//   LoadResult r = LoadFile<LoadResult>(LoadWmf, path, &options);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kvr/testing/fixtures.h"
#include "kvrfilter.h"

namespace kvr::testing {

template <typename Model, void (*Free)(Model*)>
struct LoadedModel {
    struct Release {
        void operator()(Model* model) const { Free(model); }
    };
    using ModelPtr = std::unique_ptr<Model, Release>;

    FilterStatus status = 0;
    ModelPtr model;
};

template <typename Model>
using LoadEntry = FilterStatus (*)(const char* input, Model** model, FilterOptions* options);

// Runs the load entry on the file; the result owns whatever model it made,
// on failure too.
template <typename Result, typename Model>
Result LoadFile(LoadEntry<Model> load, const std::string& path, FilterOptions* options = nullptr) {
    Result result;
    Model* model = nullptr;
    result.status = load(path.c_str(), &model, options);
    result.model.reset(model);
    return result;
}

// Writes the bytes to fileName in the folder and loads that file.
template <typename Result, typename Model>
Result LoadBytes(LoadEntry<Model> load, const ScratchDir& folder, const std::string& fileName,
                 const std::vector<uint8_t>& bytes, FilterOptions* options = nullptr) {
    const std::string path = folder.File(fileName);
    WriteFileBytes(path, bytes);
    return LoadFile<Result>(load, path, options);
}

}  // namespace kvr::testing

// Helpers of the second-version reader's tests: metafile bytes or files
// loaded into a shape list, and the list's objects by position.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kvr/shapes2/draw_model_reader.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/reader_inputs.h"
#include "kvr/testing/wmf_builder.h"

namespace kvr::testing {

using shapes2::ShapeObject;

struct ShapeLoad {
    FilterStatus status = 0;
    std::unique_ptr<ShapeObject> first;

    // The top-level objects in list order.
    std::vector<const ShapeObject*> objects() const;
    const ShapeObject& at(size_t index) const { return *objects().at(index); }
    std::vector<int> kinds() const;
};

ShapeLoad LoadShapeFile(const std::string& path, FilterOptions* options = nullptr,
                        const shapes2::ReaderPolicy& policy = shapes2::kSecondVersionPolicy);
// Writes the bytes to a file in the folder and loads it.
ShapeLoad LoadShapeBytes(const ScratchDir& dir, const std::vector<uint8_t>& bytes, FilterOptions* options = nullptr,
                         const shapes2::ReaderPolicy& policy = shapes2::kSecondVersionPolicy);

struct DrawModelLoad {
    FilterStatus status = 0;
    std::unique_ptr<DrawModel> model;

    const DrawObject* first() const { return model ? model->pages.at(0).firstObject.get() : nullptr; }
    // The page's objects in list order.
    std::vector<const DrawObject*> objects() const;
    const DrawObject& at(size_t index) const { return *objects().at(index); }
};

DrawModelLoad LoadDrawModelFile(const std::string& path, FilterOptions* options = nullptr);
DrawModelLoad LoadDrawModelBytes(const ScratchDir& dir, const std::vector<uint8_t>& bytes,
                                 FilterOptions* options = nullptr);


}  // namespace kvr::testing

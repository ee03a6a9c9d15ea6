// Helpers of the export model tests: loading metafile bytes through the
// load entry, and record payloads built from bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvr/exportmodel/export_model.h"
#include "kvr/exportmodel/wmf_reader.h"
#include "kvr/testing/byte_builder.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/load_result.h"
#include "kvr/testing/reader_inputs.h"
#include "kvrfilter.h"

namespace kvr::testing {

struct LoadResult : LoadedModel<ExportModel, FreeExportModel> {
    const ExportPage& page() const { return model->pages.at(0); }
    const std::vector<ExportNode>& nodes() const { return page().nodes; }
    const AttributeEntry& row(uint16_t index) const { return page().attributeTable.at(index); }
    // The record of the row a node's attribute list names at position.
    template <typename Record>
    const Record& attribute(const ExportNode& node, size_t position) const {
        return std::get<Record>(row(node.attributes.at(position)).data);
    }
};

// Writes the bytes to a file in the scratch folder and loads it.
LoadResult LoadMetafileBytes(const ScratchDir& dir, const std::vector<uint8_t>& bytes,
                             FilterOptions* options = nullptr);
LoadResult LoadMetafileFile(const std::string& path, FilterOptions* options = nullptr);

}  // namespace kvr::testing

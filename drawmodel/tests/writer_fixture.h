// Helpers of the drawmodel tests: write a model with WriteMetafile into a
// scratch folder and list what came out; capture the records an emitter
// writes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_lister.h"
#include "kvrfilter.h"

namespace kvr::drawtest {

using WrittenMetafile = kvr::testing::WrittenWmf;

// Writes the model (which stays owned by the caller) to <scratch>/<name>.wmf.
WrittenMetafile WriteModel(const kvr::testing::ScratchDir& scratch, const std::string& name, DrawModel* model,
                           FilterOptions* options = nullptr);

// Runs body with gOutputStream open on a scratch file, closes it and lists
// the records body wrote (none of the headers).
std::vector<kvr::testing::WmfRecord> CaptureRecords(const std::function<void()>& body);
// The bytes body wrote.
std::vector<uint8_t> CaptureBytes(const std::function<void()>& body);

// A FilterOptions record with every field zero.
FilterOptions NoOptions();

// The points of a Polyline, Polygon or PolyPolygon record as (x, y) pairs,
// from parameter index first on.
std::vector<std::pair<int16_t, int16_t>> RecordPoints(const kvr::testing::WmfRecord& record, size_t first,
                                                      size_t count);

}  // namespace kvr::drawtest

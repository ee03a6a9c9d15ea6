// What a load stage made of a file, as an import drawing model: the tests of
// the loaders that build one (the OS/2 metafile and PIF imports) walk it
// with these.
#pragma once

#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/testing/load_result.h"
#include "kvrfilter.h"

namespace kvr::testing {

struct DrawModelLoad : LoadedModel<DrawModel, FreeDrawModel> {
    // The page's objects in list order (members not included).
    std::vector<const DrawObject*> Objects() const;
    const DrawPage& Page() const { return model->pages.at(0); }
};

// The members of an area, path or figure, in order.
std::vector<const DrawObject*> Members(const DrawObject& group);

// The one object of a load that succeeded; throws (failing the test) when
// the load failed or made another number of objects.
const DrawObject& Only(const DrawModelLoad& result);
const DrawObject& Only(DrawModelLoad&&) = delete;  // the model would go with the temporary

}  // namespace kvr::testing

// Fixtures converted by a loaded filter library; apart from met_fixtures.cpp
// so that programs without the test harness (the fuzzers' seed writer) can
// build the fixtures alone.
#include "met_fixtures.h"

namespace kvr::testing {

std::vector<ConvertedFixture> ConvertFixtures(const FilterLibrary& filter, const ScratchDir& folder,
                                              const std::vector<MetFixture>& fixtures) {
    std::vector<ConvertedFixture> converted;
    for (const MetFixture& fixture : fixtures) {
        ConvertedFixture& file = converted.emplace_back();
        file.name = fixture.name;
        file.metFile = folder.File(fixture.name + ".met");
        file.wmfFile = folder.File(fixture.name + ".wmf");
        WriteFileBytes(file.metFile, fixture.bytes);
        file.status = filter.Convert(file.metFile, file.wmfFile);
    }
    return converted;
}

}  // namespace kvr::testing

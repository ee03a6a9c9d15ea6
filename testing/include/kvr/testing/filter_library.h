// A filter deliverable loaded as a host loads it (dlopen, local symbols),
// for the tests of every filter. A library that cannot be loaded fails the
// test that wanted it; so does an entry it lacks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvr/testing/fixtures.h"
#include "kvrfilter.h"

namespace kvr::testing {

class FilterLibrary {
public:
    // Loads LibDir()/NAME.so.
    explicit FilterLibrary(const std::string& name);
    ~FilterLibrary();
    FilterLibrary(const FilterLibrary&) = delete;
    FilterLibrary& operator=(const FilterLibrary&) = delete;

    static std::string Path(const std::string& name);
    const std::string& name() const { return name_; }
    bool loaded() const { return handle_ != nullptr; }
    // The exported symbol, or NULL (for checks that a name stays hidden).
    void* Symbol(const char* symbol) const;
    // The exported function as Proc; NULL, and a test failure, when missing.
    template <typename Proc>
    Proc Entry(const char* symbol) const {
        return reinterpret_cast<Proc>(RequiredSymbol(symbol));
    }
    // KVREXPORTFILTER or KVRIMPORTFILTER, whichever the library has.
    FilterStatus Convert(const std::string& input, const std::string& output, FilterOptions* options = nullptr) const;

    // The functions the deliverable exports (nm's defined text symbols),
    // sorted; a failed nm fails the test.
    static std::vector<std::string> ExportedFunctions(const std::string& name);

private:
    void* RequiredSymbol(const char* symbol) const;

    std::string name_;
    void* handle_ = nullptr;
};

// The tests of one export library: the library loaded as a host loads it
// (each test fails when it cannot be), a scratch folder, and the
// curved-shapes scene (wmf_scenes.h) as an input.
class ExportLibraryTest : public ::testing::Test {
protected:
    explicit ExportLibraryTest(const std::string& name) : library_(name) {}
    void SetUp() override;
    // The scene written into the folder; its path.
    std::string Scene();

    FilterLibrary library_;
    ScratchDir dir_;
};

}  // namespace kvr::testing

// A filter deliverable loaded as a host loads it (dlopen, local symbols),
// for the tests of every filter. A library that cannot be loaded fails the
// test that wanted it; so does an entry it lacks.
#pragma once

#include <string>
#include <vector>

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

private:
    void* RequiredSymbol(const char* symbol) const;

    std::string name_;
    void* handle_ = nullptr;
};

// The functions a deliverable makes visible (nm -D), sorted; a failure of
// nm fails the test that asked.
std::vector<std::string> VisibleFunctions(const std::string& name);

}  // namespace kvr::testing

/*
 * Loads a filter shared library by its short name and lets a test look up symbols, run a
 * conversion or list what it exports. Problems are recorded as non-fatal gtest failures, so the
 * object stays usable with a null handle. Lookups then give null and Convert gives kNoEntry.
 */
#include "kvr/testing/filter_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "kvr/testing/fixtures.h"

namespace kvr::testing {

namespace {
// What a failed conversion call returns when there was nothing to call.
constexpr FilterStatus kNoEntry = 0xFFFF;
}  // namespace

std::string FilterLibrary::Path(const std::string& name) { return LibDir() + "/" + name + ".so"; }

FilterLibrary::FilterLibrary(const std::string& name) : name_(name) {
    // RTLD_NOW makes an unresolved function fail here rather than at its first call. RTLD_LOCAL
    // keeps filters that export the same entry name apart.
    handle_ = dlopen(Path(name).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) ADD_FAILURE() << "cannot load " << Path(name) << ": " << dlerror();
}

FilterLibrary::~FilterLibrary() {
    if (handle_) dlclose(handle_);
}

void* FilterLibrary::Symbol(const char* symbol) const { return handle_ ? dlsym(handle_, symbol) : nullptr; }

void* FilterLibrary::RequiredSymbol(const char* symbol) const {
    void* found = Symbol(symbol);
    // With no handle the constructor has already reported the failure, so it is not reported
    // twice.
    if (!found && handle_) ADD_FAILURE() << name_ << " does not export " << symbol;
    return found;
}

// The export entry wins if both exist. Both are called through one procedure type, so their
// signatures must match.
FilterStatus FilterLibrary::Convert(const std::string& input, const std::string& output, FilterOptions* options) const {
    void* entry = Symbol("KVREXPORTFILTER");
    if (!entry) entry = Symbol("KVRIMPORTFILTER");
    if (!entry) {
        if (handle_) ADD_FAILURE() << name_ << " has no conversion entry";
        return kNoEntry;
    }
    return reinterpret_cast<KvrExportFilterProc>(entry)(input.c_str(), output.c_str(), options);
}

std::vector<std::string> VisibleFunctions(const std::string& name) {
    const CommandResult nm = RunCommand("nm -D --defined-only " + ShellQuote(FilterLibrary::Path(name)));
    EXPECT_EQ(nm.exitCode, 0) << nm.output;
    std::vector<std::string> names;
    std::istringstream lines(nm.output);
    // Keeps global code symbols only: a line ending in "T KVREXPORTFILTER" yields that name, while
    // data (D) and weak (W) symbols are skipped.
    for (std::string line; std::getline(lines, line);)
        if (line.find(" T ") != std::string::npos) names.push_back(line.substr(line.rfind(' ') + 1));
    std::ranges::sort(names);
    return names;
}

}  // namespace kvr::testing

/*
 * Loads KVRIMET.so with dlopen and looks up its four entries by name for tests to call. The
 * library stays open until the destructor runs, so the entry pointers must not be used once the
 * object is gone.
 */
#include "filter_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "kvr/testing/fixtures.h"

namespace kvr::testing {

std::string MetFilterLibrary::Path() { return LibDir() + "/KVRIMET.so"; }

MetFilterLibrary::MetFilterLibrary() {
    handle_ = dlopen(Path().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        ADD_FAILURE() << "cannot load " << Path() << ": " << dlerror();
        return;
    }
    importFilter = reinterpret_cast<KvrImportFilterProc>(dlsym(handle_, "KVRIMPORTFILTER"));
    isMyFile = reinterpret_cast<KvrIsMyFile512Proc>(dlsym(handle_, "KVRISMYFILE"));
    wep = reinterpret_cast<KvrWepProc>(dlsym(handle_, "WEP"));
    loadMet = dlsym(handle_, "KVRLOADMET");
    EXPECT_TRUE(importFilter && isMyFile && wep && loadMet) << "an export of KVRIMET is missing";
}

MetFilterLibrary::~MetFilterLibrary() {
    if (handle_) dlclose(handle_);
}

FilterStatus MetFilterLibrary::Convert(const std::string& input, const std::string& output, FilterOptions* options) {
    // After a failed load the pointer is still null; the caller then gets 0xFFFF and no call is
    // made.
    if (!importFilter) return 0xFFFF;
    return importFilter(input.c_str(), output.c_str(), options);
}

}  // namespace kvr::testing

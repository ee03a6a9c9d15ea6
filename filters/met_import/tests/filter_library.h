// The KVRIMET deliverable loaded as a host loads it.
#pragma once

#include <string>

#include "kvrfilter.h"

namespace kvr::testing {

class MetFilterLibrary {
public:
    MetFilterLibrary();  // fails the test when the library or an entry is missing
    ~MetFilterLibrary();
    MetFilterLibrary(const MetFilterLibrary&) = delete;
    MetFilterLibrary& operator=(const MetFilterLibrary&) = delete;

    static std::string Path();
    FilterStatus Convert(const std::string& input, const std::string& output, FilterOptions* options = nullptr);

    KvrImportFilterProc importFilter = nullptr;
    KvrIsMyFile512Proc isMyFile = nullptr;
    KvrWepProc wep = nullptr;
    void* loadMet = nullptr;

private:
    void* handle_ = nullptr;
};

}  // namespace kvr::testing

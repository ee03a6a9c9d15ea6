#include "kvr/host/conversion_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "kvr/host/conversion.h"
#include "kvr/platform/temp_file.h"

namespace kvr::host {

void ConversionFolder::Make(std::string parent) {
    if (parent.back() != '/') parent += '/';
    parent += "kvrconv-XXXXXX";
    std::vector<char> pattern(parent.begin(), parent.end());
    pattern.push_back('\0');
    if (!::mkdtemp(pattern.data())) return;
    path_ = pattern.data();
    // Registered before a filter learns its name, so that no file is made
    // there before a signal would remove it.
    cleanup_.emplace(path_);
}

ConversionFolder::ConversionFolder() {
    Make(platform::TempDirectory(nullptr));
    if (!path_.empty()) tmpdir_.emplace("TMPDIR", path_);
}

ConversionFolder::ConversionFolder(const std::string& parent) {
    // A name that would not fit is not made: the filters get parent.
    if (!parent.empty() && FitsAuxPath(parent + "/kvrconv-XXXXXX")) Make(parent);
}

ConversionFolder::~ConversionFolder() {
    if (path_.empty()) return;
    tmpdir_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    cleanup_.reset();
}

std::string ConversionFolder::AuxPathFor(const std::string& parent) const { return path_.empty() ? parent : path_; }

}  // namespace kvr::host

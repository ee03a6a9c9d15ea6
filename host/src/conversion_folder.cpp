#include "kvr/host/conversion_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "kvr/platform/temp_file.h"

namespace kvr::host {

ConversionFolder::ConversionFolder() {
    std::string name = platform::TempDirectory(nullptr);
    if (name.back() != '/') name += '/';
    name += "kvrconv-XXXXXX";
    std::vector<char> pattern(name.begin(), name.end());
    pattern.push_back('\0');
    if (!::mkdtemp(pattern.data())) return;
    path_ = pattern.data();
    // Registered before TMPDIR names it, so that no file is made there
    // before a signal would remove it.
    cleanup_.emplace(path_);
    if (const char* tmpdir = std::getenv("TMPDIR")) savedTmpdir_ = tmpdir;
    ::setenv("TMPDIR", path_.c_str(), 1);
}

ConversionFolder::~ConversionFolder() {
    if (path_.empty()) return;
    if (savedTmpdir_)
        ::setenv("TMPDIR", savedTmpdir_->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    cleanup_.reset();
}

}  // namespace kvr::host

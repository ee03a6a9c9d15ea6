/*
 * Creates uniquely named temporary files and removes them again. CreateTempFile returns an open
 * descriptor, which the caller must close, and a name, which OwnedTempFile can take over to tie
 * the file's removal to its own lifetime.
 */
#include "kvr/platform/temp_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <random>

namespace kvr::platform {

std::string TempDirectory(const char* directory) {
    if (directory && directory[0]) return directory;
    const char* env = std::getenv("TMPDIR");
    if (env && env[0]) return env;
    return "/tmp";
}

TempFile CreateTempFile(const char* directory, const char* prefix) {
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static std::mt19937 generator{std::random_device{}()};
    std::string base = TempDirectory(directory);
    // TempDirectory doesn't return an empty string, so back() is valid here.
    if (base.back() != '/') base += '/';
    base += prefix ? prefix : "";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = base;
        for (int i = 0; i < 8; ++i) path += kDigits[generator() % 36];
        path += ".TMP";
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) return TempFile{fd, path};
        // Only a name already taken or an interrupted call is worth another try; an error such as
        // a missing folder would come back each time.
        if (errno != EEXIST && errno != EINTR) break;
    }
    return TempFile{};
}

void RemoveTempFile(const std::string& path) {
    if (!path.empty()) ::unlink(path.c_str());
}

OwnedTempFile& OwnedTempFile::operator=(OwnedTempFile&& other) noexcept {
    // Release empties other before Reset unlinks the file held here, so the name has one owner at
    // each moment.
    if (this != &other) Reset(other.Release());
    return *this;
}

void OwnedTempFile::Reset(std::string path) noexcept {
    RemoveTempFile(path_);
    path_ = std::move(path);
}

}  // namespace kvr::platform

// Temporary file names: created exclusively so that no other file is ever reused.
#pragma once

#include <string>
#include <utility>

namespace kvr::platform {

struct TempFile {
    int fd = -1;       // open for reading and writing; -1 when creation failed
    std::string path;  // the name that was created
};

// The folder CreateTempFile uses for directory: directory itself unless it
// is NULL or empty, else $TMPDIR, else /tmp.
std::string TempDirectory(const char* directory);

// Creates a new file named <prefix><unique>.TMP in directory, or in the
// system's temporary directory ($TMPDIR, else /tmp) when directory is NULL or
// empty. The file is created with O_EXCL, so an existing file is never taken.
TempFile CreateTempFile(const char* directory, const char* prefix);

// Removes a file created by CreateTempFile; a missing file is no error.
void RemoveTempFile(const std::string& path);

// The name of a temporary file together with the duty to remove it: the file
// goes when the owner does or is reset, on every path (the release of a
// model, a failed load, an unwinding allocation failure). Moving hands the
// file on; Release gives it up without removing it.
class OwnedTempFile {
public:
    OwnedTempFile() = default;
    explicit OwnedTempFile(std::string path) noexcept : path_(std::move(path)) {}
    OwnedTempFile(OwnedTempFile&& other) noexcept : path_(other.Release()) {}
    OwnedTempFile& operator=(OwnedTempFile&& other) noexcept;
    OwnedTempFile(const OwnedTempFile&) = delete;
    OwnedTempFile& operator=(const OwnedTempFile&) = delete;
    ~OwnedTempFile() { Reset(); }

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    // Removes the file owned so far (a missing file is no error) and owns
    // path, by default none.
    void Reset(std::string path = {}) noexcept;
    // Gives the file up without removing it and returns its name.
    std::string Release() noexcept { return std::exchange(path_, std::string()); }

private:
    std::string path_;
};

}  // namespace kvr::platform

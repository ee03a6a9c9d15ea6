// Temporary file names: created exclusively so that no other file is ever reused.
#pragma once

#include <string>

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

}  // namespace kvr::platform

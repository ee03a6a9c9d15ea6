// A folder of kvrconv's own for the temporary files of one conversion, the
// filters' among them (the bitmap files of the DRW and PICT imports): TMPDIR
// names it while it lives, so the filters and the host put their files
// there, and it goes with whatever is left in it when the conversion ends
// or is interrupted. Filters remove their files themselves on success and
// failure; only an interrupted conversion left them behind.
#pragma once

#include <optional>
#include <string>

#include "kvr/host/interrupt_cleanup.h"

namespace kvr::host {

class ConversionFolder {
public:
    // Made in the folder TMPDIR names (or /tmp); when it cannot be made,
    // nothing changes and the files go where they went before.
    ConversionFolder();
    // Removes what is left in the folder, then the folder, and gives TMPDIR
    // back its value.
    ~ConversionFolder();
    ConversionFolder(const ConversionFolder&) = delete;
    ConversionFolder& operator=(const ConversionFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::optional<std::string> savedTmpdir_;
    std::optional<InterruptCleanupFolder> cleanup_;
};

}  // namespace kvr::host

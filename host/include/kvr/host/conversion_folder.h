// Folders of kvrconv's own for the temporary files of one conversion, the
// filters' among them (the bitmap files of the DRW and PICT imports and of
// the exports): they go with whatever is left in them when the conversion
// ends or is interrupted. Filters remove their files themselves on success
// and failure; only an interrupted conversion left them behind.
#pragma once

#include <optional>
#include <string>

#include "kvr/host/interrupt_cleanup.h"
#include "kvr/host/scoped_variable.h"

namespace kvr::host {

class ConversionFolder {
public:
    // Made in the folder TMPDIR names (or /tmp), and named by TMPDIR while
    // it lives, so the filters and the host put their files there. When it
    // cannot be made, nothing changes and the files go where they went
    // before.
    ConversionFolder();
    // Made in parent (the --aux-path folder) for the filters' temporary
    // bitmap files, which they make in the folder the options record names:
    // see AuxPathFor. TMPDIR is left alone.
    explicit ConversionFolder(const std::string& parent);
    // Removes what is left in the folder, then the folder, and gives TMPDIR
    // back its value.
    ~ConversionFolder();
    ConversionFolder(const ConversionFolder&) = delete;
    ConversionFolder& operator=(const ConversionFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return path_; }

    // The folder to hand the filters as their auxPath: this folder, or
    // parent itself when it could not be made or its name would not fit the
    // options record (the filters then report the folder they cannot use).
    std::string AuxPathFor(const std::string& parent) const;

private:
    void Make(std::string parent);

    std::string path_;
    std::optional<InterruptCleanupFolder> cleanup_;
    // Declared last, so TMPDIR has its value back before the folder goes.
    std::optional<ScopedVariable> tmpdir_;
};

}  // namespace kvr::host

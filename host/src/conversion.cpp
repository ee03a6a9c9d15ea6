#include "kvr/host/conversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "kvr/host/catalog.h"
#include "kvr/host/interrupt_cleanup.h"
#include "kvr/host/messages.h"
#include "kvr/host/scoped_variable.h"
#include "kvr/platform/temp_file.h"

namespace kvr::host {

namespace {

// A file created exclusively for one conversion and removed when the object
// goes, or when kvrconv is interrupted, unless it was moved into place.
class TemporaryFile {
public:
    // In folder, or in the system's temporary folder when folder is NULL.
    // path() is empty when it could not be created; error() says why.
    TemporaryFile(const char* folder, const char* prefix) {
        platform::TempFile file = platform::CreateTempFile(folder, prefix);
        if (file.fd < 0) {
            error_ = std::strerror(errno);
            return;
        }
        // The filter opens the file again by its name.
        ::close(file.fd);
        file_.Reset(std::move(file.path));
        onInterrupt_.emplace(file_.path());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return file_.path(); }
    const std::string& error() const { return error_; }

    // Renames the file over target with target's permissions, or those of a
    // new file when target does not exist. Empty on success, else why not.
    std::string MoveTo(const std::string& target) {
        struct stat existing;
        mode_t mode;
        if (::stat(target.c_str(), &existing) == 0) {
            mode = existing.st_mode & 07777;
        } else {
            // The only way to read the umask is to set it; the host runs
            // one thread, so nothing else sees the moment it is 0.
            mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        if (::chmod(path().c_str(), mode) != 0 || ::rename(path().c_str(), target.c_str()) != 0)
            return std::strerror(errno);
        file_.Release();
        onInterrupt_.reset();
        return {};
    }

private:
    std::string error_;
    std::optional<InterruptCleanupEntry> onInterrupt_;
    // Declared after onInterrupt_, so the file goes before its name is
    // unregistered: an interruption in between unlinks a name that no longer
    // exists.
    platform::OwnedTempFile file_;
};

// The folder of a path, "." for a bare file name.
std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

constexpr std::string_view kTiffPreview = "TIF";

// Why the import's result cannot go where the plan sends it (resultFormat:
// what the import made, see RunFilter); empty when it can.
std::string MisdirectedResult(const ConversionPlan& plan, const std::string& resultFormat, bool intoExport) {
    if (resultFormat == kTiffPreview && (intoExport || !IsTiffName(plan.output)))
        return plan.input + ": the import gave the file's TIFF preview (--flags 8), which goes only to a .tif or " +
               ".tiff OUTPUT; " + plan.output + " is not written";
    if (resultFormat != kTiffPreview && !intoExport && IsTiffName(plan.output))
        return plan.output + ": a .tif OUTPUT takes only an EPS file's TIFF preview (--flags 8), and the import " +
               "wrote a metafile; " + plan.output + " is not written";
    return {};
}

}  // namespace

bool FitsAuxPath(const std::string& text) { return text.size() < FILTER_AUX_PATH_SIZE; }

FilterOptions MakeFilterOptions(const FilterSettings& settings) {
    if (!FitsAuxPath(settings.auxPath)) throw std::length_error("auxPath longer than the options record holds");
    FilterOptions options;
    std::memset(&options, 0, sizeof options);
    options.progressProc = settings.progress;
    options.flags = settings.flags;
    std::memcpy(options.auxPath, settings.auxPath.c_str(), settings.auxPath.size() + 1);
    options.unitsPerInch = settings.unitsPerInch;
    options.progressStart = settings.progressStart;
    options.progressEnd = settings.progressEnd;
    options.commentProc = settings.comment;
    options.fontProc = settings.font;
    options.switches = settings.switches.empty() ? nullptr : settings.switches.c_str();
    return options;
}

FilterStatus RunFilter(FilterEntry entry, const std::string& input, const std::string& output,
                       const FilterSettings& settings, std::string* resultFormat) {
    FilterOptions options = MakeFilterOptions(settings);
    const FilterStatus status = entry(input.c_str(), output.c_str(), &options);
    if (resultFormat)
        resultFormat->assign(options.resultFormat, ::strnlen(options.resultFormat, sizeof options.resultFormat));
    return status;
}

void ShareProgressRange(FilterSettings& first, FilterSettings& second) {
    auto middle = static_cast<uint16_t>((static_cast<uint32_t>(first.progressStart) + first.progressEnd) / 2);
    second.progressStart = middle;
    second.progressEnd = first.progressEnd;
    first.progressEnd = middle;
}

std::string TemporaryFolderText(const std::string& auxPath) {
    if (!auxPath.empty()) return auxPath + " (--aux-path)";
    const std::string folder = platform::TempDirectory(nullptr);
    const char* tmpdir = std::getenv("TMPDIR");
    return tmpdir && tmpdir[0] ? folder + " (TMPDIR)" : folder;
}

ConversionResult Convert(const ConversionPlan& plan) {
    if (!plan.importStage && !plan.exportStage) return {STATUS_OK, "no filter to run", {}};
    std::string folder = FolderOf(plan.output);
    TemporaryFile result(folder.c_str(), ".kvrconv-");
    if (result.path().empty())
        return {STATUS_OK, plan.output + ": cannot be created in its folder " + folder + ": " + result.error(), {}};

    std::string source = plan.input;
    std::optional<TemporaryFile> metafile;
    if (plan.importStage && plan.exportStage) {
        const std::string metafileText = "the temporary metafile in " + TemporaryFolderText({});
        metafile.emplace(nullptr, "kvrconv-");
        if (metafile->path().empty())
            return {STATUS_OK, "cannot create " + metafileText + ": " + metafile->error(), {}};
        std::string resultFormat;
        FilterStatus status =
            RunFilter(plan.importStage->entry, plan.input, metafile->path(), plan.importStage->settings, &resultFormat);
        if (status != STATUS_OK) return {status, {}, metafileText};
        if (std::string error = MisdirectedResult(plan, resultFormat, true); !error.empty()) return {STATUS_OK, error, {}};
        source = metafile->path();
    }
    const FilterStage& last = plan.exportStage ? *plan.exportStage : *plan.importStage;
    std::string resultFormat;
    FilterStatus status;
    {
        // The filter writes the temporary file; what it records of its
        // output's name (the EPS export's %%Title) is OUTPUT's.
        const ScopedVariable outputName(kOutputNameVariable, plan.output);
        status = RunFilter(last.entry, source, result.path(), last.settings, &resultFormat);
    }
    if (status != STATUS_OK) return {status, {}, plan.output};
    if (!plan.exportStage) {
        if (std::string error = MisdirectedResult(plan, resultFormat, false); !error.empty())
            return {STATUS_OK, error, {}};
    }

    std::string error = result.MoveTo(plan.output);
    if (!error.empty()) return {STATUS_OK, "cannot replace " + plan.output + ": " + error, {}};
    return {};
}

std::string ConversionFailureText(const std::string& input, const std::string& auxPath,
                                  const ConversionResult& result) {
    switch (result.status) {
        case STATUS_CREATE_OUTPUT: return FailureText(result.failedOutput, result.status);
        case STATUS_TEMP_WRITE:
        case STATUS_SEEK_TEMP: return FailureText(input, result.status) + " in " + TemporaryFolderText(auxPath);
        // The host has opened INPUT before the filters ran, so what could
        // not be opened is a temporary bitmap file.
        case STATUS_OPEN_INPUT:
            return FailureText(input, result.status) + ": the input is readable, so a temporary bitmap file " +
                   "could not be created in " + TemporaryFolderText(auxPath);
        default: return FailureText(input, result.status);
    }
}

std::string CheckReadableFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    struct stat info;
    bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    ::close(fd);
    return folder ? "is a folder" : "";
}

}  // namespace kvr::host

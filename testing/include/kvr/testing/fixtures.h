// Fixture helpers: scratch folders, whole-file reads and writes, running a
// peer program, and the paths of the build.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kvr::testing {

// A fresh folder under the system's temporary directory, removed with its
// contents when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> Entries() const;

private:
    std::filesystem::path path_;
};

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::string ReadFileText(const std::string& path);
void WriteFileText(const std::string& path, const std::string& text);

// Sets the platform profile's TrueType switch ([TrueType] TTEnable) for the
// life of the object, through a profile file of its own (KVR_PROFILE).
class TrueTypeSetting {
public:
    explicit TrueTypeSetting(int enabled);
    ~TrueTypeSetting();
    TrueTypeSetting(const TrueTypeSetting&) = delete;
    TrueTypeSetting& operator=(const TrueTypeSetting&) = delete;

private:
    ScratchDir scratch_;
};

struct CommandResult {
    int exitCode = -1;   // the program's exit status; -1 when it did not run or was killed
    std::string output;  // standard output and standard error together
};

// Runs a shell command line (arguments quoted with ShellQuote) and collects
// its output.
CommandResult RunCommand(const std::string& commandLine);
std::string ShellQuote(const std::string& text);

// How often what occurs in text (occurrences may overlap).
size_t CountOccurrences(const std::string& text, const std::string& what);

// The build's folders and the source tree.
std::string BinDir();     // kvrconv
std::string LibDir();     // filter libraries
std::string SourceDir();  // the repository
std::string KvrconvPath();
// Runs this build's kvrconv with this build's filters (KVR_FILTER_PATH) and
// the arguments (each quoted with ShellQuote); environment is put before the
// command as NAME=VALUE words.
CommandResult RunKvrconv(const std::string& arguments, const std::string& environment = "");

}  // namespace kvr::testing

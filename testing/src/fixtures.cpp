/*
 * Gives tests their surroundings: temporary folders, whole-file reads and writes, shell commands
 * with captured output, and a way to run the converter against the built filters. File helpers
 * throw on failure, while RunCommand reports through its result. Text helpers go through the byte
 * helpers, so no line ending is translated.
 */
#include "kvr/testing/fixtures.h"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace kvr::testing {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "kvrtest-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so it needs a writable buffer and
    // the X's must come last.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
}

TrueTypeSetting::TrueTypeSetting(int enabled) {
    WriteFileText(scratch_.File("win.ini"), "[TrueType]\nTTEnable=" + std::to_string(enabled) + "\n");
    setenv("KVR_PROFILE", scratch_.File("win.ini").c_str(), 1);
}

// The variable is process-wide and is cleared, not restored, so keep one such object alive at a
// time. This body runs before members are destroyed, so the variable is gone before the folder is.
TrueTypeSetting::~TrueTypeSetting() { unsetenv("KVR_PROFILE"); }

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    fs::remove_all(path_, ignored);
}

std::vector<std::string> ScratchDir::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    // Read in blocks: the tests and fuzz targets read outputs of tens of
    // megabytes, which a character at a time makes slow under the sanitizers.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<uint8_t> bytes;
    char block[1 << 16];
    // The last block is usually short, which fails the read but leaves gcount above zero. A file
    // of 70000 bytes arrives as 65536 and then 4464; the next read gets nothing and ends the loop.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.insert(bytes.end(), block, block + in.gcount());
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return bytes;
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFileText(const std::string& path) {
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void WriteFileText(const std::string& path, const std::string& text) {
    WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Inside single quotes the shell treats everything literally except the quote itself, so that one
// is closed, escaped and reopened: a'b becomes 'a'\''b'.
std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

CommandResult RunCommand(const std::string& commandLine) {
    CommandResult result;
    // The redirection binds to the last command only if the text holds a pipeline or list.
    std::string full = commandLine + " 2>&1";
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> chunk;
    size_t n;
    while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.output.append(chunk.data(), n);
    int status = pclose(pipe);
    // A command that did not exit normally leaves exitCode at its initial value.
    if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

size_t CountOccurrences(const std::string& text, const std::string& what) {
    size_t count = 0;
    // Advancing by one counts overlapping matches: "aa" occurs twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

std::string BinDir() { return KVR_BIN_DIR_VALUE; }
std::string LibDir() { return KVR_LIB_DIR_VALUE; }
std::string SourceDir() { return KVR_SOURCE_DIR_VALUE; }
std::string KvrconvPath() { return BinDir() + "/kvrconv"; }

CommandResult RunKvrconv(const std::string& arguments, const std::string& environment) {
    std::string command = environment.empty() ? "" : environment + " ";
    // The caller must quote the arguments, which are pasted in as they are. KVR_FILTER_PATH
    // follows the caller's assignments, so this value wins over one given there.
    return RunCommand(command + "KVR_FILTER_PATH=" + ShellQuote(LibDir()) + " " + ShellQuote(KvrconvPath()) + " " +
                      arguments);
}

}  // namespace kvr::testing

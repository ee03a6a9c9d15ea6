#include "harness.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kvr::fuzz {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "kvr fuzz harness: %s\n", what.c_str());
    std::abort();
}

// The names in a folder other than "." and "..".
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) Fail("cannot list " + folder + ": " + std::strerror(errno));
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

// The process's private folder, made on first use under the temporary folder
// the fuzzer was started with, then named by TMPDIR for every conversion.
// Each process (libFuzzer job or worker) has its own. A plain array, since
// the exit handler that removes the folder runs after the destructors of
// statics made before it was registered.
char gFolder[FILTER_AUX_PATH_SIZE];

const char* PrivateFolder() {
    if (gFolder[0]) return gFolder;
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/kvr-fuzz-XXXXXX";
    if (pattern.size() >= sizeof gFolder) Fail(pattern + " is too long for the options' auxPath");
    if (!mkdtemp(pattern.data())) Fail("cannot create a folder from " + pattern + ": " + std::strerror(errno));
    std::memcpy(gFolder, pattern.c_str(), pattern.size() + 1);
    setenv("TMPDIR", gFolder, 1);
    std::atexit([] { rmdir(gFolder); });
    return gFolder;
}

void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail("cannot create " + path + ": " + std::strerror(errno));
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) Fail("cannot write " + path + ": " + std::strerror(errno));
        data += written;
        size -= static_cast<size_t>(written);
    }
    close(fd);
}

// A host that shows no progress still receives the calls; 0 lets the
// conversion go on.
int16_t IgnoreProgress(uint16_t /*value*/) { return 0; }

}  // namespace

int ConvertInput(const Conversion& conversion, const uint8_t* data, size_t size) {
    const std::string folder = PrivateFolder();
    const std::string input = folder + "/input" + conversion.inputExtension;
    const std::string output = folder + "/output" + conversion.outputExtension;
    WriteInput(input, data, size);

    FilterOptions options;
    std::memset(&options, 0, sizeof options);
    std::memcpy(options.auxPath, folder.c_str(), folder.size() + 1);
    options.progressProc = IgnoreProgress;
    options.progressStart = 0;
    options.progressEnd = 100;
    const FilterStatus status = conversion.entry(input.c_str(), output.c_str(), &options);
    // A conversion that fails removes the output it created: a half-written
    // file must never be left for a caller to take as a result.
    if (status != STATUS_OK && access(output.c_str(), F_OK) == 0)
        Fail("status " + std::to_string(status) + " left its output " + output);
    if (status == STATUS_OK && conversion.checkOutput) {
        const std::string fault = conversion.checkOutput(output);
        if (!fault.empty()) Fail("the output " + output + " is unsound: " + fault);
    }

    unlink(input.c_str());
    unlink(output.c_str());
    std::vector<std::string> left = Entries(folder);
    if (!left.empty()) {
        std::string names;
        for (const std::string& name : left) names += " " + name;
        Fail("the conversion left files in " + folder + ":" + names);
    }
    return 0;
}

}  // namespace kvr::fuzz

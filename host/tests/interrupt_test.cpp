// kvrconv interrupted in the middle of a conversion: the test filter, told
// to wait while it writes, holds the host until the signal comes. No
// temporary file may stay, the filter's own among them, and the exit status
// is 128 + the signal.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "host_test_support.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/pict_builder.h"

extern char** environ;

using namespace kvr::host::test_support;
using namespace kvr::testing;
namespace fs = std::filesystem;

namespace {

// Starts kvrconv with the signals at their defaults (a test runner started
// in the background hands its children SIGINT ignored) and the variables
// added to the environment; returns its process id, or -1.
pid_t StartKvrconv(const std::vector<std::string>& args, const std::vector<std::string>& variables) {
    std::vector<std::string> environment(variables);
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> argvText{KvrconvPath()};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvText) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals, none;
    sigemptyset(&signals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    return failed ? -1 : pid;
}

bool WaitForFile(const std::string& path, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(KvrconvInterrupted, RemovesItsTemporaryFilesAndExitsWith128PlusTheSignal) {
    struct Case {
        int signal;
        const char* output;  // .dxf: a chain through a temporary metafile
        int exitCode;
    };
    for (const Case& c : {Case{SIGINT, "out.dxf", 130}, Case{SIGTERM, "out.wmf", 143}, Case{SIGHUP, "out.dxf", 129}}) {
        ScratchDir work, temporary, marks;
        WriteTestInput(work.File("drawing.ktf"));
        const std::string marker = marks.File("waiting");
        pid_t pid = StartKvrconv({work.File("drawing.ktf"), work.File(c.output)},
                                 {"KVR_FILTER_PATH=" + TestFilterDir() + ":" + LibDir(),
                                  "TMPDIR=" + temporary.path().string(), "KVRITEST_WAIT_FILE=" + marker});
        ASSERT_GT(pid, 0) << c.signal;
        const bool waiting = WaitForFile(marker, std::chrono::seconds(60));
        // The conversion is under way: its temporary files exist, those in
        // TMPDIR (the filter's scratch file, and a chain's metafile) in a
        // folder of the conversion's own.
        if (waiting) {
            EXPECT_EQ(Entries(work.path()).size(), 2u) << c.signal;
            const std::vector<std::string> folders = Entries(temporary.path());
            ASSERT_EQ(folders.size(), 1u) << c.signal;
            EXPECT_TRUE(folders[0].starts_with("kvrconv-")) << folders[0];
            EXPECT_EQ(Entries(temporary.path() / folders[0]).size(), std::string(c.output) == "out.dxf" ? 2u : 1u)
                << c.signal;
        }
        kill(pid, c.signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(waiting) << c.signal;
        ASSERT_TRUE(WIFEXITED(status)) << c.signal;
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.signal;
        EXPECT_EQ(Entries(work.path()), std::vector<std::string>{"drawing.ktf"}) << c.signal;
        EXPECT_TRUE(Entries(temporary.path()).empty()) << c.signal;
    }
}

namespace {

// Whether a temporary bitmap file of a filter (DD*.TMP) lies anywhere in
// folder, waiting up to the limit for one.
bool WaitForBitmapFile(const fs::path& folder, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(folder, error), last; !error && it != last; it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (name.starts_with("DD") && name.ends_with(".TMP")) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A picture of many pixel maps: the PICT import keeps each in a temporary
// bitmap file until it writes the metafile, so the files pile up in the
// aux path while it reads.
std::vector<uint8_t> ManyPixelMaps() {
    constexpr int16_t kSide = 400;
    PictBuilder picture(2, {0, 0, kSide, kSide});
    PictBuilder::PixMapSpec map{kSide, {0, 0, kSide, kSide}, 0, 8, 1, 8, {{0, 0, 0}, {0xFFFF, 0, 0}}, 0};
    const std::vector<std::vector<uint8_t>> rows(kSide, std::vector<uint8_t>(kSide, 1));
    for (int i = 0; i < 2000; ++i) picture.PixMap(0x0098, map, rows);
    return picture.Finish();
}

}  // namespace

// With --aux-path, the filters' temporary bitmap files go into that folder;
// an interrupt removes them as it removes those in TMPDIR.
TEST(KvrconvInterrupted, LeavesNoBitmapFileInTheAuxPath) {
    ScratchDir work, aux, temporary;
    WriteFileBytes(work.File("pixels.pct"), ManyPixelMaps());
    for (int signal : {SIGINT, SIGTERM}) {
        pid_t pid = StartKvrconv({"--aux-path", aux.path().string(), work.File("pixels.pct"), work.File("pixels.wmf")},
                                 {"KVR_FILTER_PATH=" + LibDir(), "TMPDIR=" + temporary.path().string()});
        ASSERT_GT(pid, 0);
        const bool reading = WaitForBitmapFile(aux.path(), std::chrono::seconds(120));
        kill(pid, signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(reading) << "no bitmap file appeared in the aux path";
        ASSERT_TRUE(WIFEXITED(status)) << signal;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_TRUE(Entries(aux.path()).empty()) << Entries(aux.path()).front();
        EXPECT_TRUE(Entries(temporary.path()).empty()) << signal;
        EXPECT_EQ(Entries(work.path()), std::vector<std::string>{"pixels.pct"}) << signal;
    }
}

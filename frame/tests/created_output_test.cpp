// A conversion that fails leaves no output file it created by name; one that
// completed its output keeps it, even when the host stops at the last report.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "kvr/frame/filter_files.h"
#include "kvr/frame/library.h"
#include "kvr/frame/progress.h"
#include "stream_test_support.h"

using namespace kvr;
using kvr::streamtest::AsName;
using kvr::streamtest::MemoryName;
namespace fs = std::filesystem;

namespace {

int16_t StopAtEveryReport(uint16_t) { return 77; }

// The ways a save can end once it has opened and written its output.
FilterStatus WriteSome() { return WriteHuge("abc", 1, 3, gOutputStream) == 3 ? STATUS_OK : STATUS_WRITE; }

FilterStatus FailWhileOpen() { return WriteSome() == STATUS_OK ? STATUS_BAD_FORMAT : STATUS_WRITE; }

FilterStatus FailAfterAWholeClose() {
    WriteSome();
    CloseFilterOutput();
    return STATUS_BAD_FORMAT;
}

FilterStatus ThrowWhileOpen() {
    WriteSome();
    throw std::bad_alloc();
}

// A checked access that the input's values sent past its data.
FilterStatus ReadPastTheDataWhileOpen() {
    WriteSome();
    const std::vector<uint8_t> data(4);
    return data.at(data.size()) == 0 ? STATUS_OK : STATUS_WRITE;
}

FilterStatus StopAtTheFinalReport() {
    WriteSome();
    if (CloseFilterOutput() != 0) return STATUS_WRITE;
    FilterOptions options{};
    options.progressProc = StopAtEveryReport;
    return ReportProgressEnd(&options);
}

FilterStatus Succeed() {
    WriteSome();
    if (CloseFilterOutput() != 0) return STATUS_WRITE;
    return ReportProgressEnd(nullptr);
}

// An inner guarded entry, as a load entry called by the conversion entry of
// the same library, leaves the record to the outer call.
FilterStatus SucceedInsideThenFail() {
    WriteSome();
    if (GuardExport([]() -> FilterStatus { return STATUS_OK; }) != STATUS_OK) return STATUS_WRITE;
    return STATUS_BAD_FORMAT;
}

struct EndingCase {
    const char* name;
    FilterStatus (*save)();
    FilterStatus status;
    bool outputStays;
};

class CreatedOutputTest : public kvr::streamtest::StreamTest {
protected:
    void TearDown() override {
        CloseFilterFiles();
        StreamTest::TearDown();
    }
    // Runs the save as an export would: open by name, then the body, the
    // output closed on every way out.
    FilterStatus RunSave(const std::string& output, FilterStatus (*save)()) {
        struct Closer {
            ~Closer() { CloseFilterOutput(); }
        };
        return GuardExport([&]() -> FilterStatus {
            if (FilterStatus status = OpenFilterOutput(output.c_str())) return status;
            Closer closer;
            return save();
        });
    }
};

}  // namespace

TEST_F(CreatedOutputTest, AFailureBeforeTheOutputIsCompleteRemovesIt) {
    const EndingCase cases[] = {
        {"fails while open", FailWhileOpen, STATUS_BAD_FORMAT, false},
        {"fails after a whole close", FailAfterAWholeClose, STATUS_BAD_FORMAT, false},
        {"runs out of memory", ThrowWhileOpen, STATUS_NO_MEMORY, false},
        {"reads past its data", ReadPastTheDataWhileOpen, STATUS_BAD_FORMAT, false},
        {"inner entry succeeds, outer fails", SucceedInsideThenFail, STATUS_BAD_FORMAT, false},
        {"host stops at the final report", StopAtTheFinalReport, 77, true},
        {"succeeds", Succeed, STATUS_OK, true},
    };
    for (const EndingCase& c : cases) {
        const std::string output = File(std::string(c.name) + ".out");
        EXPECT_EQ(RunSave(output, c.save), c.status) << c.name;
        EXPECT_EQ(fs::exists(output), c.outputStays) << c.name;
        EXPECT_EQ(gOutputStream, nullptr) << c.name;
    }
}

TEST_F(CreatedOutputTest, AnExistingFileTruncatedByTheOpenIsRemovedToo) {
    const std::string output = MakeFile("old.out", {1, 2, 3, 4});
    EXPECT_EQ(RunSave(output, FailWhileOpen), STATUS_BAD_FORMAT);
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(CreatedOutputTest, OutputsTheCallerOwnsAreLeftAlone) {
    // A memory file goes back to its caller with the status.
    NameDescriptor memory = MemoryName();
    FilterStatus status = GuardExport([&]() -> FilterStatus {
        if (FilterStatus opened = OpenFilterOutput(AsName(memory))) return opened;
        return FailWhileOpen();
    });
    EXPECT_EQ(status, STATUS_BAD_FORMAT);
    CloseFilterFiles();
    EXPECT_EQ(memory.u.memory.memSize, 3u);
    std::free(memory.u.memory.memData);

    // A name that is no regular file (a device) takes the open but is never
    // removed.
    if (fs::exists("/dev/full")) {
        EXPECT_EQ(RunSave("/dev/full", FailWhileOpen), STATUS_BAD_FORMAT);
        EXPECT_TRUE(fs::exists("/dev/full"));
    }

    // The file of an earlier, successful call is not this call's output.
    const std::string earlier = File("earlier.out");
    ASSERT_EQ(RunSave(earlier, Succeed), STATUS_OK);
    EXPECT_EQ(GuardExport([]() -> FilterStatus { return STATUS_BAD_FORMAT; }), STATUS_BAD_FORMAT);
    EXPECT_TRUE(fs::exists(earlier));
}

TEST_F(CreatedOutputTest, AFileThatReplacedTheOutputMeanwhileStays) {
    const std::string output = File("swapped.out");
    const std::string other = MakeFile("other.out", {9});
    FilterStatus status = GuardExport([&]() -> FilterStatus {
        if (FilterStatus opened = OpenFilterOutput(output.c_str())) return opened;
        CloseFilterOutput();
        fs::rename(other, output);  // another file now has the name
        return STATUS_BAD_FORMAT;
    });
    EXPECT_EQ(status, STATUS_BAD_FORMAT);
    EXPECT_TRUE(fs::exists(output));
}

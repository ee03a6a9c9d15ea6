/*
 * Supplies the host's tests with inputs, the test filter and a progress log. RecordProgress
 * appends to one vector shared by the whole process, and ProgressReports returns a reference to
 * it, so a test clears it before a conversion and copies the values before the next.
 */
#include "host_test_support.h"

#include <gtest/gtest.h>

#include "kvr/testing/fixtures.h"

namespace kvr::host::test_support {

namespace {
std::vector<uint16_t> gReports;
}  // namespace

std::string TestFilterDir() { return KVR_TEST_FILTER_DIR; }
std::string TestFilterPath() { return TestFilterDir() + "/KVRITEST.so"; }

void WriteTestInput(const std::string& path, size_t size) {
    std::string text = "KVR0TST";
    // The test keeps the unsigned subtraction from wrapping: a size below 7 still writes the whole
    // signature.
    if (text.size() < size) text.append(size - text.size(), '.');
    kvr::testing::WriteFileText(path, text);
}

void WriteUnclaimedFile(const std::string& path) { kvr::testing::WriteFileText(path, std::string(32, '\0')); }

void ClearProgress() { gReports.clear(); }
const std::vector<uint16_t>& ProgressReports() { return gReports; }

int16_t RecordProgress(uint16_t value) {
    gReports.push_back(value);
    return 0;
}

std::unique_ptr<FilterLibrary> OpenTestFilter(const std::string& path) {
    std::string error;
    std::unique_ptr<FilterLibrary> library = FilterLibrary::Open(path, error);
    // A failed expectation does not stop the test, so the caller still gets a null pointer and
    // must check it before use.
    EXPECT_TRUE(library) << error;
    return library;
}

}  // namespace kvr::host::test_support

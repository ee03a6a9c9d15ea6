// The face tables and the TrueType switch.
#include <gtest/gtest.h>

#include <cstring>

#include "kvr/drawmodel/text.h"

namespace kvr::drawtest {
namespace {

// Family and face are output parameters; the pair lets one comparison check both, so a right face
// with a wrong family still fails.
std::pair<uint16_t, std::string> Map(const std::string& name, int trueType) {
    uint16_t family = 0;
    std::string face;
    MapFaceName(name, family, face, trueType);
    return {family, face};
}

TEST(MapFaceName, MapsWithAndWithoutTrueType) {
    // The switch picks between two faces for the same request, and the lookup ignores case.
    // Without TrueType, names such as Courier New are mapped back to the older face.
    EXPECT_EQ(Map("helv", 1), (std::pair<uint16_t, std::string>{0x30, "Arial"}));
    EXPECT_EQ(Map("helv", 0), (std::pair<uint16_t, std::string>{0x20, "Helvetica"}));
    EXPECT_EQ(Map("Times New Roman", 0), (std::pair<uint16_t, std::string>{0x10, "Times Roman"}));
    EXPECT_EQ(Map("T", 1), (std::pair<uint16_t, std::string>{0x10, "Times New Roman"}));
    // An empty name still yields a usable face, and which one depends on the switch.
    EXPECT_EQ(Map("", 0), (std::pair<uint16_t, std::string>{0x10, "System"}));
    EXPECT_EQ(Map("", 1), (std::pair<uint16_t, std::string>{0x10, "Times New Roman"}));
    // A longer name that merely begins with Arial keeps its own face.
    EXPECT_EQ(Map("Arial Narrow", 0), (std::pair<uint16_t, std::string>{0x30, "Arial Narrow"}));
    EXPECT_EQ(Map("Zapf", 1), (std::pair<uint16_t, std::string>{0x30, "Arial"}));
    EXPECT_EQ(Map("SYMBOL", 1), (std::pair<uint16_t, std::string>{0x10, "Symbol"}));
    EXPECT_EQ(Map("symbol", 0), (std::pair<uint16_t, std::string>{0x50, "Symbol"}));
    EXPECT_EQ(Map("Courier New", 0), (std::pair<uint16_t, std::string>{0x30, "Courier"}));
    EXPECT_EQ(Map("arial", 1), (std::pair<uint16_t, std::string>{0x30, "Arial"}));
}

int gProfileReads = 0;
// Answers 1 for exactly this section and key, and 0 otherwise whatever default is passed, so a
// misspelt name would show up as TrueType being off.
int ProfileOne(const char* section, const char* key, int) {
    ++gProfileReads;
    return std::strcmp(section, "TrueType") == 0 && std::strcmp(key, "TTEnable") == 0 ? 1 : 0;
}

TEST(IsTrueTypeEnabled, NeedsVersionThreeTenAndTheProfile) {
    gProfileReads = 0;
    // The major version is in the low byte and the minor in the high one, so this is 3.0 and
    // 0x0A03 is 3.10. For the older version the answer is 0 without reading the profile.
    EXPECT_EQ(IsTrueTypeEnabledFor(0x0003, ProfileOne), 0);
    EXPECT_EQ(gProfileReads, 0);
    EXPECT_EQ(IsTrueTypeEnabledFor(0x0A03, ProfileOne), 1);
    EXPECT_EQ(gProfileReads, 1);
}

}  // namespace
}  // namespace kvr::drawtest

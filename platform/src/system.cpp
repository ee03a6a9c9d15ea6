/*
 * Answers the version, mode and profile queries. The version is a constant, and the mode flags
 * come from an override if a test has set one. A profile query picks its text, from the file named
 * by KVR_PROFILE or the built-in string, passes it to FindProfileValue and turns the value found
 * into a number with ParseProfileInt. The environment is read on each query, so a change takes
 * effect at the next one.
 */
#include "kvr/platform/system.h"

#include <strings.h>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace kvr::platform {

namespace {

// Optional, so that an override of 0 differs from no override.
std::optional<uint32_t> gWinFlagsOverride;

std::string Trim(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

// Looks the key up in an INI text; section and key names ignore case, as the
// platform's profile does.
std::optional<std::string> FindProfileValue(std::istream& in, const char* section, const char* key) {
    std::string line;
    bool inSection = false;
    // The first matching key wins. A section that appears twice is searched both times, because a
    // later header only switches inSection.
    while (std::getline(in, line)) {
        std::string text = Trim(line);
        if (text.empty() || text[0] == ';') continue;
        if (text.front() == '[') {
            size_t close = text.find(']');
            // A header without a closing bracket takes the rest of the line as its name.
            std::string name = Trim(text.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            inSection = strcasecmp(name.c_str(), section) == 0;
            continue;
        }
        if (!inSection) continue;
        size_t equals = text.find('=');
        if (equals == std::string::npos) continue;
        if (strcasecmp(Trim(text.substr(0, equals)).c_str(), key) == 0) return Trim(text.substr(equals + 1));
    }
    return std::nullopt;
}

// The profile's integer reading: leading digits with an optional sign.
int ParseProfileInt(const std::string& value, int defaultValue) {
    size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
    if (i >= value.size() || !std::isdigit(static_cast<unsigned char>(value[i]))) return defaultValue;
    long result = 0;
    // Stops once result reaches 100000000, so it holds nine digits at most, 999999999, and fits an
    // int; further digits are dropped. Text after the digits is ignored: "12abc" gives 12.
    while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])) && result < 100000000)
        result = result * 10 + (value[i++] - '0');
    return static_cast<int>(negative ? -result : result);
}

constexpr const char* kBuiltInProfile = "[TrueType]\nTTEnable=1\n";

}  // namespace

uint16_t GetVersionWord() { return PLATFORM_VERSION_3_10; }

uint32_t GetWinFlags() { return gWinFlagsOverride.value_or(WF_ENHANCED); }

void SetWinFlagsForTesting(uint32_t flags) { gWinFlagsOverride = flags; }
void ResetWinFlagsForTesting() { gWinFlagsOverride.reset(); }

int GetProfileInt(const char* section, const char* key, int defaultValue) {
    std::optional<std::string> value;
    const char* path = std::getenv("KVR_PROFILE");
    if (path && path[0]) {
        std::ifstream in(path);
        // A file that can't be opened leaves value empty, which gives the default and not the
        // built-in setting.
        if (in) value = FindProfileValue(in, section, key);
    } else {
        std::istringstream in(kBuiltInProfile);
        value = FindProfileValue(in, section, key);
    }
    return value ? ParseProfileInt(*value, defaultValue) : defaultValue;
}

}  // namespace kvr::platform

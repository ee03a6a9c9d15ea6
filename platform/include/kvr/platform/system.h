// Version, mode and profile queries that the filters make of the platform.
#pragma once

#include <cstdint>

namespace kvr::platform {

constexpr uint16_t PLATFORM_VERSION_3_10 = 0x0A03;  // minor in the high byte
constexpr uint32_t WF_ENHANCED = 0x0020;

// Version word: major version in the low byte, minor in the high byte (3.10).
uint16_t GetVersionWord();

// Mode flags; WF_ENHANCED is set.
uint32_t GetWinFlags();

// Integer setting of the platform profile. The profile is the INI-style file
// named by the environment variable KVR_PROFILE; without it, the built-in
// profile of a Windows 3.1 installation ([TrueType] TTEnable=1). A key that
// is missing or not a number gives defaultValue.
int GetProfileInt(const char* section, const char* key, int defaultValue);

// Tests only: replaces the mode flags GetWinFlags reports; restore with
// ResetWinFlagsForTesting.
void SetWinFlagsForTesting(uint32_t flags);
void ResetWinFlagsForTesting();

}  // namespace kvr::platform

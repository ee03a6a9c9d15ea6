// kvrconv's command line: what a user asked for, checked before anything runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvr::host {

enum class HostMode { Convert, List, Identify, Help, Version };

struct HostOptions {
    HostMode mode = HostMode::Convert;
    std::string input;         // Convert
    std::string output;        // Convert
    std::string identifyFile;  // Identify
    std::string importName;    // --import; empty: chosen by recognition or extension
    std::string exportName;    // --export; empty: chosen by extension
    std::string switches;
    uint32_t flags = 0;
    uint16_t unitsPerInch = 0;
    std::string auxPath;
    std::string previewFile;  // the export's auxPath, with OPT_PREVIEW
    uint16_t progressStart = 0;
    uint16_t progressEnd = 100;
    bool quiet = false;
    bool verbose = false;

    // Whether a conversion runs an import, an export filter: a Windows
    // metafile on one side needs none for that side, unless one is forced,
    // and neither does a TIFF OUTPUT, which takes an EPS file's preview.
    bool RunsImport() const;
    bool RunsExport() const;
};

struct ParsedCommandLine {
    HostOptions options;
    std::string error;  // non-empty: a usage error, in words
};

// Parses the arguments after the program name. Option values may follow as
// the next argument or after '='; "--" ends the options.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// A number in decimal or with 0x in hexadecimal, at most max; nothing for
// any other text.
std::optional<uint32_t> ParseNumber(std::string_view text, uint32_t max);

// The short usage line printed with a usage error, and the --help text.
const char* UsageLine();
const char* HelpText();

}  // namespace kvr::host

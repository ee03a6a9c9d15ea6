#include "kvr/testing/peers.h"

#include <filesystem>
#include <system_error>

#include "kvr/testing/fixtures.h"

namespace kvr::testing {

namespace {

bool LooksLikeSvg(const std::string& text) {
    size_t open = text.find("<svg");
    size_t close = text.rfind("</svg>");
    return open != std::string::npos && close != std::string::npos && close > open;
}

}  // namespace

namespace {

// Runs wmf2svg on a copy of the file; false with check.messages set when it
// could not be run.
bool RunWmf2Svg(const std::string& path, PeerCheck& check, CommandResult& run) {
    if (!HaveProgram("wmf2svg")) {
        check.messages = "wmf2svg is not installed (Debian package libwmf-bin)";
        return false;
    }
    // wmf2svg may write image files beside its input: give it a folder of its own.
    ScratchDir scratch;
    std::string input = scratch.File("input.wmf");
    std::string svg = scratch.File("output.svg");
    std::error_code error;
    std::filesystem::copy_file(path, input, error);
    if (error) {
        check.messages = "cannot copy " + path + ": " + error.message();
        return false;
    }
    // A reader that loops on a bad file must fail the check, not hang the suite.
    run = RunCommand("timeout 120 wmf2svg -o " + ShellQuote(svg) + " " + ShellQuote(input));
    check.messages = run.output;
    if (std::filesystem::exists(svg)) check.output = ReadFileText(svg);
    return true;
}

}  // namespace

PeerCheck WmfReaderCheck(const std::string& path) {
    PeerCheck check;
    CommandResult run;
    if (!RunWmf2Svg(path, check, run)) return check;
    if (run.exitCode != 0) {
        check.messages += "\nwmf2svg exited with " + std::to_string(run.exitCode);
    } else if (run.output.find("ERROR") != std::string::npos) {
        check.messages += "\nwmf2svg reported an error";
    } else if (!LooksLikeSvg(check.output)) {
        check.messages += "\nwmf2svg wrote no complete SVG";
    } else {
        check.ok = true;
    }
    return check;
}

PeerCheck WmfEmptyPictureCheck(const std::string& path) {
    PeerCheck check;
    CommandResult run;
    if (!RunWmf2Svg(path, check, run)) return check;
    constexpr std::string_view kEmptyBox = "bounding box has null or negative size!";
    const size_t first = run.output.find("ERROR");
    const bool onlyTheEmptyBox = first != std::string::npos &&
                                 run.output.find("ERROR", first + 1) == std::string::npos &&
                                 run.output.find(kEmptyBox) != std::string::npos;
    if (onlyTheEmptyBox) {
        check.ok = true;
    } else {
        check.messages += "\nwmf2svg did not read the file through to a picture without a bounding box";
    }
    return check;
}

}  // namespace kvr::testing

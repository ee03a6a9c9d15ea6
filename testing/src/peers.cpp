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

PeerCheck WmfReaderCheck(const std::string& path) {
    PeerCheck check;
    if (!HaveProgram("wmf2svg")) {
        check.messages = "wmf2svg is not installed (Debian package libwmf-bin)";
        return check;
    }
    // wmf2svg may write image files beside its input: give it a folder of its own.
    ScratchDir scratch;
    std::string input = scratch.File("input.wmf");
    std::string svg = scratch.File("output.svg");
    std::error_code error;
    std::filesystem::copy_file(path, input, error);
    if (error) {
        check.messages = "cannot copy " + path + ": " + error.message();
        return check;
    }
    // A reader that loops on a bad file must fail the check, not hang the suite.
    CommandResult run = RunCommand("timeout 120 wmf2svg -o " + ShellQuote(svg) + " " + ShellQuote(input));
    check.messages = run.output;
    if (std::filesystem::exists(svg)) check.output = ReadFileText(svg);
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

}  // namespace kvr::testing

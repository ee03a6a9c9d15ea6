/*
 * Runs outside programs on a picture or document and turns each run into a PeerCheck of verdict,
 * messages and output. The usual path is Installed, a copy into a ScratchDir, RunCommand, then
 * Judge, which maps the exit status and a problem text to the verdict; a step that fails returns
 * early with the verdict already set. Where a program may exit 0 after an error, its report is
 * searched before Judge is called. Renderers then have PictureTool crop their PNG, save
 * ScribusRender, and the LibreOffice functions take a batch of files through a single run.
 */
#include "kvr/testing/peers.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "kvr/testing/fixtures.h"

namespace kvr::testing {

namespace fs = std::filesystem;

namespace {

// Debian's Python modules are seen by this interpreter, not necessarily by
// the first python3 on PATH.
constexpr const char* kPython = "/usr/bin/python3";
// A reader that loops on a bad file must fail its check, not hang the suite.
constexpr const char* kTimeLimit = "timeout 120 ";
// LibreOffice renders a batch of files in one run, and starts slowly.
constexpr const char* kRenderTimeLimit = "timeout 300 ";

// The probe runs as a shell command of which the exit status alone counts; name and package go
// into the message for a missing peer.
struct Peer {
    std::string name;
    std::string probe;  // a command that succeeds when the peer is installed
    std::string package;
};

// command -v is the shell's own lookup, so probing does not start the program.
Peer Program(const std::string& program, const std::string& package) {
    return {program, "command -v " + ShellQuote(program) + " >/dev/null", package};
}

// The module is really imported, by the interpreter that also runs the scripts, so a copy
// installed for another python3 still counts as missing.
Peer PythonModule(const std::string& module, const std::string& package) {
    return {"the Python module " + module, std::string(kPython) + " -c " + ShellQuote("import " + module), package};
}

std::string ScriptPath(const std::string& script) { return std::string(KVR_PEER_SCRIPT_DIR) + "/" + script; }

// False, with the verdict Missing and the install hint, when the peer is
// not on this machine.
bool Installed(const Peer& peer, PeerCheck& check) {
    // Success leaves check untouched, so several peers can be probed in turn with one check, as
    // ScribusRender does.
    if (RunCommand(peer.probe).exitCode == 0) return true;
    check.verdict = PeerVerdict::Missing;
    check.messages = peer.name + " is not installed: install the Debian package " + peer.package +
                     " (scripts/ensure-packages.sh peer installs every peer)";
    return false;
}

// Peers may write files beside their input: each works on a copy in a
// folder of its own. False, with the verdict Rejected, when there is no file
// to copy.
bool CopyInto(const std::string& path, const std::string& copy, PeerCheck& check) {
    // With an error_code a missing source becomes a verdict instead of an exception. Without
    // options copy_file also fails when the target exists, so copy must be a fresh name.
    std::error_code error;
    fs::copy_file(path, copy, error);
    if (!error) return true;
    check.verdict = PeerVerdict::Rejected;
    check.messages = "cannot copy " + path + ": " + error.message();
    return false;
}

// The verdict on a run: rejected when the program failed or a problem was
// found in what it did, else accepted.
PeerCheck Judge(PeerCheck check, const std::string& program, const CommandResult& run, const std::string& problem) {
    // The report replaces earlier messages, while check.output is kept, so callers may fill it
    // before or after this call. A non-zero exit status wins over problem: when timeout runs out
    // it exits with 124, the message says so, and problem is dropped.
    check.messages = run.output;
    if (run.exitCode != 0) {
        check.verdict = PeerVerdict::Rejected;
        check.messages += "\n" + program + " exited with " + std::to_string(run.exitCode);
    } else if (!problem.empty()) {
        check.verdict = PeerVerdict::Rejected;
        check.messages += "\n" + program + " " + problem;
    } else {
        check.verdict = PeerVerdict::Accepted;
    }
    return check;
}

// The first opening tag must stand before the last closing one, so a file cut off half-way fails
// for want of "</svg>". The search for "<svg" cannot hit the closing tag, where a slash stands
// between.
bool LooksLikeSvg(const std::string& text) {
    size_t open = text.find("<svg");
    size_t close = text.rfind("</svg>");
    return open != std::string::npos && close != std::string::npos && close > open;
}

// The problem of a run whose report shows an error though it exited 0.
std::string ErrorIfReported(const std::string& report) {
    // The search is case-sensitive: "Error" and "error" do not count.
    return report.find("ERROR") != std::string::npos ? "reported an error" : "";
}

// No file reads as empty text, which LooksLikeSvg turns down later, so a reader that wrote nothing
// needs no branch of its own.
std::string TextIfExists(const std::string& path) { return fs::exists(path) ? ReadFileText(path) : ""; }

// The number after a label in a program's report; -1 when absent.
long CountAfter(const std::string& report, const std::string& label) {
    // Blanks after the label are skipped, so "HPGL commands read:  12" gives 12. An absent label
    // gives -1 and not 0, so that a caller testing for 0 does not take a lacking line for a good
    // count.
    const size_t at = report.find(label);
    if (at == std::string::npos) return -1;
    std::istringstream rest(report.substr(at + label.size()));
    long count = -1;
    rest >> count;
    return count;
}

// Runs a program that writes an SVG, as command(input, svg), on a copy of
// the file, the SVG in check.output. False, with the verdict set, when the
// peer is missing or there is no file to copy.
template <typename Command>
bool RunSvgReader(const Peer& peer, const std::string& path, const std::string& extension, Command command,
                  PeerCheck& check, CommandResult& run) {
    // The probe comes before the copy, so a missing program gives Missing even when there is no
    // file to copy.
    if (!Installed(peer, check)) return false;
    ScratchDir scratch;
    const std::string input = scratch.File("input" + extension);
    const std::string svg = scratch.File("output.svg");
    if (!CopyInto(path, input, check)) return false;
    // The braces keep the command's own redirections inside, its errors
    // apart for the report.
    run = RunCommand("{ " + (kTimeLimit + command(ShellQuote(input), ShellQuote(svg))) + "; }");
    // Read while scratch is still in scope: callers get the text and need no path into the folder.
    check.output = TextIfExists(svg);
    return true;
}

// An SVG reader's check: problemOf tells what is wrong with a run that
// exited 0.
template <typename Command, typename ProblemOf>
PeerCheck SvgReaderCheck(const Peer& peer, const std::string& path, const std::string& extension, Command command,
                         ProblemOf problemOf) {
    PeerCheck check;
    CommandResult run;
    if (!RunSvgReader(peer, path, extension, command, check, run)) return check;
    // An error the program reported names the cause, so it goes before the look at the SVG, which
    // is left for silent failures.
    std::string problem = problemOf(run.output);
    if (problem.empty() && !LooksLikeSvg(check.output)) problem = "wrote no complete SVG";
    return Judge(std::move(check), peer.name, run, problem);
}

Peer Wmf2Svg() { return Program("wmf2svg", "libwmf-bin"); }

// Both paths arrive quoted from RunSvgReader and must not be quoted again.
std::string Wmf2SvgCommand(const std::string& input, const std::string& svg) {
    return "wmf2svg -o " + svg + " " + input;
}

}  // namespace

// Without a default the compiler can warn of an enumerator that has no case. A value outside the
// enum leaves the switch and prints as its number, as in "verdict 7".
std::ostream& operator<<(std::ostream& out, PeerVerdict verdict) {
    switch (verdict) {
        case PeerVerdict::Accepted: return out << "accepted";
        case PeerVerdict::Rejected: return out << "rejected";
        case PeerVerdict::Missing: return out << "peer missing";
    }
    return out << "verdict " << static_cast<int>(verdict);
}

// A picture refused for its bounding box is rejected here, for its ERROR line;
// WmfEmptyPictureCheck is the check that accepts it.
PeerCheck WmfReaderCheck(const std::string& path) {
    return SvgReaderCheck(Wmf2Svg(), path, ".wmf", Wmf2SvgCommand, ErrorIfReported);
}

// Accepts a file that plays through when the sole complaint is the picture's empty box. Judge is
// not used, since it would reject the exit status 1 that is expected here.
PeerCheck WmfEmptyPictureCheck(const std::string& path) {
    PeerCheck check;
    CommandResult run;
    if (!RunSvgReader(Wmf2Svg(), path, ".wmf", Wmf2SvgCommand, check, run)) return check;
    // wmf2svg exits 1 when its device refuses the picture, so only its
    // report tells that refusal from an error of the player.
    // A picture whose window has a negative extent gets past the devices
    // and is refused by wmf2svg itself, for its size.
    const bool onlyTheEmptyBox =
        (CountOccurrences(run.output, "ERROR") == 1 &&
         run.output.find("bounding box has null or negative size!") != std::string::npos) ||
        (CountOccurrences(run.output, "ERROR") == 0 && run.output.find("Bad image size") != std::string::npos);
    check.messages = run.output;
    // The refusal accounts for one ERROR, so a second one rejects the file even when the
    // bounding-box message is there. "Bad image size" likewise counts only in a report without any
    // ERROR.
    if (onlyTheEmptyBox) {
        check.verdict = PeerVerdict::Accepted;
    } else {
        check.verdict = PeerVerdict::Rejected;
        check.messages += "\nwmf2svg did not read the file through to a picture without a bounding box";
    }
    return check;
}

namespace {

// What hp2xx's report says went wrong; empty when nothing did.
std::string Hp2xxProblem(const std::string& report) {
    // The first hit wins, from the most basic failure on. CountAfter's -1 for an absent line fails
    // each of the three counts, so a report that lacks them is a problem and not a pass.
    if (report.find("while opening") != std::string::npos) return "could not open the file";
    if (CountAfter(report, "HPGL commands read:") <= 0) return "read no command";
    if (CountAfter(report, "HPGL command(s) ignored:") != 0) return "ignored commands";
    if (CountAfter(report, "Unexpected event(s):") != 0) return "met unexpected events";
    return "";
}

}  // namespace

// Runs without -q, as Hp2xxProblem needs the counts in the report.
PeerCheck Hp2xxCheck(const std::string& path) {
    return SvgReaderCheck(
        Program("hp2xx", "hp2xx"), path, ".hpgl",
        [](const std::string& input, const std::string& svg) { return "hp2xx -m svg -f " + svg + " " + input; },
        Hp2xxProblem);
}

namespace {

// The verdict on a run that renders a file to png, which is then cropped to
// its drawing; the output is png.
PeerCheck CroppedRendering(PeerCheck check, const std::string& program, const CommandResult& run,
                           const std::string& png, std::string problem) {
    // A problem the caller found is kept, since it says more than the missing picture does.
    if (problem.empty() && !fs::exists(png)) problem = "wrote no picture";
    check = Judge(std::move(check), program, run, problem);
    // Nothing is cropped after a failed run, when png may be absent or half written.
    if (!check.accepted()) return check;
    const PeerCheck cropped = PictureTool({"crop", png});
    // The crop's check is returned whole, so the verdict can be Missing although the renderer is
    // installed, namely when PIL is not.
    if (!cropped.accepted()) return cropped;
    // Set last, so a path in output comes with an accepted check. It is the picture's path, not
    // its bytes.
    check.output = png;
    return check;
}

}  // namespace

// Pages count from 1. Page 1 is drawn straight into png without a page range; another page goes by
// way of the scratch folder, since hp2xx then changes the file name.
PeerCheck Hp2xxRender(const std::string& path, const std::string& png, int page) {
    PeerCheck check;
    if (!Installed(Program("hp2xx", "hp2xx"), check)) return check;
    ScratchDir scratch;
    const std::string input = scratch.File("input.hpgl");
    if (!CopyInto(path, input, check)) return check;
    if (page == 1) {
        // The quiet run prints no counts for Hp2xxProblem, so the exit status and the picture's
        // presence decide.
        const CommandResult run = RunCommand(std::string(kRenderTimeLimit) + "hp2xx -q -m png -f " + ShellQuote(png) +
                                             " " + ShellQuote(input));
        return CroppedRendering(std::move(check), "hp2xx", run, png, "");
    }
    // With a page range hp2xx writes nothing under -q, and names the range's
    // first page ".1".
    const std::string base = scratch.File("page.png");
    // Page 3 gives the range "3:3", and the picture asked for as page.png comes out as page.1.png.
    const std::string range = std::to_string(page) + ":" + std::to_string(page);
    const CommandResult run = RunCommand(std::string(kRenderTimeLimit) + "hp2xx -m png -P " + range + " -f " +
                                         ShellQuote(base) + " " + ShellQuote(input));
    std::error_code moved;
    // The error code keeps a missing page.1.png from throwing. It is looked at after Hp2xxProblem,
    // whose answer explains more.
    fs::rename(scratch.File("page.1.png"), png, moved);
    std::string problem = Hp2xxProblem(run.output);
    if (problem.empty() && moved) problem = "wrote no picture of the page";
    return CroppedRendering(std::move(check), "hp2xx", run, png, problem);
}

PeerCheck WmfRender(const std::string& path, const std::string& png) {
    PeerCheck check;
    if (!Installed(Program("wmf2gd", "libwmf-bin"), check)) return check;
    ScratchDir scratch;
    const std::string input = scratch.File("input.wmf");
    if (!CopyInto(path, input, check)) return check;
    const CommandResult run = RunCommand(std::string(kRenderTimeLimit) + "wmf2gd -t png --maxpect --maxwidth=600 -o " +
                                         ShellQuote(png) + " " + ShellQuote(input));
    // Like wmf2svg, wmf2gd may exit 0 after an error of its player.
    const std::string problem = run.output.find("ERROR") != std::string::npos ? "reported an error" : "";
    return CroppedRendering(std::move(check), "wmf2gd", run, png, problem);
}

PeerCheck InkscapeRender(const std::string& path, const std::string& png) {
    PeerCheck check;
    if (!Installed(Program("inkscape", "inkscape"), check)) return check;
    ScratchDir scratch;
    // The copy keeps the extension of path, ".svg" for "a/b.svg", where the renderers of a single
    // format use a fixed name.
    const std::string input = scratch.File("input" + fs::path(path).extension().string());
    if (!CopyInto(path, input, check)) return check;
    // The folder must exist before HOME points at it. In the command HOME stands before timeout,
    // which passes its environment on; after timeout the word would be taken for the program's
    // name.
    fs::create_directories(scratch.path() / "home");
    // Inkscape keeps its preferences in HOME: one of its own per run.
    const CommandResult run = RunCommand(
        "HOME=" + ShellQuote(scratch.File("home")) + " " + kRenderTimeLimit +
        "inkscape --export-type=png --export-width=600 --export-background=white --export-filename=" + ShellQuote(png) +
        " " + ShellQuote(input));
    return CroppedRendering(std::move(check), "inkscape", run, png, "");
}

// The shell creates the output file even when wpg2svg fails at once, so its presence proves
// nothing and LooksLikeSvg has to decide.
PeerCheck WpgReaderCheck(const std::string& path) {
    // wpg2svg writes the SVG to standard output.
    return SvgReaderCheck(
        Program("wpg2svg", "libwpg-tools"), path, ".wpg",
        [](const std::string& input, const std::string& svg) { return "wpg2svg " + input + " >" + svg; },
        ErrorIfReported);
}

// Both the start and the end of the document must show in the report: a start alone means that
// reading stopped part-way.
PeerCheck WpgRawCheck(const std::string& path) {
    PeerCheck check;
    const Peer peer = Program("wpg2raw", "libwpg-tools");
    if (!Installed(peer, check)) return check;
    ScratchDir scratch;
    const std::string input = scratch.File("input.wpg");
    if (!CopyInto(path, input, check)) return check;
    const CommandResult run = RunCommand(std::string(kTimeLimit) + "wpg2raw " + ShellQuote(input));
    const bool whole =
        run.output.find("startDocument") != std::string::npos && run.output.find("endDocument") != std::string::npos;
    check = Judge(std::move(check), peer.name, run, whole ? "" : "did not read the document to its end");
    // Set whatever the verdict, so a failed check still shows how far the reading went.
    check.output = run.output;
    return check;
}

// Differs from CroppedRendering in two ways: a crash is named by its signal, and Dia's own
// messages stay when the crop fails.
PeerCheck DiaRender(const std::string& path, const std::string& png) {
    PeerCheck check;
    if (!Installed(Program("dia", "dia"), check)) return check;
    ScratchDir scratch;
    const std::string input = scratch.File("input.wpg");
    if (!CopyInto(path, input, check)) return check;
    fs::create_directories(scratch.path() / "home");
    // Dia keeps its settings in HOME: one of its own per run.
    const CommandResult run = RunCommand("HOME=" + ShellQuote(scratch.File("home")) + " " + kTimeLimit +
                                         "dia -n -t cairo-png -e " + ShellQuote(png) + " " + ShellQuote(input));
    std::string problem;
    // Death by signal n is reported as 128 + n, so 139 gives signal 11. Running out of time gives
    // 124, which stays below and is treated as an ordinary exit status.
    if (run.exitCode > 128) {
        problem = "crashed (signal " + std::to_string(run.exitCode - 128) + ")";
    } else if (!fs::exists(png)) {
        problem = "wrote no picture";
    }
    // Judge puts the exit status before problem, so for a crash it gets the same report with
    // status 0. It then says "dia crashed (signal 11)" instead of "dia exited with 139".
    check = Judge(std::move(check), "dia", run.exitCode > 128 ? CommandResult{0, run.output} : run, problem);
    if (!check.accepted()) return check;
    check.output = png;
    const PeerCheck cropped = PictureTool({"crop", png});
    if (!cropped.accepted()) {
        // Copying the crop's verdict keeps Missing apart from Rejected.
        check.verdict = cropped.verdict;
        check.messages += "\ncropping the rendering failed: " + cropped.messages;
    }
    return check;
}

// Runs PostScript text and returns what it leaves on the operand stack, one object a line as ==
// writes it. The appended line gathers the whole stack into an array with the bottom at index 0
// and prints it in that order: "1 2 add (a)" gives 3, then (a).
PeerCheck GhostscriptStack(const std::string& program) {
    PeerCheck check;
    if (!Installed(Program("gs", "ghostscript"), check)) return check;
    ScratchDir scratch;
    const std::string input = scratch.File("program.ps");
    // The program's own lines first, so that currentfile reads its data;
    // then the stack, bottom first.
    WriteFileText(input, program + "\ncount array astore { == } forall\n");
    const CommandResult run =
        RunCommand(std::string(kTimeLimit) + "gs -q -dNODISPLAY -dBATCH -dNOPAUSE " + ShellQuote(input));
    check =
        Judge(std::move(check), "gs", run, run.output.find("Error:") != std::string::npos ? "reported an error" : "");
    // Text the program prints itself is in here too, ahead of the stack.
    if (check.accepted()) check.output = run.output;
    return check;
}

PeerCheck TiffReaderCheck(const std::string& path) {
    PeerCheck check;
    if (!Installed(Program("tiffinfo", "libtiff-tools"), check)) return check;
    ScratchDir scratch;
    const std::string input = scratch.File("input.tif");
    if (!CopyInto(path, input, check)) return check;
    // With -D tiffinfo decodes the image data as well, so damaged pixels are reported and not just
    // bad tags.
    const CommandResult run = RunCommand(std::string(kTimeLimit) + "tiffinfo -D " + ShellQuote(input));
    std::string problem;
    // Both spellings are needed, as the search is case-sensitive.
    if (run.output.find("Error") != std::string::npos || run.output.find("error") != std::string::npos)
        problem = "reported an error";
    else if (run.output.find("Image Width:") == std::string::npos)
        problem = "found no image";
    check = Judge(std::move(check), "tiffinfo", run, problem);
    check.output = run.output;
    return check;
}

// Narrows the verdict of EpstoolRun: an accepted run without "DSC dump" becomes Rejected, while
// Missing and Rejected stay as they were.
PeerCheck EpstoolDump(const std::string& path) {
    PeerCheck check = EpstoolRun(path, {"--dump", "{}"});
    if (check.accepted() && check.output.find("DSC dump") == std::string::npos) {
        check.verdict = PeerVerdict::Rejected;
        check.messages += "\nepstool read no DSC";
    }
    return check;
}

// "{}" becomes the scratch copy, while preview is passed on unchanged, so epstool writes straight
// to the caller's path.
PeerCheck EpstoolExtractPreview(const std::string& path, const std::string& preview) {
    PeerCheck check = EpstoolRun(path, {"--extract-preview", "{}", preview});
    if (check.accepted() && !fs::exists(preview)) {
        check.verdict = PeerVerdict::Rejected;
        check.messages += "\nepstool wrote no preview";
    }
    // Replaces epstool's report whatever the verdict, so the path means nothing until accepted()
    // has been asked. The report is still in messages.
    check.output = preview;
    return check;
}

// The bbox device measures the marks a page makes instead of drawing them, so the boxes in output
// are those Ghostscript found, not those the file states.
PeerCheck GhostscriptCheck(const std::string& path) {
    PeerCheck check;
    if (!Installed(Program("gs", "ghostscript"), check)) return check;
    ScratchDir scratch;
    const std::string input = scratch.File("input.eps");
    if (!CopyInto(path, input, check)) return check;
    const CommandResult run =
        RunCommand(std::string(kTimeLimit) + "gs -dSAFER -dBATCH -dNOPAUSE -q -sDEVICE=bbox " + ShellQuote(input));
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // rfind at position 0 is a starts-with test, so a box named inside a longer line is not
        // taken.
        if (line.rfind("%%BoundingBox:", 0) == 0 || line.rfind("%%HiResBoundingBox:", 0) == 0)
            check.output += line + "\n";
    }
    std::string problem;
    if (run.output.find("Error") != std::string::npos)
        problem = "reported an error";
    else if (check.output.empty())
        problem = "found no bounding box";
    // Judge leaves output alone, so boxes already collected are returned even with a Rejected
    // verdict.
    return Judge(std::move(check), "gs", run, problem);
}

// -dEPSCrop takes the page from the file's bounding box and -r72 gives one pixel a point: a box of
// 200 by 100 points is 200 by 100 pixels before the crop.
PeerCheck GhostscriptRender(const std::string& path, const std::string& png) {
    PeerCheck check;
    if (!Installed(Program("gs", "ghostscript"), check)) return check;
    ScratchDir scratch;
    const std::string input = scratch.File("input.eps");
    if (!CopyInto(path, input, check)) return check;
    const CommandResult run =
        RunCommand(std::string(kTimeLimit) +
                   "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r72 -sOutputFile=" + ShellQuote(png) +
                   " " + ShellQuote(input));
    return CroppedRendering(std::move(check), "gs", run, png,
                            run.output.find("Error") != std::string::npos ? "reported an error" : "");
}

// The argument "{}" stands for the copy of path, whose name the caller cannot know. It must be an
// argument of its own: "{}" inside a longer one is passed on as it is.
PeerCheck EpstoolRun(const std::string& path, const std::vector<std::string>& arguments) {
    PeerCheck check;
    if (!Installed(Program("epstool", "epstool"), check)) return check;
    ScratchDir scratch;
    const std::string input = scratch.File("input.eps");
    if (!CopyInto(path, input, check)) return check;
    std::string command = std::string(kTimeLimit) + "epstool";
    for (const std::string& argument : arguments) command += " " + ShellQuote(argument == "{}" ? input : argument);
    const CommandResult run = RunCommand(command);
    check = Judge(std::move(check), "epstool", run, "");
    check.output = run.output;
    return check;
}

// The first argument names the task for pictures.py, such as "crop" or "drawn". Files are used in
// place, without a scratch copy, so that a crop changes the caller's own picture.
PeerCheck PictureTool(const std::vector<std::string>& arguments) {
    PeerCheck check;
    if (!Installed(PythonModule("PIL", "python3-pil"), check)) return check;
    std::string command = std::string(kPython) + " " + ShellQuote(ScriptPath("pictures.py"));
    for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
    const CommandResult run = RunCommand(command);
    check = Judge(std::move(check), "pictures.py", run, "");
    if (check.accepted()) check.output = run.output;
    return check;
}

PeerCheck PillowDecode(const std::string& path) { return PictureTool({"pixels", path}); }

// Works in two steps, to PDF by Scribus and to PNG by Ghostscript, so both are probed before any
// work. The picture is returned uncropped.
PeerCheck ScribusRender(const std::string& path, const std::string& png) {
    PeerCheck check;
    if (!Installed(Program("scribus", "scribus"), check)) return check;
    if (!Installed(Program("gs", "ghostscript"), check)) return check;
    ScratchDir scratch;
    // Scribus picks its import by the extension.
    const std::string input = scratch.File("input" + fs::path(path).extension().string());
    const std::string pdf = scratch.File("output.pdf");
    if (!CopyInto(path, input, check)) return check;
    // Scribus keeps its settings under HOME and needs a private runtime
    // folder: both in the scratch folder, so that runs share nothing.
    const fs::path runtime = scratch.path() / "runtime";
    std::error_code error;
    fs::create_directory(runtime, error);
    // Mode 0700, access for the owner alone, is what the XDG rules ask of a runtime folder.
    fs::permissions(runtime, fs::perms::owner_all, error);
    // These assignments go before timeout, which passes them on. The offscreen platform lets Qt
    // start without a display.
    const std::string environment = "HOME=" + ShellQuote(scratch.path().string()) +
                                    " XDG_RUNTIME_DIR=" + ShellQuote(runtime.string()) + " QT_QPA_PLATFORM=offscreen ";
    const CommandResult run =
        RunCommand("{ " + environment + kTimeLimit + "scribus -g -ns -py " + ShellQuote(ScriptPath("scribus_pdf.py")) +
                   " " + ShellQuote(input) + " " + ShellQuote(pdf) + " </dev/null; }");
    // The order matters: file_size throws for an absent file, so it comes after exists. An empty
    // PDF counts as none. Judge names the exit status when it is not 0, else the lacking PDF.
    if (run.exitCode != 0 || !fs::exists(pdf) || fs::file_size(pdf) == 0)
        return Judge(std::move(check), "scribus", run, "wrote no PDF");
    const CommandResult render =
        RunCommand(std::string(kTimeLimit) + "gs -dSAFER -dBATCH -dNOPAUSE -q -sDEVICE=png16m -r72 -sOutputFile=" +
                   ShellQuote(png) + " " + ShellQuote(pdf));
    // The path is set even when the verdict turns out Rejected, and the messages are now
    // Ghostscript's alone.
    check.output = png;
    return Judge(std::move(check), "gs", render, fs::exists(png) ? "" : "rendered no PNG");
}

DrawnExtent MeasureDrawn(const std::string& png) {
    DrawnExtent extent;
    extent.check = PictureTool({"drawn", png});
    if (!extent.check.accepted()) return extent;
    std::istringstream report(extent.check.output);
    std::string word;
    // Reads word by word and skips unknown words: "box 3 4 60 70 colour 255 0 0" sets the corners
    // 3, 4 and 60, 70 and the colour.
    while (report >> word) {
        if (word == "box") {
            // Read as text, because "none" read as a number would fail the stream and lose the
            // colour after it.
            std::string first;
            report >> first;
            if (first == "none") continue;
            extent.empty = false;
            extent.x1 = std::stoi(first);
            report >> extent.y1 >> extent.x2 >> extent.y2;
        } else if (word == "colour") {
            report >> extent.red >> extent.green >> extent.blue;
        }
    }
    return extent;
}

// The report is parsed before it is judged, so the summary keeps what was printed even when the
// verdict is Rejected. Each line is a key with its fields; unknown keys are skipped.
DxfSummary EzdxfSummary(const std::string& path) {
    DxfSummary summary;
    if (!Installed(PythonModule("ezdxf", "python3-ezdxf"), summary.check)) return summary;
    const CommandResult run =
        RunCommand(std::string(kPython) + " " + ShellQuote(ScriptPath("dxf_summary.py")) + " " + ShellQuote(path));
    summary.check.output = run.output;
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "audit_errors") {
            fields >> summary.auditErrors;
        } else if (key == "count") {
            std::string type;
            int n = 0;
            fields >> type >> n;
            summary.counts[type] = n;
        } else if (key == "text") {
            // Cut from the line, not read as a field, so that blanks inside the text survive:
            // "text a  b" gives "a  b". The 5 covers "text" and one blank; a bare "text" gives an
            // empty string.
            summary.texts.push_back(line.size() > 5 ? line.substr(5) : "");
        } else if (key == "bbox") {
            std::string type;
            int colour = 0;
            DxfBox box;
            fields >> type >> colour >> box.minX >> box.minY >> box.maxX >> box.maxY;
            // Keyed by type and colour, so one type in two colours keeps two boxes; closed boxes
            // go by colour alone.
            summary.boxes[{type, colour}] = box;
        } else if (key == "closed_bbox") {
            int colour = 0;
            DxfBox box;
            fields >> colour >> box.minX >> box.minY >> box.maxX >> box.maxY;
            summary.closedBoxes[colour] = box;
        }
    }
    const std::string problem =
        summary.auditErrors != 0 ? "audit found " + std::to_string(summary.auditErrors) + " errors" : "";
    summary.check = Judge(std::move(summary.check), "ezdxf", run, problem);
    return summary;
}

// Returns one check a file, in the order of files. The extension is both the target format and the
// ending of the result's name, so it must be a plain one such as "png".
std::vector<PeerCheck> LibreOfficeConvert(const std::vector<std::string>& files, const std::string& folder,
                                          const std::string& extension) {
    PeerCheck missing;
    if (!Installed(Program("soffice", "libreoffice-draw-nogui"), missing))
        return std::vector<PeerCheck>(files.size(), missing);
    // A profile and a HOME of its own: runs beside each other do not share
    // LibreOffice's lock, and the user's settings change nothing.
    ScratchDir profile;
    fs::create_directories(profile.path() / "home");
    std::string command = "HOME=" + ShellQuote(profile.File("home")) + " " + kRenderTimeLimit +
                          "soffice --headless --norestore -env:UserInstallation=file://" + profile.File("user") +
                          " --convert-to " + ShellQuote(extension) + " --outdir " + ShellQuote(folder);
    for (const std::string& file : files) command += " " + ShellQuote(file);
    const CommandResult run = RunCommand(command);

    std::vector<PeerCheck> converted;
    for (const std::string& file : files) {
        // The result is named after the stem: "a/pic.wmf" becomes pic.png in folder. Files of one
        // batch need different stems, or two would share a result.
        const std::string made = (fs::path(folder) / (fs::path(file).stem().string() + "." + extension)).string();
        const bool written = fs::exists(made);
        // The run is shared, so a non-zero exit status rejects each file, even one that was
        // written.
        converted.push_back(Judge({}, "soffice", run, written ? "" : "wrote no " + extension + " of " + file));
        if (written) converted.back().output = made;
    }
    return converted;
}

namespace {

// A length attribute of an ODG element ("5.08cm"), in inches; 0 when the
// element has no such attribute or an unknown unit.
double OdgLengthInches(const std::string& element, const std::string& attribute) {
    const std::string key = attribute + "=\"";
    const size_t at = element.find(key);
    if (at == std::string::npos) return 0;
    std::istringstream value(element.substr(at + key.size()));
    double number = 0;
    std::string unit;
    if (!(value >> number)) return 0;
    // The rest up to the closing quote is the unit: "5.08cm" splits into 5.08 and "cm" and gives 2
    // inches, "36pt" gives 0.5.
    std::getline(value, unit, '"');
    if (unit == "in") return number;
    if (unit == "cm") return number / 2.54;
    if (unit == "mm") return number / 25.4;
    if (unit == "pt") return number / 72;
    return 0;
}

}  // namespace

// An ODG file is a zip archive whose content.xml holds the frame around the picture; the frame's
// size is taken as the picture's.
std::vector<PictureSize> LibreOfficePictureSizes(const std::vector<std::string>& files, const std::string& folder) {
    std::vector<PictureSize> sizes;
    for (PeerCheck& converted : LibreOfficeConvert(files, folder, "odg")) {
        PictureSize size;
        size.check = converted;
        if (converted.accepted()) {
            const CommandResult content = RunCommand(
                std::string(kPython) + " -c " +
                ShellQuote("import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('content.xml').decode())") +
                " " + ShellQuote(converted.output));
            // Takes the first frame. The text is cut at the next ">", so the attributes come from
            // this tag and not from its children.
            const size_t frame = content.output.find("<draw:frame ");
            const std::string element =
                frame == std::string::npos ? "" : content.output.substr(frame, content.output.find('>', frame) - frame);
            size.width = OdgLengthInches(element, "svg:width");
            size.height = OdgLengthInches(element, "svg:height");
            // OdgLengthInches answers 0 for a missing attribute or an unknown unit, so these are
            // rejected here along with a failed unzip.
            if (content.exitCode != 0 || size.width <= 0 || size.height <= 0) {
                size.check.verdict = PeerVerdict::Rejected;
                size.check.messages += "no picture frame with a size in " + converted.output;
            }
        }
        sizes.push_back(std::move(size));
    }
    return sizes;
}

std::vector<PeerCheck> LibreOfficeRender(const std::vector<std::string>& files, const std::string& folder) {
    std::vector<PeerCheck> renderings = LibreOfficeConvert(files, folder, "png");
    std::vector<std::string> pictures{"crop"};
    for (const PeerCheck& rendering : renderings)
        if (rendering.accepted()) pictures.push_back(rendering.output);
    // "crop" is the first entry, so a size of 1 means that no rendering was accepted.
    if (pictures.size() > 1) {
        const PeerCheck cropped = PictureTool(pictures);
        for (PeerCheck& rendering : renderings) {
            // One crop call serves the batch, so its failure marks each rendering accepted so far;
            // the others keep their own verdict and messages.
            if (rendering.accepted() && !cropped.accepted()) {
                rendering.verdict = cropped.verdict;
                rendering.messages += "\ncropping the rendering failed: " + cropped.messages;
            }
        }
    }
    return renderings;
}

}  // namespace kvr::testing

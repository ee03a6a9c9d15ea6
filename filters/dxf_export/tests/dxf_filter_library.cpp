/*
 * Loads a filter as a shared library, runs its conversion entry on files, and has outside programs
 * judge the DXF that results. SummarizeDxf turns the line output of a Python script into counts,
 * texts and boxes. RenderInk and RenderSimilarity go through LibreOffice and return one number per
 * input, in input order, with -1 where none was obtained. A missing program is reported as a test
 * failure, and the caller still gets a result of the expected shape.
 */
#include "dxf_filter_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "kvr/testing/fixtures.h"

namespace kvr::testing {

std::string FilterLibrary::Path(const std::string& name) { return LibDir() + "/" + name + ".so"; }

// RTLD_NOW resolves the library's symbols at load, so a missing one shows up here and not in the
// middle of a conversion. RTLD_LOCAL keeps its names out of the lookups of libraries loaded later.
// On failure the handle is null, which Symbol and the destructor check.
FilterLibrary::FilterLibrary(const std::string& name) { handle_ = dlopen(Path(name).c_str(), RTLD_NOW | RTLD_LOCAL); }

FilterLibrary::~FilterLibrary() {
    if (handle_) dlclose(handle_);
}

void* FilterLibrary::Symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

FilterStatus FilterLibrary::Convert(const std::string& input, const std::string& output, FilterOptions* options) const {
    void* entry = Symbol("KVREXPORTFILTER");
    // An import filter is called through the export filter's function type, so both entries must
    // have the same signature.
    if (!entry) entry = Symbol("KVRIMPORTFILTER");
    if (!entry) {
        ADD_FAILURE() << "the library has no conversion entry";
        return 0xFFFF;
    }
    return reinterpret_cast<KvrExportFilterProc>(entry)(input.c_str(), output.c_str(), options);
}

DxfSummary SummarizeDxf(const std::string& path) {
    DxfSummary summary;
    if (RunCommand("/usr/bin/python3 -c 'import ezdxf'").exitCode != 0) {
        ADD_FAILURE() << "ezdxf is missing: apt-get install -y python3-ezdxf";
        return summary;
    }
    const std::string script = std::string(KVR_TEST_SOURCE_DIR) + "/dxf_peer_summary.py";
    const CommandResult run = RunCommand("/usr/bin/python3 " + ShellQuote(script) + " " + ShellQuote(path));
    summary.output = run.output;
    summary.ran = run.exitCode == 0;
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
            // The rest of the line is taken as it stands after the five characters of "text "
            // because reading it with >> would split it at spaces.
            summary.texts.push_back(line.size() > 5 ? line.substr(5) : "");
        } else if (key == "bbox") {
            std::string type;
            int colour = 0;
            DxfBox box;
            fields >> type >> colour >> box.minX >> box.minY >> box.maxX >> box.maxY;
            summary.boxes[{type, colour}] = box;
        } else if (key == "closed_bbox") {
            int colour = 0;
            DxfBox box;
            fields >> colour >> box.minX >> box.minY >> box.maxX >> box.maxY;
            summary.closedBoxes[colour] = box;
        }
    }
    return summary;
}

std::vector<long> RenderInk(const std::vector<std::string>& dxfFiles, const std::string& folder) {
    std::vector<long> ink(dxfFiles.size(), -1);
    if (!HaveProgram("soffice")) {
        ADD_FAILURE() << "LibreOffice is missing: apt-get install -y libreoffice-draw-nogui";
        return ink;
    }
    // A home and profile of its own under the folder keep the run apart from the user's
    // LibreOffice settings.
    const std::string home = folder + "/home";
    std::filesystem::create_directories(home);
    std::string command = "HOME=" + ShellQuote(home) + " soffice --headless --norestore -env:UserInstallation=file://" +
                          folder + "/profile --convert-to png --outdir " + ShellQuote(folder + "/png");
    for (const std::string& file : dxfFiles) command += " " + ShellQuote(file);
    const CommandResult run = RunCommand(command);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string script = std::string(KVR_TEST_SOURCE_DIR) + "/dxf_peer_summary.py";
    for (size_t i = 0; i < dxfFiles.size(); ++i) {
        // The image is named after the input without its folder or extension, so a/x.dxf and
        // b/x.dxf would share one image. The inputs need distinct stems.
        const std::string png = folder + "/png/" + std::filesystem::path(dxfFiles[i]).stem().string() + ".png";
        if (!std::filesystem::exists(png)) continue;
        const CommandResult count = RunCommand("/usr/bin/python3 " + ShellQuote(script) + " --ink " + ShellQuote(png));
        // Output of "ink 1234" gives 1234; anything else leaves the -1.
        if (count.output.rfind("ink ", 0) == 0) ink[i] = std::stol(count.output.substr(4));
    }
    return ink;
}

std::vector<double> RenderSimilarity(const std::vector<std::pair<std::string, std::string>>& sourceAndDxf,
                                     const std::string& folder) {
    std::vector<double> similarity(sourceAndDxf.size(), -1.0);
    if (!HaveProgram("soffice")) {
        ADD_FAILURE() << "LibreOffice is missing: apt-get install -y libreoffice-draw-nogui";
        return similarity;
    }
    std::string command = "/usr/bin/python3 " + ShellQuote(std::string(KVR_TEST_SOURCE_DIR) + "/dxf_similarity.py") +
                          " " + ShellQuote(folder);
    for (const auto& [source, dxf] : sourceAndDxf) command += " " + ShellQuote(source) + " " + ShellQuote(dxf);
    const CommandResult run = RunCommand(command);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // One line "similarity NAME VALUE" per pair, in order.
    size_t line = 0, at = 0;
    while (line < similarity.size() && (at = run.output.find("similarity ", at)) != std::string::npos) {
        // The value is what follows the last space on the line, so a name containing spaces does
        // no harm.
        const size_t value = run.output.rfind(' ', run.output.find('\n', at));
        similarity[line++] = std::stod(run.output.substr(value + 1));
        at = value;
    }
    return similarity;
}

}  // namespace kvr::testing

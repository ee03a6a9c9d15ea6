/*
 * Turns the argument list into a HostOptions record or one usage error. ParseCommandLine walks the
 * arguments once, looks each option up in a table and lets the row's handler check the value and
 * store it in a shared ParseState, while file names are collected apart. Only after the walk does
 * CompleteOptions judge the options together, so their order on the command line does not matter
 * to those checks. Errors travel as strings, where empty means success, and the first one ends the
 * parse.
 */
#include "kvr/host/command_line.h"

#include <charconv>

#include "kvr/host/catalog.h"
#include "kvr/host/conversion.h"

namespace kvr::host {

namespace {

struct ParseState {
    HostOptions options;
    std::string_view modeOption;  // the option that chose a mode other than Convert
};

// Applies an option; returns a usage error, or empty.
using OptionHandler = std::string (*)(ParseState& state, std::string_view name, const std::string& value);

struct OptionRow {
    std::string_view name;
    bool takesValue;
    OptionHandler apply;
};

// The first mode option wins the slot and a different one is an error: "--list --help" gives
// "--help cannot be combined with --list". Repeating the same option is accepted.
std::string SelectMode(ParseState& state, std::string_view name, HostMode mode) {
    if (!state.modeOption.empty() && state.modeOption != name)
        return std::string(name) + " cannot be combined with " + std::string(state.modeOption);
    state.options.mode = mode;
    state.modeOption = name;
    return {};
}

std::string RequireText(std::string_view name, const std::string& value, std::string& field) {
    if (value.empty()) return std::string(name) + " needs a non-empty value";
    field = value;
    return {};
}

template <typename Number>
std::string SetNumber(std::string_view name, const std::string& value, Number& field) {
    // Converting -1 to an unsigned type gives its largest value, 65535 for a 16-bit field.
    // ParseNumber enforces that limit, so the cast to Number below cannot cut off bits.
    constexpr uint32_t kMax = static_cast<Number>(-1);
    std::optional<uint32_t> number = ParseNumber(value, kMax);
    if (!number)
        return std::string(name) + " takes a number from 0 to " + std::to_string(kMax) + " (decimal or 0x hex), not '" +
               value + "'";
    field = static_cast<Number>(*number);
    return {};
}

std::string SetRange(ParseState& state, std::string_view name, const std::string& value) {
    size_t colon = value.find(':');
    std::optional<uint32_t> start, end;
    // Without a colon both numbers stay unset, so a missing colon, a bad number and a reversed
    // range share one error. "10:" fails on its empty END, and "1:2:3" fails because "2:3" is not
    // a number; "50:50" passes.
    if (colon != std::string::npos) {
        start = ParseNumber(std::string_view(value).substr(0, colon), UINT16_MAX);
        end = ParseNumber(std::string_view(value).substr(colon + 1), UINT16_MAX);
    }
    if (!start || !end || *start > *end)
        return std::string(name) + " takes START:END, numbers from 0 to 65535 with START not above END, not '" + value +
               "'";
    state.options.progressStart = static_cast<uint16_t>(*start);
    state.options.progressEnd = static_cast<uint16_t>(*end);
    return {};
}

// Each row pairs an option with its handler; the lambdas capture nothing, so they convert to the
// plain function pointer OptionHandler. A row with takesValue false gets an empty value. A
// repeated value option overwrites the earlier value.
constexpr OptionRow kOptions[] = {
    {"--import", true, [](ParseState& s, auto n, auto& v) { return RequireText(n, v, s.options.importName); }},
    {"--export", true, [](ParseState& s, auto n, auto& v) { return RequireText(n, v, s.options.exportName); }},
    {"--switches", true,
     [](ParseState& s, auto, auto& v) {
         s.options.switches = v;
         // The return type is deduced and must be exactly std::string for the lambda to convert to
         // OptionHandler, so a bare {} or "" would not compile here. Unlike the RequireText
         // options, an empty text is accepted.
         return std::string();
     }},
    {"--flags", true, [](ParseState& s, auto n, auto& v) { return SetNumber(n, v, s.options.flags); }},
    {"--units-per-inch", true, [](ParseState& s, auto n, auto& v) { return SetNumber(n, v, s.options.unitsPerInch); }},
    {"--aux-path", true, [](ParseState& s, auto n, auto& v) { return RequireText(n, v, s.options.auxPath); }},
    {"--preview", true, [](ParseState& s, auto n, auto& v) { return RequireText(n, v, s.options.previewFile); }},
    {"--range", true, SetRange},
    {"--quiet", false,
     [](ParseState& s, auto, auto&) {
         s.options.quiet = true;
         return std::string();
     }},
    {"--verbose", false,
     [](ParseState& s, auto, auto&) {
         s.options.verbose = true;
         return std::string();
     }},
    {"--list", false, [](ParseState& s, auto n, auto&) { return SelectMode(s, n, HostMode::List); }},
    {"--identify", true,
     [](ParseState& s, auto n, auto& v) {
         // The mode is selected only once the file name is accepted. With --identify given twice,
         // the last file counts.
         std::string error = RequireText(n, v, s.options.identifyFile);
         return error.empty() ? SelectMode(s, n, HostMode::Identify) : error;
     }},
    {"--help", false, [](ParseState& s, auto n, auto&) { return SelectMode(s, n, HostMode::Help); }},
    {"--version", false, [](ParseState& s, auto n, auto&) { return SelectMode(s, n, HostMode::Version); }},
};

const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kOptions)
        if (row.name == name) return &row;
    return nullptr;
}

// Takes the file names and checks what concerns the options together.
std::string CompleteOptions(ParseState& state, const std::vector<std::string>& operands) {
    HostOptions& options = state.options;
    // The checks down to the length limits hold in every mode, so "--list --quiet --verbose" is an
    // error too.
    if (options.quiet && options.verbose) return "--quiet and --verbose cannot be combined";
    if (!options.auxPath.empty() && !options.previewFile.empty())
        return "--aux-path and --preview cannot be combined: both fill the filter's aux path";
    // One byte of the aux path field is kept for the terminating NUL, so the longest text is one
    // byte shorter than the field.
    const std::string limit = " is longer than " + std::to_string(FILTER_AUX_PATH_SIZE - 1) + " bytes";
    if (!FitsAuxPath(options.auxPath)) return "--aux-path: the folder name" + limit;
    if (!FitsAuxPath(options.previewFile)) return "--preview: the file name" + limit;

    // The other modes take their input, if they have one, from the option itself, so operands are
    // refused. SelectMode sets mode and modeOption together, which gives the message its option
    // name.
    if (options.mode != HostMode::Convert) {
        if (!operands.empty())
            return "unexpected argument '" + operands.front() + "' with " + std::string(state.modeOption);
        return {};
    }
    if (operands.size() != 2)
        return "expected INPUT and OUTPUT, got " + std::to_string(operands.size()) +
               (operands.size() == 1 ? " file name" : " file names");
    // The names must be stored before the checks below, because RunsImport and RunsExport read
    // them from the record.
    options.input = operands[0];
    options.output = operands[1];
    if (options.input.empty() || options.output.empty()) return "INPUT and OUTPUT must not be empty";
    // This comes before the next check because "a.wmf b.tif" runs neither filter as well, and
    // would otherwise be told that both names are Windows metafiles.
    if (!options.RunsImport() && IsTiffName(options.output))
        return "a .tif OUTPUT takes only the TIFF preview the EPS import extracts (--flags 8), and INPUT is a "
               "Windows metafile";
    if (!options.RunsImport() && !options.RunsExport())
        return "INPUT and OUTPUT are both Windows metafiles: there is nothing to convert";
    if (!options.previewFile.empty() && !options.RunsExport())
        return "--preview is an export filter's option, and OUTPUT needs no export: it is a Windows metafile or a "
               "TIFF preview";
    return {};
}

}  // namespace

// A filter named with --import runs even when INPUT ends in .wmf; without one, the extension alone
// decides.
bool HostOptions::RunsImport() const { return !importName.empty() || !IsMetafileName(input); }
// A .tif OUTPUT is the import's own output: the TIFF preview of an EPS file.
bool HostOptions::RunsExport() const {
    return !exportName.empty() || !(IsMetafileName(output) || IsTiffName(output));
}

std::optional<uint32_t> ParseNumber(std::string_view text, uint32_t max) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        // The prefix is removed because from_chars does not accept "0x" in base 16. A bare "0x"
        // leaves nothing and is refused below. A leading zero does not mean octal: "010" is 10.
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars would take a sign; a number here has digits only.
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Three ways to fail: no digits or more than 32 bits (ec), trailing characters as in "12a"
    // (end falls short), and a value above the caller's limit, such as 70000 with a max of 65535.
    if (ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
    return value;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParseState state;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is a file name, and after "--" so is everything else, even a second "--".
        // Operands are set aside before the search for '=', so a file name may contain one.
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        size_t equals = arg.find('=');
        // With no '=' equals is npos and substr takes the whole argument. The split is at the
        // first '=', so the value may hold more of them.
        std::string_view name = std::string_view(arg).substr(0, equals);
        if (name == "-h") name = "--help";  // the one short option, as most programs take it
        const OptionRow* row = FindOption(name);
        if (!row) return {{}, "unknown option " + std::string(name)};
        std::string value;
        if (equals != std::string::npos) {
            if (!row->takesValue) return {{}, std::string(name) + " takes no value"};
            value = arg.substr(equals + 1);
        } else if (row->takesValue) {
            if (i + 1 == args.size()) return {{}, std::string(name) + " needs a value"};
            // The next argument is taken whatever it looks like, so "--switches -P" works; the
            // increment keeps the loop from reading it again as an option.
            value = args[++i];
        }
        // row->name is passed rather than name because SelectMode keeps the view in the state, and
        // the table's literals outlive the parse. It also makes "-h" and "--help" count as the
        // same option.
        std::string error = row->apply(state, row->name, value);
        if (!error.empty()) return {{}, error};
    }
    std::string error = CompleteOptions(state, operands);
    // On an error the options go back to their defaults, so a caller does not see a half-filled
    // record.
    return {error.empty() ? state.options : HostOptions{}, error};
}

const char* UsageLine() { return "usage: kvrconv [options] INPUT OUTPUT  (kvrconv --help tells more)"; }

// The text is a literal of its own, not built from kOptions, so a new or changed row there needs
// its lines here as well.
const char* HelpText() {
    return R"(usage: kvrconv [options] INPUT OUTPUT
       kvrconv --list | --identify FILE | --help | --version

Converts INPUT to OUTPUT with the KVR graphics filters. The import filter is
the one whose recognition entry claims INPUT; when several claim it, the one
for INPUT's extension, else the most selective: the entries are tried in an
order that puts the HP-GL rule, which takes any text holding a known HP-GL
mnemonic, last. When none claims INPUT, the filter for its extension is
taken (KVRIMET makes no recognition test and is always chosen this way).
The export filter is the one for OUTPUT's extension. A Windows metafile
(.wmf) on one side needs only the other side's filter; two other formats
run the import into a temporary metafile and the export from it. A .tif or
.tiff OUTPUT takes only the TIFF preview the EPS import extracts with
--flags 8, and a TIFF preview goes nowhere else. OUTPUT is
replaced only when the conversion succeeds; an interrupted conversion
(SIGINT, SIGTERM, SIGHUP) removes its temporary files, the filters' among
them, and exits with 128 + the signal's number.

Options:
  --import NAME         use the import filter NAME (for example KVRIMET)
  --export NAME         use the export filter NAME (for example KVRODXF)
  --switches TEXT       switch text for the filters, for example "-P"
  --flags N             option flags, decimal or 0x hex
  --units-per-inch N    units per inch of the placeable header
  --aux-path DIR        folder for the filters' temporary bitmap files
  --preview FILE        EPS export: add FILE as the TIFF preview
  --range START:END     progress range handed to the filters (default 0:100)
  --quiet               no progress bar and no verbose output
  --verbose             print the filters' font and comment calls. A filter
                        that is offered a comment may leave it out of its
                        output, so without --verbose none is offered
  --list                list the filters found
  --identify FILE       list the import filters that claim FILE and tell which
                        one a conversion takes, and why; a choice no
                        signature backs (the HP-GL rule's alone, or the
                        extension's) is tried by a conversion
  -h, --help            show this text
  --version             show the version

With two filters, both get the switches, flags, units per inch and aux path,
--preview goes to the export alone, and the progress range is shared.

Filters are searched in the folders of KVR_FILTER_PATH (colon-separated), then
beside kvrconv: its own folder, ../lib and ../lib/kvr.

Exit status: 0 success (for --identify: a filter would take the file), 1 a
conversion failed or no filter fits, 2 a usage error, 128 + N interrupted by
signal N (130 SIGINT, 143 SIGTERM, 129 SIGHUP).
)";
}

}  // namespace kvr::host

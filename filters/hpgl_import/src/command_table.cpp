/*
 * Maps two-letter mnemonics to their handlers. BuildLetterIndex must run before FindHpglCommand,
 * which starts at the first row of the pair's letter and scans only that letter's rows.
 * IsHpglMnemonic serves recognition and needs no index: it scans the leading rows of the table
 * directly.
 */
#include "kvr/hpgl_import/command_table.h"

#include "kvr/hpgl_import/commands.h"

namespace kvr::hpgl {

namespace {
constexpr HpglCommandEntry Skip(const char* name) { return {name, SkipHpglParameters, 0}; }
}  // namespace

// Rows of one letter must stay together, since a lookup stops at the first row of another letter.
// A row added or removed up to UL also moves the bound HPGL_RECOGNISED_ROWS.
const std::array<HpglCommandEntry, HPGL_COMMAND_COUNT + 1> HpglCommandTable = {{
    {"AA", CommandAA, 0},
    Skip("AF"),
    Skip("AH"),
    Skip("AP"),
    {"AR", CommandAR, 1},
    Skip("AS"),
    Skip("BF"),
    {"BL", SkipHpglText, 0},
    Skip("CA"),
    Skip("CC"),
    {"CI", CommandCI, 0},
    Skip("CM"),
    {"CP", CommandCP, 0},
    Skip("CS"),
    Skip("CT"),
    Skip("CV"),
    Skip("DC"),
    {"DF", CommandDF, 0},
    {"DI", CommandDI, 0},
    Skip("DL"),
    Skip("DP"),
    Skip("DR"),
    Skip("DS"),
    {"DT", CommandDT, 0},
    {"EA", CommandEA, 0},
    Skip("EC"),
    {"EP", CommandEP, 0},
    {"ER", CommandER, 0},
    Skip("ES"),
    {"EW", CommandEW, 0},
    {"FP", CommandFP, 0},
    Skip("FS"),
    {"FT", CommandFT, 0},
    Skip("GM"),
    Skip("IM"),
    {"IN", CommandIN, 0},
    {"IP", CommandIP, 0},
    Skip("IW"),
    Skip("KY"),
    Skip("LA"),
    {"LB", CommandLB, 0},
    {"LO", CommandLO, 0},
    {"LT", CommandLT, 0},
    Skip("NR"),
    Skip("OA"),
    Skip("OC"),
    Skip("OD"),
    Skip("OE"),
    Skip("OF"),
    Skip("OG"),
    Skip("OH"),
    Skip("OI"),
    Skip("OK"),
    Skip("OL"),
    Skip("OO"),
    Skip("OP"),
    Skip("OS"),
    Skip("OT"),
    Skip("OW"),
    {"PA", CommandPA, 0},
    Skip("PB"),
    {"PD", CommandPD, 0},
    {"PG", IgnoreCommand, 0},
    {"PM", CommandPM, 0},
    {"PR", CommandPR, 0},
    Skip("PS"),
    Skip("PT"),
    {"PU", CommandPU, 0},
    {"PW", CommandPW, 0},
    {"RA", CommandRA, 0},
    Skip("RO"),
    {"RP", CommandRA, 1},
    {"RR", CommandRR, 0},
    Skip("SA"),
    {"SC", CommandSC, 0},
    {"SI", CommandSI, 0},
    {"SL", CommandSL, 0},
    {"SM", SkipToSemicolon, 0},
    {"SP", CommandSP, 0},
    {"SR", CommandSR, 0},
    Skip("SS"),
    Skip("TL"),
    Skip("UC"),
    Skip("UF"),
    Skip("UL"),
    Skip("VS"),
    {"WD", SkipHpglText, 0},
    {"WG", CommandWG, 0},
    {"WU", CommandWU, 0},
    Skip("XT"),
    Skip("YT"),
    {nullptr, nullptr, 0},
}};

// All zero until built: a lookup of PA would then start at row 0 (AA), stop at once and return -1
// with status 0.
std::array<int16_t, 26> HpglLetterIndex{};

void BuildLetterIndex() {
    HpglLetterIndex.fill(-1);
    for (size_t row = 0; HpglCommandTable[row].name; ++row) {
        int16_t& first = HpglLetterIndex[static_cast<size_t>(HpglCommandTable[row].name[0] - 'A')];
        // Only the first row of a letter is kept: BF sets B to 6, and BL in row 7 leaves it.
        if (first == -1) first = static_cast<int16_t>(row);
    }
}

int16_t FindHpglCommand(const char pair[2], FilterStatus* status) {
    *status = STATUS_OK;
    // Lower case is refused here too, so callers pass upper-cased pairs; the check also keeps the
    // index within 0 to 25.
    if (pair[0] < 'A' || pair[0] > 'Z') {
        *status = STATUS_BAD_FORMAT;
        return -1;
    }
    int16_t row = HpglLetterIndex[static_cast<size_t>(pair[0] - 'A')];
    if (row == -1) {
        *status = STATUS_BAD_FORMAT;
        return -1;
    }
    // The null name ends the scan for Y, whose rows are the last.
    for (; HpglCommandTable[static_cast<size_t>(row)].name; ++row) {
        const char* name = HpglCommandTable[static_cast<size_t>(row)].name;
        if (name[0] != pair[0]) break;
        if (name[1] == pair[1]) return row;
    }
    // Known letter, unknown pair: PZ runs from PA to RA and gives -1 with the status still 0.
    return -1;
}

// The pair stays upper-cased even when nothing matches. VS gives -1 here, although FindHpglCommand
// finds it.
int16_t IsHpglMnemonic(char pair[2]) {
    pair[0] = UpperAscii(pair[0]);
    pair[1] = UpperAscii(pair[1]);
    for (int16_t row = 0; row < HPGL_RECOGNISED_ROWS; ++row) {
        const char* name = HpglCommandTable[static_cast<size_t>(row)].name;
        if (name[0] == pair[0] && name[1] == pair[1]) return row;
    }
    return -1;
}

}  // namespace kvr::hpgl

/*
 * Recognises a drawing by its first bytes and turns it into a metafile. LoadDrw opens the files;
 * Convert then checks the signature, writes the prolog, reads the records into memory, walks the
 * symbols and finishes the metafile, stopping at the first failing status. The options are changed
 * on the way: LoadDrw cuts the progress range down for reading and Convert moves it on for
 * writing.
 */
#include "kvr/drw_import/drw_loader.h"

#include <array>
#include <cstdio>

#include "kvr/drw/reader.h"
#include "kvr/drw/record_format.h"
#include "kvr/drw_import/drw_metafile.h"
#include "kvr/drw_import/symbol_walk.h"
#include "kvr/drw_import/text_output.h"
#include "kvr/frame/created_output.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/frame/recognition.h"

namespace kvr::drw_import {

namespace {

constexpr size_t kHeadBytes = 32;
constexpr int64_t kLeastHeadBytes = 20;

FilterStatus CheckSignature(PagedFile* input) {
    std::array<uint8_t, kHeadBytes> head{};
    const int64_t got = ReadPagedBytes(input, head.data(), head.size());
    // An empty input or a failed read counts as truncated; 1 to 19 bytes, such as a 12-byte file,
    // are a bad format.
    if (got <= 0) return STATUS_TRUNCATED;
    if (got < kLeastHeadBytes || !drw::HasDrwSignature(head.data(), static_cast<size_t>(got)))
        return STATUS_BAD_FORMAT;
    // ReadDrwRecords reads this same stream next, so the position has to go back to the start.
    return SeekPaged(input, 0, SEEK_SET) == 0 ? STATUS_OK : STATUS_SEEK_INPUT;
}

// Read, then write; the drawing is released on every way out.
FilterStatus Convert(FilterOptions* options, uint16_t rangeEnd) {
    if (FilterStatus status = CheckSignature(gInputStream)) return status;
    if (FilterStatus status = WriteDrwProlog()) return status;
    drw::DrwDrawing drawing;
    struct Released {
        drw::DrwDrawing& drawing;
        ~Released() { drawing.Release(); }
    } released{drawing};
    if (FilterStatus status = drw::ReadDrwRecords(gInputStream, options, drawing)) return status;
    if (FilterStatus status = WriteBackgroundColours(drawing.backgroundColours)) return status;
    ResetWalkState();
    BeginDrwText(drawing);
    // Stays 0 without a progressProc; ReportWalkProgress then returns before using it.
    uint32_t total = 0;
    if (options && options->progressProc) {
        options->progressStart = options->progressEnd;
        options->progressEnd = rangeEnd;
        total = CountDrwSymbols(drawing.symbols);
    }
    if (FilterStatus status = EmitDrwSymbols(drawing.symbols, total)) return status;
    // Release runs here and again in the guard's destructor, so it has to bear a second call.
    drawing.Release();
    return FinishDrwMetafile();
}

}  // namespace

int16_t IsDrwFile(PagedFile* stream) {
    std::array<uint8_t, kHeadBytes> head{};
    if (!stream || SeekPaged(stream, 0, SEEK_SET) != 0) return 0;
    const int64_t got = ReadPagedBytes(stream, head.data(), head.size());
    return got >= kLeastHeadBytes && drw::HasDrwSignature(head.data(), static_cast<size_t>(got)) ? 1 : 0;
}

int16_t IsDrwFileName(const char* name) { return RecognizeFileByName(name, IsDrwFile); }

FilterStatus LoadDrw(const char* input, const char* output, FilterOptions* options) {
    gOptions = options;
    // The metafile gets a placeable header unless the host asked for more.
    if (options) options->flags |= OPT_PLACEABLE_HEADER;
    ParseFilterSwitches(options);
    uint16_t rangeEnd = 0;
    if (options) {
        // Reading reports in the first half of the range, writing in the second.
        rangeEnd = options->progressEnd;
        // A range of 0 to 100 becomes 0 to 50 here, and Convert later sets it to 50 to 100.
        options->progressEnd = static_cast<uint16_t>((uint32_t{options->progressStart} + options->progressEnd) / 2);
    }
    // A walk that failed inside a group leaves its entries on the group stack, so they are dropped
    // first.
    ResetWalkState();
    FilterStatus status = OpenFilterFiles(input, output);
    if (status != STATUS_OK) return status;
    {
        // The files are closed on every way out, an allocation failure included.
        struct FilesClosed {
            FilterStatus& status;
            ~FilesClosed() {
                // A failed close counts only after a successful conversion, so the first error is
                // the one returned.
                if (CloseFilterFiles() != 0 && status == STATUS_OK) status = STATUS_WRITE;
            }
        } closed{status};
        status = Convert(options, rangeEnd);
    }
    if (status == STATUS_OK) {
        NoteFinalProgressReport();
        if (options && options->progressProc) options->progressProc(options->progressEnd);
    }
    return status;
}

}  // namespace kvr::drw_import

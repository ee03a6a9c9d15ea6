// The frame of an export filter's save stage, the same for every writer of
// the export model: it takes the model over and releases it on every path,
// opens the output by name, reports the start of the range, runs the
// writer, closes the output and, once all of it succeeded, makes the final
// progress report (after which a failure of the host leaves the file).
#pragma once

#include <memory>

#include "kvr/exportmodel/export_model.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/progress.h"
#include "kvrfilter.h"

namespace kvr {

// write (FilterStatus (PagedFile* output, ExportModel& model)) writes the
// whole file; it leaves no pointer into the model behind, since the model
// is released once it returns. A null model is STATUS_BAD_FORMAT.
template <typename Write>
FilterStatus RunSaveStage(const char* name, ExportModel* model, const FilterOptions* options, Write&& write) {
    std::unique_ptr<ExportModel, void (*)(ExportModel*)> owned(model, FreeExportModel);
    if (!model) return STATUS_BAD_FORMAT;
    if (const FilterStatus status = OpenFilterOutput(name)) return status;
    FilterOutputCloser closer;
    if (options && options->progressProc) options->progressProc(options->progressStart);

    FilterStatus status = write(gOutputStream, *model);
    // A close that cannot write everything back fails the conversion.
    const FilterStatus closed = closer.Close();
    if (status == STATUS_OK) status = closed;

    owned.reset();
    // The host may still stop at the last report; the finished file stays.
    if (status == STATUS_OK) status = ReportProgressEnd(options);
    return status;
}

}  // namespace kvr

#include "kvr/eps_import/eps_loader.h"

#include <array>
#include <memory>

#include "kvr/drawmodel/writer.h"
#include "kvr/eps_import/interpreter.h"
#include "kvr/eps_import/preview.h"
#include "kvr/eps_import/recognition.h"
#include "kvr/eps_import/run_state.h"
#include "kvr/frame/driver.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"

namespace kvr::eps {

namespace {

constexpr uint32_t kHeadSize = 32;
constexpr uint32_t kLeastHeadSize = 20;

FilterStatus CheckEpsHead() {
    std::array<uint8_t, kHeadSize> head{};
    const uint32_t got = ReadHuge(head.data(), 1, kHeadSize, gInputStream);
    if (got == 0) return STATUS_TRUNCATED;
    if (got < kLeastHeadSize || !TestEpsHeader(head.data(), got)) return STATUS_BAD_FORMAT;
    return SeekPaged(gInputStream, 0, 0) == 0 ? STATUS_OK : STATUS_SEEK_INPUT;
}

FilterStatus CopyPreviewOut(const char* input, const char* output, FilterOptions* options) {
    FilterStatus status = OpenFilterFiles(input, output);
    if (status != STATUS_OK) return status;
    status = CheckEpsHead();
    if (status == STATUS_OK) status = ExtractEpsPreview(options);
    if (CloseFilterFiles() != 0 && status == STATUS_OK) status = STATUS_WRITE;
    if (status == STATUS_OK) status = ReportProgressEnd(options);
    return status;
}

FilterStatus SaveEpsModel(const char* output, DrawModel* model, FilterOptions* options) {
    return WriteMetafile(output, model, options);
}

void ReleaseEpsModel(DrawModel* model) { FreeDrawModel(model); }

// The page is the file's bounding box, which gives the drawing its size
// (what the program draws beyond it is cut off by every EPS reader); a
// file without one takes the box of what it drew.
void SetPageBox(DrawPage& page) {
    const ps::RunState& run = ps::gRun;
    if (run.fileBoxSeen) {
        const float scale = run.drawingScale;
        page.left = run.fileBox[0] * scale;
        page.bottom = run.fileBox[1] * scale;
        page.right = run.fileBox[2] * scale;
        page.top = run.fileBox[3] * scale;
        return;
    }
    const ps::PageBounds& bounds = run.page;
    page.left = bounds.minX;
    page.top = bounds.maxY;
    page.right = bounds.maxX;
    page.bottom = bounds.minY;
}

}  // namespace

FilterStatus LoadEpsModel(const char* input, DrawModel** model, FilterOptions* options) {
    *model = nullptr;
    gOptions = options;
    FilterStatus status = OpenFilterInput(input);
    if (status != STATUS_OK) return status;
    // Closes the input however the run ends, an allocation failure included.
    struct InputScope {
        ~InputScope() { CloseFilterFiles(); }
    } inputScope;
    auto root = std::make_unique<DrawModel>();
    DrawPage& page = root->pages.emplace_back();
    page.pageFlag = 1;
    std::unique_ptr<DrawObject> objects;
    status = ps::RunPostScript(gInputStream, objects);
    if (status == STATUS_OK) {
        SetPageBox(page);
        page.unitsPerInch = ps::gRun.unitsPerInch;
        page.objectCount = CountObjects(objects.get());
        page.firstObject = std::move(objects);
    }
    *model = root.release();
    return status;
}

FilterStatus LoadEps(const char* input, const char* output, FilterOptions* options) {
    gOptions = options;
    ParseFilterSwitches(options);
    if (options && (options->flags & OPT_PREVIEW)) return CopyPreviewOut(input, output, options);
    static constexpr ConversionStages<DrawModel> kStages = {LoadEpsModel, SaveEpsModel, ReleaseEpsModel, false};
    FilterStatus status = RunConversion(kStages, input, output, options);
    if (status == STATUS_OK) status = ReportProgressEnd(options);
    return status;
}

}  // namespace kvr::eps

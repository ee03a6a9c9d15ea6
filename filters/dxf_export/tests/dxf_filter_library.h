// A filter deliverable loaded as a host loads it (dlopen, local symbols),
// and the DXF file read back by ezdxf.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kvrfilter.h"

namespace kvr::testing {

class FilterLibrary {
public:
    // Loads LibDir()/name.so; loaded() tells whether that worked.
    explicit FilterLibrary(const std::string& name);
    ~FilterLibrary();
    FilterLibrary(const FilterLibrary&) = delete;
    FilterLibrary& operator=(const FilterLibrary&) = delete;

    static std::string Path(const std::string& name);
    bool loaded() const { return handle_ != nullptr; }
    void* Symbol(const char* name) const;
    // KVREXPORTFILTER or KVRIMPORTFILTER, whichever the library has.
    FilterStatus Convert(const std::string& input, const std::string& output, FilterOptions* options = nullptr) const;

private:
    void* handle_ = nullptr;
};

struct DxfBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
};

// What ezdxf reads in a DXF file (dxf_peer_summary.py).
struct DxfSummary {
    bool ran = false;
    std::string output;  // everything the reader printed
    int auditErrors = -1;
    std::map<std::string, int> counts;
    std::vector<std::string> texts;
    std::map<std::pair<std::string, int>, DxfBox> boxes;  // by entity type and colour
    std::map<int, DxfBox> closedBoxes;                    // closed polylines by colour
    int Count(const std::string& type) const {
        const auto found = counts.find(type);
        return found == counts.end() ? 0 : found->second;
    }
};
DxfSummary SummarizeDxf(const std::string& path);

// LibreOffice Draw's renderings of DXF files (one soffice run): the count
// of dark pixels of each PNG, -1 when a file gave none.
std::vector<long> RenderInk(const std::vector<std::string>& dxfFiles, const std::string& folder);

// How alike LibreOffice Draw draws each source metafile and the DXF made of
// it (dxf_similarity.py): 1.0 for the same drawing; -1 when not measured.
std::vector<double> RenderSimilarity(const std::vector<std::pair<std::string, std::string>>& sourceAndDxf,
                                     const std::string& folder);

}  // namespace kvr::testing

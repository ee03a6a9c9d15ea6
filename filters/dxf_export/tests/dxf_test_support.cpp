/*
 * Turns a model or a metafile into DXF text through a scratch file, and takes that text apart
 * again for the tests to inspect. ConvertMetafile and SaveEntities both go through SaveModel;
 * EntitiesOf then narrows the text with EntitiesText and splits it with ParseGroups. An unexpected
 * status or a malformed group is recorded as a test failure without stopping the caller, so tests
 * may receive partial or empty results.
 */
#include "dxf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kvr/dxf_export/dxf_writer.h"
#include "kvr/exportmodel/wmf_reader.h"
#include "kvr/testing/fixtures.h"

namespace kvr::testing {

std::vector<Group> ParseGroups(const std::string& text) {
    std::vector<Group> groups;
    size_t at = 0;
    // Moves the position only past a complete line, so the failure message below gives the byte
    // where the unterminated line starts.
    auto line = [&](std::string& out) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) return false;
        out = text.substr(at, end - at);
        at = end + 2;
        return true;
    };
    std::string code, value;
    while (at < text.size()) {
        if (!line(code) || !line(value)) {
            ADD_FAILURE() << "a group without CR LF at byte " << at;
            break;
        }
        EXPECT_EQ(code.size(), 3u) << "code line '" << code << "'";
        EXPECT_EQ(value.find_first_of("\r\n"), std::string::npos) << "a bare CR or LF in '" << value << "'";
        // stoi skips the padding blanks, so "  0" becomes 0 and " 10" becomes 10.
        groups.emplace_back(std::stoi(code), value);
    }
    return groups;
}

std::string Entity::Value(int code) const {
    for (const Group& g : groups) {
        if (g.first == code) return g.second;
    }
    return "";
}

bool Entity::Has(int code) const {
    for (const Group& g : groups) {
        if (g.first == code) return true;
    }
    return false;
}

std::string EntitiesText(const std::string& text) {
    const std::string head = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    const size_t start = text.find(head);
    if (start == std::string::npos) return "";
    const size_t end = text.rfind("  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    const size_t from = start + head.size();
    // Without a trailer behind the head, everything after the head is returned, so a truncated
    // file still yields its entities.
    return text.substr(from, end == std::string::npos || end < from ? std::string::npos : end - from);
}

std::vector<Entity> EntitiesOf(const std::string& text) {
    std::vector<Entity> entities;
    for (Group& g : ParseGroups(EntitiesText(text))) {
        if (g.first == 0) {
            // Each group 0 opens a new entity with its value as the type; groups before the first
            // 0 belong to none and are dropped.
            entities.push_back({g.second, {}});
        } else if (!entities.empty()) {
            entities.back().groups.push_back(std::move(g));
        }
    }
    return entities;
}

SaveResult SaveModel(ExportModel* model, FilterOptions* options) {
    ScratchDir dir;
    const std::string path = dir.File("out.dxf");
    SaveResult result;
    result.status = SaveDxf(path.c_str(), model, options);
    // A save that leaves no file gives an empty text next to its status.
    if (std::filesystem::exists(path)) result.text = ReadFileText(path);
    return result;
}

// Points near an edge are accepted first, then the even-odd rule decides. An edge counts as
// crossed only when its ends lie on different sides of y, which also keeps horizontal edges out of
// the division by ey.
bool InsideOrOn(const std::vector<PlanePoint>& outline, double x, double y) {
    bool inside = false;
    for (size_t i = 0; i < outline.size(); ++i) {
        const PlanePoint& a = outline[i];
        const PlanePoint& b = outline[(i + 1) % outline.size()];
        const double ex = b.x - a.x, ey = b.y - a.y, length = std::hypot(ex, ey);
        if (length > 0) {
            // The nearest point of the edge, clamped to its ends. The tolerance grows with the
            // edge: 0.05 for a length of 50, but never below 0.001.
            const double along = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / (length * length), 0.0, 1.0);
            const double distance = std::hypot(a.x + along * ex - x, a.y + along * ey - y);
            if (distance < 1e-3 * std::max(1.0, length)) return true;
        }
        // Crossings of the ray to the right of the point.
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
    }
    return inside;
}

std::string ConvertMetafile(const std::vector<uint8_t>& metafile, FilterStatus expected) {
    ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    WriteFileBytes(input, metafile);
    ExportModel* model = nullptr;
    const FilterStatus loaded = LoadWmf(input.c_str(), &model, nullptr);
    // The expected status applies to whichever stage fails first, so a load failure the test
    // expects passes here with no text.
    if (loaded != STATUS_OK) {
        EXPECT_EQ(loaded, expected);
        return "";
    }
    const SaveResult saved = SaveModel(model);
    EXPECT_EQ(saved.status, expected);
    return saved.text;
}

std::vector<Entity> SaveEntities(ModelBuilder& builder, FilterStatus expected) {
    const SaveResult saved = SaveModel(builder.Release());
    EXPECT_EQ(saved.status, expected);
    return EntitiesOf(saved.text);
}

}  // namespace kvr::testing

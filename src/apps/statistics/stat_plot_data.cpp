#include "apps/statistics/stat_plot_data.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/mcs_vars.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "stats/stat_bcd.h"
#include "stats/stat_list_elements.h"

namespace tl {

namespace {

// Index 0 (Previous Reg) keeps its plot lists under plain names; the others
// under result-variable codes.
constexpr const char* kPrevRegX = "sta_HX0";
constexpr const char* kPrevRegY = "sta_HY0";

bool SameValue(const BcdReal& a, const BcdReal& b) {
    return StatBcdCompare(a, b) == kBcdEqual;
}

void CopyName(char out[9], const char* text) {
    const std::size_t n = text ? std::strlen(text) : 0;
    std::memset(out, 0, 9);
    if (n <= 8) std::memcpy(out, text ? text : "", n);
}

bool ReadElement(const StatPlotListName& list, int n, BcdReal& out) {
    return StatReadListElement(list.folder, list.name, n, out) == 0;
}

}  // namespace

void StatPlotListName::Set(const char* f, const char* n) {
    CopyName(folder, f);
    CopyName(name, n);
}

void StatPlotRecord::Clear() {
    on = 0;
    formulaLength = 0;
    formula.clear();
    caption.clear();
    hasCaption = false;
    xList.Clear();
    yList.Clear();
    freqList.Clear();
}

void StatPlotRecord::FreeBuffers() {
    formula = std::string();
    caption = std::string();
    hasCaption = false;
}

void StatPlotRecord::SetFormula(const std::string& text) {
    formula = text;
    formulaLength = std::int32_t(text.size());
}

void StatPlotRecord::SetCaption(const char* text) {
    hasCaption = text != nullptr;
    caption = text ? text : "";
}

bool StatPlotRecord::ReadX(int n, BcdReal& out) const {
    return ReadElement(xList, n, out);
}

bool StatPlotRecord::ReadY(int n, BcdReal& out) const {
    return ReadElement(yList, n, out);
}

int StatPlotRecord::BoxPointCount() const {
    const int count = StatListLength(xList.folder, xList.name);
    if (count <= 0) return 0;
    if (!IsBox()) return count;
    return count - (1 - lowFlag) - (1 - highFlag);
}

bool StatPlotRecord::ReadBoxLow(BcdReal& out, bool keepEnd) const {
    const bool whisker = type == kStatGraphMedBox && lowFlag && !keepEnd;
    return ReadX(whisker ? 2 : 1, out);
}

bool StatPlotRecord::ReadBoxQ1(BcdReal& out) const {
    return ReadX(IsBox() ? 2 + lowFlag : 2, out);
}

bool StatPlotRecord::ReadBoxMed(BcdReal& out) const {
    return ReadX(IsBox() ? 3 + lowFlag : 3, out);
}

bool StatPlotRecord::ReadBoxQ3(BcdReal& out) const {
    return ReadX(IsBox() ? 4 + lowFlag : 4, out);
}

bool StatPlotRecord::ReadBoxHigh(BcdReal& out, bool toMax) const {
    int n = 5;
    if (type == kStatGraphMedBox) n = 7 - (1 - highFlag) - (1 - lowFlag);
    if (type == kStatGraphModBox) n = 5 + (toMax ? 1 : 0) + lowFlag - (1 - highFlag);
    return ReadX(n, out);
}

bool StatPlotRecord::ReadOutlier(int n, BcdReal& out, int side) const {
    const int count = side == 0 ? lowCount : highCount;
    if (n < 1 || n > count) return false;
    return ReadY(side == 0 ? n : lowCount + n, out);
}

int StatPlotRecord::EndPosition(int side, bool whisker) const {
    if (side == 0) return whisker ? 2 : 1;
    return 6 - (1 - lowFlag) + (!whisker && highFlag ? 1 : 0);
}

bool StatPlotRecord::EndIsOutlier(int side, bool whisker) const {
    BcdReal end{};
    if (!ReadX(EndPosition(side, whisker), end)) return false;
    const int count = side == 0 ? lowCount : highCount;
    for (int n = 1; n <= count; ++n) {
        BcdReal v{};
        if (ReadOutlier(n, v, side) && SameValue(v, end)) return true;
    }
    return false;
}

int StatPlotRecord::GetXCount() const {
    return lowCount + (lowFlag && !EndIsOutlier(0, true) ? 1 : 0);
}

int StatPlotRecord::GetYCount() const {
    return highCount + (highFlag && !EndIsOutlier(1, true) ? 1 : 0);
}

bool StatPlotRecord::ReadMergedPoint(int side, int n, BcdReal& out, bool whisker) const {
    if (n < 1) return false;
    std::vector<BcdReal> points;
    const int count = side == 0 ? lowCount : highCount;
    for (int i = 1; i <= count; ++i) {
        BcdReal v{};
        if (!ReadOutlier(i, v, side)) return false;
        points.push_back(v);
    }
    BcdReal end{};
    if (ReadX(EndPosition(side, whisker), end)) {
        bool present = false;
        auto at = points.begin();
        for (auto it = points.begin(); it != points.end(); ++it) {
            if (SameValue(*it, end)) present = true;
            if (StatBcdCompare(*it, end) == kBcdLess) at = it + 1;
        }
        if (!present) points.insert(at, end);
    }
    if (n > int(points.size())) return false;
    out = points[std::size_t(n - 1)];
    return true;
}

bool StatPlotRecord::ReadLowPoint(int n, BcdReal& out, bool whisker) const {
    return ReadMergedPoint(0, n, out, whisker);
}

bool StatPlotRecord::ReadHighPoint(int n, BcdReal& out, bool whisker) const {
    return ReadMergedPoint(1, n, out, whisker);
}

std::unique_ptr<StatPlotArray> StatNewPlotDataArray() {
    auto array = std::make_unique<StatPlotArray>();
    for (auto& record : *array) record = std::make_unique<StatPlotRecord>();
    return array;
}

void StatFreePlotDataArray(std::unique_ptr<StatPlotArray>& array) {
    if (array)
        for (auto& record : *array)
            if (record) record->FreeBuffers();
    array.reset();
}

void StatGraphPlotListNames(int index, StatPlotRecord& record) {
    if (index < 0 || index >= kStatPlotRecords) return;
    if (index == 0) {
        record.SetXList(kStatSystemFolder, kPrevRegX);
        record.SetYList(kStatSystemFolder, kPrevRegY);
        return;
    }
    char x[3] = {}, y[3] = {};
    OsCodeName(StatPlotXListCode(index), x);
    OsCodeName(StatPlotYListCode(index), y);
    record.SetXList(kStatSystemFolder, x);
    record.SetYList(kStatSystemFolder, y);
}

void StatGraphWorkListNames(int index, char x[9], char y[9], char freq[9], bool keepFreq) {
    if (index >= 0 && index < kStatPlotRecords) {
        std::snprintf(x, 9, "sta_WKX%d", index);
        std::snprintf(y, 9, "sta_WKY%d", index);
        std::snprintf(freq, 9, "sta_WKF%d", index);
    }
    if (!keepFreq) freq[0] = '\0';
}

void StatDeletePlotResultVars() {
    for (int n = 1; n < kStatPlotRecords; ++n) {
        StatDeleteResultVar(StatPlotXListCode(n));
        StatDeleteResultVar(StatPlotYListCode(n));
    }
}

void StatDeleteWorkLists() {
    for (int i = 0; i < kStatPlotRecords; ++i) {
        char x[9], y[9], f[9];
        StatGraphWorkListNames(i, x, y, f, true);
        for (const char* name : {x, y, f}) McsDeleteVar(kStatWorkFolder, name);
    }
}

void StatDeleteGraphLists() {
    StatDeleteWorkLists();
    StatPlotRecord names;
    for (int i = 0; i < kStatPlotRecords; ++i) {
        StatGraphPlotListNames(i, names);
        McsDeleteVar(names.xList.folder, names.xList.name);
        McsDeleteVar(names.yList.folder, names.yList.name);
    }
}

void StatClearPreviousRegGraph() {
    StatGraphSetting setting;
    if (setting.Read(0) == 0) {
        setting.on = 0;
        setting.Write(0);
    }
    StatDeletePlotResultVars();
}

}  // namespace tl

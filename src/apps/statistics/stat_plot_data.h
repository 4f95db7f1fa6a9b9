// The drawing data of one StatGraph as the preparation run builds it: the
// graph's type and mark, its formula and caption texts, the box figures and
// outlier counts, and the main-memory plot lists it refers to. The graph
// window gets a value copy of it (StatPlotData of the graph library) once the
// run is over.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"
#include "stats/stat_sys_vars.h"

namespace tl {

inline constexpr int kStatPlotRecords = 10;

// A folder and a name of at most 8 bytes each; a longer text is stored as
// the empty text rather than cut.
struct StatPlotListName {
    char folder[9] = {};
    char name[9] = {};
    void Set(const char* f, const char* n);
    void Clear() { folder[0] = name[0] = '\0'; }
    StatListRef Ref() const { return {folder, name}; }
    bool Empty() const { return name[0] == '\0'; }
};

// Value slots of the box statistics, as the box calculation leaves them.
namespace StatBoxSlot {
constexpr int kMinX = 1;
constexpr int kLowWhisker = 2;
constexpr int kQ1 = 3;
constexpr int kMed = 4;
constexpr int kQ3 = 5;
constexpr int kHighWhisker = 6;
constexpr int kMaxX = 7;
constexpr int kLowFence = 8;
constexpr int kHighFence = 9;
}  // namespace StatBoxSlot

class StatPlotRecord {
public:
    StatPlotRecord() { Clear(); }

    void Clear();
    void FreeBuffers();
    void SetFormula(const std::string& text);
    // A null text leaves no caption.
    void SetCaption(const char* text);
    void SetXList(const char* folder, const char* name) { xList.Set(folder, name); }
    void SetYList(const char* folder, const char* name) { yList.Set(folder, name); }
    void SetFreqList(const char* folder, const char* name) { freqList.Set(folder, name); }
    // Element n (from 1) of the x or y plot list; false when it cannot be read.
    bool ReadX(int n, BcdReal& out) const;
    bool ReadY(int n, BcdReal& out) const;

    // The box figures in the x plot list: minX, [lower whisker end], Q1,
    // Med, Q3, [upper whisker end], maxX, the bracketed ones only when the
    // side has outliers.
    int BoxPointCount() const;
    bool ReadBoxLow(BcdReal& out, bool keepEnd) const;
    bool ReadBoxQ1(BcdReal& out) const;
    bool ReadBoxMed(BcdReal& out) const;
    bool ReadBoxQ3(BcdReal& out) const;
    bool ReadBoxHigh(BcdReal& out, bool toMax) const;

    // The outliers in the y plot list: the low ones ascending, then the high
    // ones ascending. side 0 low, 1 high; n from 1.
    bool ReadOutlier(int n, BcdReal& out, int side) const;
    bool EndIsOutlier(int side, bool whisker) const;
    int GetXCount() const;
    int GetYCount() const;
    // The side's outliers merged with its end value, ascending.
    bool ReadLowPoint(int n, BcdReal& out, bool whisker) const;
    bool ReadHighPoint(int n, BcdReal& out, bool whisker) const;

    bool IsBox() const { return type == kStatGraphMedBox || type == kStatGraphModBox; }

    std::uint8_t on = 0;
    std::int16_t type = 0;
    std::int32_t mark = 0;
    std::int32_t formulaLength = 0;
    std::string formula;
    std::string caption;
    bool hasCaption = false;
    std::array<BcdReal, 10> boxStats{};
    std::int32_t lowCount = 0;
    std::int32_t highCount = 0;
    std::uint8_t lowFlag = 0;
    std::uint8_t highFlag = 0;
    BcdReal halfBarWidth{};
    StatPlotListName xList;
    StatPlotListName yList;
    StatPlotListName freqList;

private:
    // The end value of a side as an x-list position.
    int EndPosition(int side, bool whisker) const;
    bool ReadMergedPoint(int side, int n, BcdReal& out, bool whisker) const;
};

// The ten records of one preparation run; the caller owns them.
using StatPlotArray = std::array<std::unique_ptr<StatPlotRecord>, kStatPlotRecords>;
// A new array of ten cleared records.
std::unique_ptr<StatPlotArray> StatNewPlotDataArray();
// Frees every record and the array, and leaves the caller's pointer empty.
void StatFreePlotDataArray(std::unique_ptr<StatPlotArray>& array);

// The plot list names of an index (0 to 9) into the record; nothing for
// another index.
void StatGraphPlotListNames(int index, StatPlotRecord& record);
// The names of the work lists of an index (0 to 9) in "@APLWORK"; another
// index leaves them alone. Without keepFreq the frequency name is emptied.
void StatGraphWorkListNames(int index, char x[9], char y[9], char freq[9], bool keepFreq);

// The result-variable codes of StatGraph n's (1 to 9) x and y plot lists.
inline std::uint16_t StatPlotXListCode(int n) { return std::uint16_t(0xE464 + 2 * (n - 1)); }
inline std::uint16_t StatPlotYListCode(int n) { return std::uint16_t(0xE465 + 2 * (n - 1)); }

void StatDeletePlotResultVars();
void StatDeleteWorkLists();
void StatDeleteGraphLists();
// The Previous Reg graph switched off and the plot result lists deleted.
void StatClearPreviousRegGraph();

}  // namespace tl

// The data of one statistical graph as the statistics application hands it
// to the graph controller, the hook through which the graph library asks
// for the data of the StatGraphs, and the one through which it reads the
// sequence editor. The statistics application is a
// later library: it fills the hook; until then there are no statistics
// graphs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "numbers/bcd_types.h"

namespace tl {

// Statistical graph types the graph controller treats apart.
namespace GrfStatType {
constexpr int kBoxPlot = 5;
constexpr int kModifiedBox = 6;
constexpr int kLast = 19;
}  // namespace GrfStatType

struct StatPlotData {
    std::int32_t Type = 0;   // 1 to 19; 0 an unused record
    std::uint16_t Marker = 0;
    std::string Name;        // the list name text, in token form
    std::string Formula;     // the formula a regression type draws, as typed
    // The points (x and y of point n from 1). For the box plots the values
    // in ascending order: the low outliers are the first XCount of them and
    // the high outliers the last YCount.
    std::vector<BcdReal> X;
    std::vector<BcdReal> Y;
    // First value, Q1, median, Q3, last value.
    std::array<BcdReal, 5> Summary{};
    // Histograms: half a bar's width; the columns of one bar span x to
    // x + 2 Width (type 8 draws its points shifted by Width).
    BcdReal Width{};
    std::int32_t XCount = 0;
    std::int32_t YCount = 0;

    int PointCount() const { return static_cast<int>(X.size()); }
    // Point n from 1; false when there is none.
    bool Point(int n, BcdReal& x, BcdReal& y) const;
    int GetXCount() const { return XCount; }
    int GetYCount() const { return YCount; }
    // The outliers from 0: the i-th low and the i-th high one.
    const BcdReal& LowOutlier(int i) const { return X[static_cast<std::size_t>(i)]; }
    const BcdReal& HighOutlier(int i) const {
        return X[X.size() - static_cast<std::size_t>(YCount) + static_cast<std::size_t>(i)];
    }
    void FreeBuffers();
};

// The statistics services the graph library calls.
struct GrfStatServices {
    // Fills the ten records of the StatGraphs (the selected ones only when
    // asked); false with an error code on failure. The default makes ten
    // unused records: no statistics graphs.
    std::function<bool(std::array<StatPlotData, 10>& out, bool selection, int& error, bool check)>
        loadGraphColumns = [](std::array<StatPlotData, 10>& out, bool, int& error, bool) {
            out = {};
            error = 0;
            return true;
        };
    // Deletes the statistics result variables after a failed drawing; the
    // default has none to delete.
    std::function<void()> deletePlotResultVars = [] {};
    // The "STATSYS" on/off word: the selected graph-editor rows are drawn
    // with the statistics graphs while it is set.
    std::function<int()> readSysFlag = [] { return 0; };
    std::function<void(int on)> writeSysFlag = [](int) {};
    // Switches StatGraph n (1 to 10) on or off: its earlier on flag, or -1
    // when there is no such setting (the default).
    std::function<int(int graph, int on)> setGraphOn = [](int, int) { return -1; };
    // A scatter graph (type 4) of two lists of folder "system" loaded into
    // the record; false when it cannot be (without the statistics
    // application the record stays unused).
    std::function<bool(const std::string& xList, const std::string& yList, StatPlotData& out)>
        loadListPair = [](const std::string&, const std::string&, StatPlotData&) { return false; };
    // The calculation dialog of a kind (1 to 14), run to its end; without
    // the statistics application nothing runs.
    std::function<void(int kind)> runCalculation = [](int) {};
    // The StatGraph settings dialog: true when closed with OK.
    std::function<bool()> runGraphSettings = [] { return false; };
    // The last calculation's results loaded and shown in the result window;
    // false when there is none to load.
    std::function<bool()> showLastResult = [] { return false; };
};

// A deep copy of a set of ten plot records.
void GrfCopyStatPlotSet(const std::array<StatPlotData, 10>& source,
                        std::array<StatPlotData, 10>& out);

// What the graph library reads of the sequence editor (a later library):
// the text and selection of sequence 1 to 3 (a, b, c) for a sequence type
// command (3136 to 3140); non-zero when the sequence is there. The default
// knows no sequences.
struct GrfSequenceServices {
    std::function<int(int sequence, std::string& text, bool& selected, int command)>
        readSettingForCommand = [](int, std::string&, bool&, int) { return 0; };
};

}  // namespace tl

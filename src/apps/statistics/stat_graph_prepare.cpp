#include "apps/statistics/stat_graph_prepare.h"

#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_stat_data.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/statistics/stat_auto_view.h"
#include "apps/statistics/stat_graph_settings_dialog.h"
#include "apps/statistics/stat_plot_builders.h"
#include "apps/statistics/stat_value_range.h"
#include "base/mb_string.h"
#include "base/mb_text.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_button.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_messages.h"
#include "stats/stat_bcd.h"
#include "stats/stat_list_copy.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_list_input.h"
#include "stats/stat_result_vars.h"

namespace tl {

namespace {

constexpr int kNoGraphs = 50;
constexpr int kSetting = 51;
constexpr int kProgramEnded = 134;
// Set-up flag 24: 0 is Stat Window Auto.
constexpr int kFlagStatWindow = 24;
constexpr int kCaptionBase = 555;

bool IsBarType(int type) {
    return type == kStatGraphHistogram || type == kStatGraphBroken;
}

// A frequency name that stands for real frequencies (not none, not "1").
bool NamesFrequencies(const char* name) {
    return name[0] != '\0' && MbStrCompareNoCase(name, "1") != 0;
}

void SetName(char out[9], const char* text) {
    std::memset(out, 0, 9);
    std::strncpy(out, text, 8);
}

// Copies (or checks in place) one list: a list of plain reals is used where
// it is, and the work reference then points at it.
int CopyOrRefer(const char* folder, const char* name, char workFolder[9], char workName[9]) {
    int copied = 0;
    if (const int code = StatCopyListVar({folder, name}, {workFolder, workName}, copied))
        return code;
    if (!copied) {
        SetName(workFolder, folder);
        SetName(workName, name);
    }
    return 0;
}

void ClearRecords(StatPlotArray& records) {
    for (auto& r : records)
        if (r) r->on = 0;
}

BcdReal Floor(BcdReal v) {
    BcdIntFloor(v);
    return v;
}

}  // namespace

int StatCopyGraphLists(const StatGraphSetting& setting, StatGraphSetting& work) {
    const char* workFolder = kStatWorkFolder;
    char wx[9], wy[9], wf[9];
    SetName(wx, work.xName);
    SetName(wy, work.yName);
    SetName(wf, work.freqName);
    if (const int code = CopyOrRefer(setting.xFolder, setting.xName, work.xFolder, work.xName))
        return code;
    const int type = setting.type;
    const bool points = type == kStatGraphScatter || type == kStatGraphXyLine;
    const bool paired = type == kStatGraphSinR || type == kStatGraphLogisticR;
    if (points || paired) {
        const int nx = StatListLength(setting.xFolder, setting.xName);
        const int ny = StatListLength(setting.yFolder, setting.yName);
        bool empty = nx == 0 || ny == 0;
        if (points && NamesFrequencies(setting.freqName))
            empty = empty || StatListLength(setting.freqFolder, setting.freqName) == 0;
        if (empty || (paired && nx != ny)) return kCasInvalidDimension;
    }
    if (type != kStatGraphNPPlot && type >= kStatGraphScatter && type != kStatGraphHistogram &&
        type != kStatGraphMedBox && type != kStatGraphModBox && type != kStatGraphNDist &&
        type != kStatGraphBroken)
        if (const int code = CopyOrRefer(setting.yFolder, setting.yName, work.yFolder, work.yName))
            return code;
    if (points) {
        // "1" stands for frequency 1, not for a list.
        if (NamesFrequencies(setting.freqName) &&
            StatListLength(setting.freqFolder, setting.freqName) != 0) {
            if (const int code =
                    CopyOrRefer(setting.freqFolder, setting.freqName, work.freqFolder, work.freqName))
                return code;
        } else {
            work.freqName[0] = '\0';
        }
        // The builders move the work lists into the plot lists: each must be
        // a copy of its own, never the user's list.
        struct Slot {
            char* folder;
            char* name;
            const char* own;
            bool wanted;
        };
        const Slot slots[3] = {{work.xFolder, work.xName, wx, true},
                               {work.yFolder, work.yName, wy, true},
                               {work.freqFolder, work.freqName, wf, NamesFrequencies(work.freqName)}};
        for (const Slot& s : slots) {
            if (!s.wanted || (std::strcmp(s.folder, workFolder) == 0 && std::strcmp(s.name, s.own) == 0))
                continue;
            McsDeleteVar(workFolder, s.own);
            if (McsCopyVar(s.folder, s.name, workFolder, s.own) != 0) return kCasInsufficientMemory;
            SetName(s.folder, workFolder);
            SetName(s.name, s.own);
        }
        return 0;
    }
    if (type == kStatGraphNPPlot || paired || !NamesFrequencies(setting.freqName)) {
        work.freqName[0] = '\0';
        return 0;
    }
    return CopyOrRefer(setting.freqFolder, setting.freqName, work.freqFolder, work.freqName);
}

int StatPrepareGraphData(StatPlotArray& records, bool autoView, int count, bool& cancel,
                         bool showErrors, bool graphFunction, bool programFlag) {
    cancel = false;
    count = std::min(count, kStatPlotRecords);
    std::vector<StatGraphSetting> work(std::size_t(std::max(count, 0)));
    for (StatGraphSetting& w : work) {
        w.xFolder[0] = w.yFolder[0] = w.freqFolder[0] = '\0';
        w.xName[0] = w.yName[0] = w.freqName[0] = '\0';
    }
    GrfSetViewWindowSetting0(0);
    StatDeleteGraphLists();
    StatDeletePlotResultVars();
    OsBusyBegin();

    StatValueRange xRange;
    bool histogramOn = false;
    BcdReal histogramEnd{}, startCandidate{}, stepCandidate{};
    bool built = false;
    int result = 0;

    auto run = [&]() -> int {
        for (int i = 0; i < count; ++i) {
            StatGraphSetting setting;
            if (setting.Read(i) != 0 || !setting.on) continue;
            StatGraphSetting& w = work[std::size_t(i)];
            const int type = setting.type;
            if ((IsBarType(type) || type == kStatGraphMedBox || type == kStatGraphModBox) &&
                (GrfGetViewXLog() || GrfGetViewYLog()))
                return kSetting;
            for (char* folder : {w.xFolder, w.yFolder, w.freqFolder}) SetName(folder, kStatWorkFolder);
            StatGraphWorkListNames(i, w.xName, w.yName, w.freqName, true);
            if (const int code = StatCopyGraphLists(setting, w)) {
                if (i == 0) {
                    records[0]->on = 0;
                    continue;
                }
                return code;
            }
            if (i == 0) {
                records[0]->on = 1;
                continue;
            }
            BcdReal lo{}, hi{};
            const bool weighted = (type == kStatGraphScatter || type == kStatGraphXyLine ||
                                   type == kStatGraphMedBox) &&
                                  NamesFrequencies(setting.freqName);
            const int code = weighted ? StatReadListWithFreq({w.xFolder, w.xName},
                                                             {w.freqFolder, w.freqName}, lo, hi)
                                      : StatReadListData({w.xFolder, w.xName}, lo, hi);
            if (code) return code;
            if (IsBarType(type)) {
                const BcdReal floor = Floor(lo);
                const BcdReal step = StatHistogramDefaultStep(floor, hi);
                if (!histogramOn || StatLess(histogramEnd, hi)) histogramEnd = hi;
                if (!histogramOn || StatLess(floor, startCandidate)) startCandidate = floor;
                if (!histogramOn || StatLess(step, stepCandidate)) stepCandidate = step;
                histogramOn = true;
            } else {
                xRange.Take(lo, hi);
            }
        }
        if (histogramOn) {
            if (autoView) {
                if (BcdClassify(startCandidate) != kBcdClassFinite ||
                    BcdClassify(stepCandidate) != kBcdClassFinite)
                    return kSetting;
                if (!StatWriteResultVar(StatResultCode(StatResult::kHStart), startCandidate) ||
                    !StatWriteResultVar(StatResultCode(StatResult::kHStep), stepCandidate))
                    return kCasInsufficientMemory;
            }
            const std::uint16_t answer = StatRunIntervalDialog(programFlag);
            if (answer != GuiButtonId::kOk) {
                cancel = true;
                GrfPostToGraphWindow();
                return answer == StatIntervalDialog::kProgramEnd ? kProgramEnded : 0;
            }
        }
        OsBusyBegin();
        for (int i = 0; i < count; ++i) {
            StatGraphSetting setting;
            if (setting.Read(i) != 0 || !setting.on) continue;
            if (i == 0 && !records[0]->on) continue;
            StatPlotRecord& record = *records[std::size_t(i)];
            int bars = 0;
            const int code = StatBuildPlotData(i, setting, record, autoView, work[std::size_t(i)],
                                               bars, histogramOn ? &histogramEnd : nullptr);
            if (code) {
                // A Previous Reg graph that cannot be made is only left out.
                if (i == 0) {
                    record.on = 0;
                    continue;
                }
                return code;
            }
            built = true;
            if (i > 0) {
                record.SetCaption(OsGetMessage(kCaptionBase + i));
                if (autoView && IsBarType(setting.type)) {
                    BcdReal start{}, step{};
                    if (!StatReadResultVar(StatResultCode(StatResult::kHStart), start) ||
                        !StatReadResultVar(StatResultCode(StatResult::kHStep), step))
                        return kCasInsufficientMemory;
                    BcdReal end{};
                    BcdFromInt(bars, end);
                    StatBcdMul(end, step);
                    StatBcdAdd(end, start);
                    xRange.Take(start, end);
                }
            } else if (!record.formula.empty()) {
                MbString tokens, shown;
                int error = 0;
                GrfStrTokenize(tokens, MbString(record.formula.c_str()), &error);
                GrfStrDetokenize(shown, tokens);
                record.SetCaption(("y=" + std::string(shown.Text())).c_str());
            }
        }
        int code = 0;
        if (autoView && xRange.any) code = StatAutoViewWindow(xRange.min, xRange.max, records, count);
        if (code == 0 && !built && !graphFunction) code = kNoGraphs;
        return code;
    };
    result = run();

    StatDeleteWorkLists();
    if (result != 0 || cancel) {
        StatDeleteGraphLists();
        StatDeletePlotResultVars();
        ClearRecords(records);
        cancel = true;
    }
    if (result != 0 && showErrors) {
        OsErrorBox(result, false);
        GrfPostToGraphWindow();
    }
    return result;
}

bool StatLoadGraphColumns(std::unique_ptr<StatPlotArray>& out, bool quiet, int* code,
                          bool programFlag) {
    out = StatNewPlotDataArray();
    const bool autoView = OsGetSetupFlag(kFlagStatWindow) == 0;
    bool cancel = false;
    const int result = StatPrepareGraphData(*out, autoView, kStatPlotRecords, cancel, !quiet,
                                            StatSysReadFlag(), programFlag);
    if (quiet && result != 0) GrfPostToGraphWindow();
    if (code) *code = result;
    if (cancel) {
        StatFreePlotDataArray(out);
        return false;
    }
    return true;
}

void StatPrepareGraphsFromSettings(const StatGraphSetting* settings, StatPlotArray& records,
                                   bool autoView, int count) {
    StatDeleteGraphLists();
    StatDeletePlotResultVars();
    StatValueRange xRange;
    count = std::min(count, kStatPlotRecords - 1);
    for (int i = 0; i < count; ++i) {
        const StatGraphSetting& setting = settings[i];
        if (!setting.on) continue;
        StatGraphSetting w;
        for (char* folder : {w.xFolder, w.yFolder, w.freqFolder}) SetName(folder, kStatWorkFolder);
        StatGraphWorkListNames(i, w.xName, w.yName, w.freqName, true);
        if (const int code = StatCopyGraphLists(setting, w)) {
            OsErrorBox(code, false);
            GrfPostToGraphWindow();
            StatDeleteGraphLists();
            StatDeletePlotResultVars();
            return;
        }
        int bars = 0;
        StatBuildPlotData(i + 1, setting, *records[std::size_t(i + 1)], autoView, w, bars, nullptr);
        BcdReal lo{}, hi{};
        if (StatReadListData({w.xFolder, w.xName}, lo, hi) == 0) xRange.Take(lo, hi);
    }
    // The figure always gets a view fitted to its data.
    if (xRange.any) StatAutoViewWindow(xRange.min, xRange.max, records, count + 1);
}

void StatPlotRecordToGraph(const StatPlotRecord& record, StatPlotData& out) {
    out = StatPlotData{};
    if (!record.on || record.type < kStatGraphScatter || record.type > kStatGraphLogisticR) return;
    out.Type = record.type;
    out.Marker = std::uint16_t(record.mark);
    out.Name = record.caption;
    out.Formula = record.formula;
    out.Width = record.halfBarWidth;
    if (record.type == kStatGraphNDist || record.type >= kStatGraphLinearR) return;
    if (record.IsBox()) {
        BcdReal* s = out.Summary.data();
        record.ReadBoxLow(s[0], true);
        record.ReadBoxQ1(s[1]);
        record.ReadBoxMed(s[2]);
        record.ReadBoxQ3(s[3]);
        record.ReadBoxHigh(s[4], true);
        if (record.type != kStatGraphModBox) return;
        // The marked points of each side, with the whisker ends between
        // them: the graph reads the ends next to the points.
        BcdReal v{};
        if (record.lowFlag)
            for (int n = 1; record.ReadLowPoint(n, v, false); ++n) out.X.push_back(v);
        out.XCount = std::int32_t(out.X.size());
        BcdReal lowEnd = s[0], highEnd = s[4];
        if (record.lowFlag) record.ReadX(2, lowEnd);
        if (record.highFlag) record.ReadBoxHigh(highEnd, false);
        out.X.push_back(lowEnd);
        out.X.push_back(highEnd);
        std::vector<BcdReal> high;
        if (record.highFlag)
            for (int n = 1; record.ReadHighPoint(n, v, false); ++n) high.push_back(v);
        out.YCount = std::int32_t(high.size());
        out.X.insert(out.X.end(), high.begin(), high.end());
        return;
    }
    BcdReal x{}, y{};
    for (int n = 1; record.ReadX(n, x); ++n) {
        if (!record.ReadY(n, y)) break;
        out.X.push_back(x);
        out.Y.push_back(y);
    }
}

bool StatLoadGraphRecords(std::array<StatPlotData, 10>& out, bool quiet, int& error,
                          bool programFlag) {
    out = {};
    std::unique_ptr<StatPlotArray> records;
    const bool ready = StatLoadGraphColumns(records, quiet, &error, programFlag);
    if (!ready) return false;
    for (int i = 0; i < kStatPlotRecords; ++i)
        StatPlotRecordToGraph(*(*records)[std::size_t(i)], out[std::size_t(i)]);
    StatFreePlotDataArray(records);
    return true;
}

void StatRegisterGraphServices() {
    GrfStatServices& stats = GrfGlobals().stats;
    stats.loadGraphColumns = StatLoadGraphRecords;
    stats.deletePlotResultVars = StatDeletePlotResultVars;
    stats.readSysFlag = [] { return StatSysReadFlag() ? 1 : 0; };
    stats.writeSysFlag = [](int on) { StatSysWriteFlag(on != 0); };
    stats.setGraphOn = [](int graph, int on) {
        // Graphs 1 to 10 are the records 0 to 9.
        StatGraphSetting setting;
        if (graph < 1 || graph > kStatPlotRecords || setting.Read(graph - 1) != 0) return -1;
        const int was = setting.on;
        setting.on = std::uint8_t(on != 0);
        return setting.Write(graph - 1) == 0 ? was : -1;
    };
    stats.runGraphSettings = [] { return StatRunGraphSettings() == GuiButtonId::kOk; };
}

}  // namespace tl

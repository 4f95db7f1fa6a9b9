// The preparation run of the StatGraphs: the ten settings of "STATSYS"
// become ten plot records, with the lists copied to work lists and checked,
// the histogram interval asked for, and (Stat Window Auto) the view window
// set from the data. The graph library reaches it through its statistics
// services, registered here.
#pragma once

#include <array>
#include <memory>

#include "apps/statistics/stat_plot_data.h"
#include "stats/stat_sys_vars.h"

namespace tl {

struct StatPlotData;

// Prepares the ten records into a new array. Quiet: no error box, the graph
// window is told instead. The run's code goes to *code when given. False
// (and no array) when the run failed or was cancelled.
bool StatLoadGraphColumns(std::unique_ptr<StatPlotArray>& out, bool quiet, int* code,
                          bool programFlag);
// The run itself: 0 or a code; cancel is set on every failure and on a
// cancelled interval dialog.
int StatPrepareGraphData(StatPlotArray& records, bool autoView, int count, bool& cancel,
                         bool showErrors, bool graphFunction, bool programFlag);
// The user's lists of the setting into the work lists named by the work
// setting (or checked in place): 0 or a code.
int StatCopyGraphLists(const StatGraphSetting& setting, StatGraphSetting& work);
// The variant for a caller's own settings: record i + 1 from setting i. The
// work lists stay until the next preparation.
void StatPrepareGraphsFromSettings(const StatGraphSetting* settings, StatPlotArray& records,
                                   bool autoView, int count);

// The value copy the graph window draws from a prepared record.
void StatPlotRecordToGraph(const StatPlotRecord& record, StatPlotData& out);
// The hook of the graph library: the ten StatGraphs as value records.
bool StatLoadGraphRecords(std::array<StatPlotData, 10>& out, bool quiet, int& error,
                          bool programFlag);
// Fills the graph library's statistics services.
void StatRegisterGraphServices();

}  // namespace tl

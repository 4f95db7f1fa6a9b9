// The builders of one StatGraph's plot record from its work lists: points,
// normal probability plot, histogram bars, box figures with outliers, the
// normal density and the regression curves. Each returns 0 or a code.
#pragma once

#include "apps/statistics/stat_plot_data.h"
#include "numbers/bcd_types.h"
#include "stats/stat_sys_vars.h"

namespace tl {

class StatCalcSetup;

// Histograms have at most this many bars.
inline constexpr int kStatMaxHistogramBars = 155;

// Fills the record of StatGraph index from the setting (the user's lists) and
// the work setting (the work lists the preparation copied them to). The bar
// count of a histogram comes back (0 on failure); histogramEnd, when given,
// replaces the data's maximum as the end of the bars.
int StatBuildPlotData(int index, const StatGraphSetting& setting, StatPlotRecord& record,
                      bool autoView, const StatGraphSetting& work, int& barCount,
                      const BcdReal* histogramEnd);

int StatBuildPointLists(const StatGraphSetting& work, StatPlotRecord& record);
int StatNPPlotData(const StatGraphSetting& work, StatPlotRecord& record);
int StatBuildHistogramLists(const StatGraphSetting& work, StatPlotRecord& record, int& barCount,
                            const BcdReal* histogramEnd);
int StatCollectOutliers(const StatGraphSetting& work, StatPlotRecord& record);
// Inserts the value into the ascending list unless it is there already; the
// counter grows by one on an insert.
int StatInsertOutlier(const StatPlotListName& list, const BcdReal& value, std::int32_t& counter);
int StatBuildBoxList(StatPlotRecord& record);
int StatNDistFormulaText(StatCalcSetup& setup, StatPlotRecord& record);

}  // namespace tl

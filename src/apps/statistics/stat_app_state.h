// The Statistics application's process-wide state in one record with one
// reset: the list editor's hooks, the result pages, the distribution graphs'
// services, the calculation wizard's hooks and the spreadsheet link.
#pragma once

#include <string>

#include "apps/statistics/stat_cell_entry.h"
#include "apps/statistics/stat_dist_graph.h"
#include "apps/statistics/stat_result_page.h"
#include "apps/statistics/stat_wizard_window.h"

namespace tl {

class StatSheetLink;

struct StatAppState {
    StatCellEntryHooks cellEntry;
    StatLinearPageState linearPage;
    StatDistGraphServices distGraph = StatDistGraphDefaults();
    StatWizardHooks wizard;
    // The spreadsheet that results are pasted into; null while none is made.
    StatSheetLink* sheetLink = nullptr;
    // The sheet that the result window's Copy to Spreadsheet last named.
    std::string sheetFolder;
    std::string sheetName;
};

StatAppState& StatAppGlobals();

}  // namespace tl

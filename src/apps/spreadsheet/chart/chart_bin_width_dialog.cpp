#include "apps/spreadsheet/chart/chart_bin_width_dialog.h"

#include "gui/gui_window.h"
#include "os/dialogs/kit/gui_row_fields.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

constexpr int kMsgTitle = 1635;        // "Bin Width"
constexpr int kMsgStartPrompt = 1637;  // "Bin Start"
constexpr int kMsgWidthPrompt = 1635;  // "Bin Width"
constexpr int kFieldWidth = 60;
// The field showed its own message.
constexpr std::uint16_t kShownByField = 134;

// The smallest whole number not below v (v finite and not huge).
BcdValue Ceiling(const BcdValue& v) {
    BcdValue whole = BcdValue::BcdValFromInt(v.BcdValToIntSaturated());
    if (whole < v) whole = whole + 1;
    return whole;
}

}  // namespace

BcdValue ChartAdjustBinStart(const BcdValue& start, const BcdValue& width,
                             const BcdValue& minimum) {
    const BcdValue tiny = PlotVal(kPlotTiny);
    if (!(minimum < start - tiny) || !(width > tiny)) return start;
    return start - Ceiling((start - minimum) / width) * width;
}

int ChartCheckBinWidth(const BcdValue& start, const BcdValue& width, const BcdValue& maximum) {
    if (!PlotIsFinite(width) || !(width > PlotVal(kPlotTiny)))
        return ChartBinWidthDialog::kMsgOutOfRange;
    // Compared before any conversion to an integer, which would saturate.
    const BcdValue bins = (maximum - start) / width;
    if (!PlotIsFinite(bins) || bins > BcdValue::BcdValFromInt(kChartMaxBins))
        return ChartBinWidthDialog::kMsgOutOfRange;
    return 0;
}

ChartBinWidthDialog::ChartBinWidthDialog(const BcdValue& start, const BcdValue& width,
                                         const BcdValue& minimum, const BcdValue& maximum)
    : GuiSettingsDialog(0, 0, OsMessageText(kMsgTitle), 0), maximum_(maximum) {
    const BcdValue shown = ChartAdjustBinStart(start, width, minimum);
    start_ = GuiValueField::GuiValueFieldFrom(kFieldWidth, shown.Real(), kStartId);
    width_ = GuiValueField::GuiValueFieldFrom(kFieldWidth, width.Real(), kWidthId);
    Rows()->AddRowById(kMsgStartPrompt, start_, 0);
    Rows()->AddRowById(kMsgWidthPrompt, width_, 0);
    Rows()->AttachWithButtonsFocus();
    validator_.SetOwner(Rows());
    Rows()->Validator().SetChained(&validator_);
}

BcdValue ChartBinWidthDialog::Start() const {
    return BcdValue(start_->Value());
}

BcdValue ChartBinWidthDialog::Width() const {
    return BcdValue(width_->Value());
}

std::uint16_t ChartBinWidthDialog::BinValidator::ValidateRows() {
    if (const std::uint16_t code = GuiRowValidator::ValidateRows()) return code;
    const int message = ChartCheckBinWidth(dialog_->Start(), dialog_->Width(), dialog_->maximum_);
    if (message == 0) return 0;
    OsMessageBox(OsMessageText(kOsErrorTitleMessageId), OsMessageText(message), false);
    return kShownByField;
}

bool ChartAskBinWidth(BcdValue& start, BcdValue& width, const BcdValue& minimum,
                      const BcdValue& maximum) {
    auto* dialog = new ChartBinWidthDialog(start, width, minimum, maximum);
    const bool ok = dialog->Execute(true, false) == GuiButtonId::kOk;
    if (ok) {
        start = dialog->Start();
        width = dialog->Width();
    }
    delete dialog;
    return ok;
}

}  // namespace tl

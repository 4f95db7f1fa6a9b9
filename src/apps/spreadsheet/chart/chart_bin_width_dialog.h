// The Bin Width dialog of a histogram: where the first bin starts and how
// wide every bin is, in the sheet's units.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "os/dialogs/kit/gui_settings_dialog.h"

namespace tl {

class GuiValueField;

// The most bins a width may make over the data: one a row of the sheet.
inline constexpr int kChartMaxBins = 999;

// The start moved down by whole widths until the first bin holds the
// smallest value; as it was when it does already or the width is tiny.
BcdValue ChartAdjustBinStart(const BcdValue& start, const BcdValue& width, const BcdValue& minimum);
// 0 when the width makes bins of the data from the start, else the message
// that refuses it: a width not above 1E-10, or more than kChartMaxBins bins
// up to the largest value.
int ChartCheckBinWidth(const BcdValue& start, const BcdValue& width, const BcdValue& maximum);

class ChartBinWidthDialog : public GuiSettingsDialog {
public:
    static constexpr std::uint16_t kStartId = 1;
    static constexpr std::uint16_t kWidthId = 2;
    // "Value(s) out of range": the dialog's own refusal.
    static constexpr int kMsgOutOfRange = 1502;

    ChartBinWidthDialog(const BcdValue& start, const BcdValue& width, const BcdValue& minimum,
                        const BcdValue& maximum);

    BcdValue Start() const;
    BcdValue Width() const;
    GuiValueField* StartField() const { return start_; }
    GuiValueField* WidthField() const { return width_; }

private:
    class BinValidator : public GuiRowValidator {
    public:
        explicit BinValidator(ChartBinWidthDialog* dialog) : dialog_(dialog) {}
        std::uint16_t ValidateRows() override;

    private:
        ChartBinWidthDialog* dialog_;
    };

    BinValidator validator_{this};
    BcdValue maximum_;
    GuiValueField* start_ = nullptr;
    GuiValueField* width_ = nullptr;
};

// Runs the dialog; true with the values entered after OK. Cancel changes
// nothing.
bool ChartAskBinWidth(BcdValue& start, BcdValue& width, const BcdValue& minimum,
                      const BcdValue& maximum);

}  // namespace tl

// GeoPartnerWindows: the Geometry windows the sheet opens in the other half,
// sharing its document: Edit Animations, and the table of the current
// measurement along a run of the animations.
#pragma once

namespace tl {

class GeoValueTable;
class GeoWindow;

class GeoPartnerWindows {
public:
    explicit GeoPartnerWindows(GeoWindow& window) : window_(window) {}
    GeoPartnerWindows(const GeoPartnerWindows&) = delete;
    GeoPartnerWindows& operator=(const GeoPartnerWindows&) = delete;

    // Edit Animations: its window in the other half, sharing the document.
    void EditAnimations();
    // Edit Animations or the table in the other half belongs to the sheet
    // that goes: it closes, and the application redraws its single window
    // without the halves' frame and gap.
    void CloseForOtherSheet();
    // The current measurement along a run of the animations, in the table
    // window of the other half (reused when it is there).
    void ShowValueTable();
    // One run from the start through every step, measuring at each; two
    // columns "x" and "y" for a pair of values, else one named after the
    // measurement. The run is settled afterwards.
    void FillTableColumns(GeoValueTable& table);

private:
    GeoWindow& window_;
};

}  // namespace tl

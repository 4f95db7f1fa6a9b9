// GeoMeasureBar: the measurement bar of the Geometry window's tool bar. The
// selection's measurement, its code selector, the value box that shows and
// takes its value, the lock box that holds or frees it and the table button;
// measurement figures made from the measurement; the expression typed in the
// value box.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_measurement.h"
#include "base/mb_string.h"

namespace tl {

struct BcdPoint;
class GeoFigure;
class GeoWindow;
class GuiBitmapButton;
class GuiCheckBox;
class GuiEditLine;
class GuiIconButton;
class GuiObject;

class GeoMeasureBar {
public:
    explicit GeoMeasureBar(GeoWindow& window) : window_(window) {}
    GeoMeasureBar(const GeoMeasureBar&) = delete;
    GeoMeasureBar& operator=(const GeoMeasureBar&) = delete;

    GeoMeasurement* CurrentMeasurement() const { return measurement_.Get(); }
    // The sheet goes: its measurement with it.
    void ReleaseMeasurement() { measurement_.Release(); }
    // The measurement's code selector on the tool bar, or null.
    GuiIconButton* CodeSelector() const { return selector_; }
    GuiEditLine* ValueBox() const { return valueBox_; }
    GuiCheckBox* LockBox() const { return lockBox_; }
    GuiBitmapButton* TableButton() const { return tableButton_; }

    // The tool bar part that holds the measurement or the animation bar.
    GuiObject* BarHolder() const;
    // The value and lock boxes in the new bars, greyed out until the
    // selection has a value.
    void MakeWidgets(GuiObject* holder);
    // The bars go: widgets held out of them are deleted here, the others
    // with the bars, and every pointer is dropped.
    void ForgetWidgets();
    // The animation bar takes the bar's place, and gives it back.
    void LeaveHolder(GuiObject* holder);
    void ReturnToHolder(GuiObject* holder);
    // The value box and the table button by whether the sheet has
    // animations; the lock box stays.
    void LayOutToolBarRight();
    // The page with the bar came up: it shows the selection now, and a name
    // or an expression can be typed at once.
    void ToolBarPageShown();

    // The selection measured again and the bar shown for it.
    void RefreshSelection();
    void UpdateMeasureBar(bool apply);
    // The text typed for the current measurement; with begin, as an
    // operation of its own.
    void ApplyValueText(const MbString& text, bool begin);
    // The status line shows what the measurement measures: its caption,
    // empty without a measurement.
    MbString SelectionText() const;
    void ShowSelectionText();
    // A code chosen in the selector: the current one again makes a
    // measurement figure of it, another switches the measurement to it.
    void CodeChosen(std::uint16_t code);
    // The value box's entry, and the lock box turned.
    void ValueEntered();
    void LockBoxChanged(bool on);

    // A Measurement menu item, or Attached Angle.
    void MeasurementCommand(std::uint16_t command);
    // A measurement figure of the code from the current measurement at the
    // position (attach mode 0); null when none could be made.
    GeoFigure* MakeMeasureFigure(std::uint16_t code, const BcdPoint& at);

    // A new expression in the first free row, selected, its text in the
    // value box.
    void ExpressionCommand();
    // A text typed in the value box for an expression figure's text: kept,
    // or refused with its fault in the error box. False for any other entry.
    bool ApplyExpressionText(const MbString& text, bool begin);

private:
    // The measurement's selector in place of the old one, and the
    // Measurement items it offers enabled.
    void PlaceCodeSelector();
    void EnableMeasurementItems();
    // Codes whose value is typed get the value box's focus.
    void FocusValueBoxFor(GeoMeasurement& m);
    // The measurement recomputes itself for the window (a definition
    // dialog, for one); an error text it answers shows under "ERROR!".
    void RecomputeMeasurement();
    // A figure just made becomes the selection, measured and shown.
    void SelectMadeFigure(GeoFigure* made);

    GeoWindow& window_;
    PlotObjectRef measurement_;
    GuiIconButton* selector_ = nullptr;
    GuiEditLine* valueBox_ = nullptr;
    GuiCheckBox* lockBox_ = nullptr;
    GuiBitmapButton* tableButton_ = nullptr;
    // Set while the bar itself writes the value and lock boxes, so their
    // signals are not taken as the user's.
    bool barUpdateGuard_ = false;
    // Set while the axes button is off the bar, giving way to the selector;
    // the bar then owns it.
    bool axesParked_ = false;
};

}  // namespace tl

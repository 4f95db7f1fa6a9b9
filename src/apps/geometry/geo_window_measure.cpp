// The measurement bar of the Geometry window: the value of the selection's
// measurement in the value box, a typed value applied to the figures, and
// the lock box that holds or frees it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "apps/geometry/figures/geo_selection_measurer.h"
#include "apps/geometry/geo_figure_store.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_screen.h"
#include "gui/gui_toggle_button.h"

namespace tl {

namespace {

constexpr std::uint16_t kLockBoxStyle = 64;

// The property the bar shows: the one the class remembers when the
// measurement offers it, else its first.
GeoProp ShownProperty(GeoMeasurement& m) {
    const std::vector<GeoProp> entries = m.PropertyEntries();
    const GeoProp remembered = m.RememberedProperty();
    if (entries.empty() || std::find(entries.begin(), entries.end(), remembered) != entries.end())
        return remembered;
    return entries.front();
}

// The box's mark without its signals 9 and 10, which would apply the value
// once more.
void ShowLock(GuiCheckBox& box, bool enabled, bool on) {
    std::uint16_t style = kLockBoxStyle;
    if (enabled) style |= GuiButtonStyle::kEnabled;
    if (on) style |= GuiButtonStyle::kPressed;
    box.SetStyle(style);
}

}  // namespace

void GeoWindow::RefreshSelection() {
    measurement_.Release();
    GeoSelectionMeasurer measurer(&Doc().Store().List1(), kGeoPickAll);
    if (GeoMeasurement* made = measurer.GeoMakeMeasurementForSelection()) {
        measurement_.Attach(made);
        const GeoProp shown = ShownProperty(*made);
        if (shown != GeoProp::None) made->SetProperty(shown);
    }
    UpdateMeasureBar(false);
}

void GeoWindow::UpdateMeasureBar(bool apply) {
    (void)apply;  // values are computed when asked, so nothing is kept to recompute
    if (valueBox_ == nullptr || lockBox_ == nullptr || barUpdateGuard_) return;
    barUpdateGuard_ = true;
    GeoMeasurement* m = measurement_.Get();
    // Only a measurement with a property has a value to show or type.
    const bool live = m != nullptr && m->Property() != GeoProp::None;
    MbString text;
    if (live) m->CurrentText(text);
    valueBox_->SetStyle(live ? GuiEditLine::kEditable : 0);
    if (live)
        valueBox_->AddStatus(GuiStatus::kCanFocus);
    else
        valueBox_->RemoveStatus(GuiStatus::kCanFocus);
    // The box was made pointing at a literal; the value texts are ours and
    // short-lived, so it keeps copies from now on.
    if (!valueBox_->OwnsCopy()) {
        valueBox_->SetText(" ");
        valueBox_->MakeOwnCopy();
    }
    valueBox_->SetText(text.Text() != nullptr ? text.Text() : "");
    ShowLock(*lockBox_, live, live && m->IsFixed(Doc().Store()));
    if (valueBox_->IsShown()) valueBox_->Draw();
    if (lockBox_->IsShown()) lockBox_->Draw();
    barUpdateGuard_ = false;
}

void GeoWindow::ApplyValueText(const MbString& text, bool begin) {
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr) {
        UpdateMeasureBar(false);
        return;
    }
    if (ApplyExpressionText(text, begin)) return;
    GeoDocument& doc = Doc();
    if (begin) doc.BeginOperation();
    if (m->Apply(doc.Store(), text)) Redraw();
    // A refused text leaves the figures as they were; the box shows their
    // value again.
    UpdateMeasureBar(false);
    TakeInputHandler();
}

void GeoWindow::ValueEntered() {
    ClearPrompt();
    if (valueBox_ == nullptr) return;
    const MbString text(valueBox_->Text() != nullptr ? valueBox_->Text() : "");
    GeoMeasurement* m = measurement_.Get();
    if (m != nullptr && m->IsFixed(Doc().Store())) {
        // The old lock goes in the same operation as the new value.
        Doc().BeginOperation();
        m->Unfix(Doc().Store());
        if (lockBox_ != nullptr) ShowLock(*lockBox_, true, true);
        ApplyValueText(text, false);
        return;
    }
    if (lockBox_ != nullptr) ShowLock(*lockBox_, true, true);
    ApplyValueText(text, true);
}

void GeoWindow::LockBoxChanged(bool on) {
    if (on) {
        ApplyValueText(MbString(valueBox_ != nullptr && valueBox_->Text() != nullptr ? valueBox_->Text() : ""), true);
        return;
    }
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr) {
        UpdateMeasureBar(false);
        return;
    }
    Doc().BeginOperation();
    m->Unfix(Doc().Store());
    Doc().Store().Rebuild();
    Redraw();
    UpdateMeasureBar(false);
    TakeInputHandler();
}

}  // namespace tl

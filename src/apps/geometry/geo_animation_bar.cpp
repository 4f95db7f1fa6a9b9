// The animation bar: in place of the measurement bar, a button of the
// animation commands, a slider over the run's steps and a close button.
#include "apps/geometry/geo_animation_bar.h"
#include "apps/geometry/geo_command_table.h"
#include "apps/geometry/geo_measure_bar.h"
#include "apps/geometry/geo_tool_pictures.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_slider.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_widget_paint.h"
#include "os/os_tool_panel.h"

namespace tl {

namespace {

GuiRect InHolder(int left, int top, int right, int bottom, const GuiRect& origin) {
    return GuiRect(static_cast<std::int16_t>(left + origin.left), static_cast<std::int16_t>(top + origin.top),
                   static_cast<std::int16_t>(right + origin.left), static_cast<std::int16_t>(bottom + origin.top));
}

void Take(GuiObject* holder, GuiObject* widget) {
    if (widget != nullptr && widget->Parent() == holder) holder->Remove(widget, false);
}

}  // namespace

void GeoAnimationBar::DeleteAnimationBarWidgets() {
    GuiObject* holder = window_.Measure().BarHolder();
    for (GuiObject* widget : {static_cast<GuiObject*>(commands_), static_cast<GuiObject*>(close_),
                              static_cast<GuiObject*>(slider_)}) {
        if (widget == nullptr) continue;
        if (holder != nullptr) Take(holder, widget);
        delete widget;
    }
    commands_ = nullptr;
    close_ = nullptr;
    slider_ = nullptr;
}

void GeoAnimationBar::ForgetWidgets() {
    for (GuiObject* widget :
         {static_cast<GuiObject*>(commands_), static_cast<GuiObject*>(close_), static_cast<GuiObject*>(slider_)})
        if (widget != nullptr && widget->Parent() == nullptr) delete widget;
    commands_ = nullptr;
    close_ = nullptr;
    slider_ = nullptr;
}

void GeoAnimationBar::BarsRebuilt() {
    if (!shown_) return;
    shown_ = false;
    ShowAnimationBar();
}

void GeoAnimationBar::ToggleAnimationBar() {
    if (shown_)
        HideAnimationBar();
    else
        ShowAnimationBar();
}

void GeoAnimationBar::ShowAnimationBar() {
    GeoMeasureBar& measure = window_.Measure();
    GuiObject* holder = measure.BarHolder();
    if (holder == nullptr || measure.ValueBox() == nullptr || measure.LockBox() == nullptr) return;
    shown_ = true;
    measure.LeaveHolder(holder);
    // Every showing makes the bar anew.
    DeleteAnimationBarWidgets();
    const GuiRect origin = holder->Client();
    GeoAnimation& animation = window_.Doc().Animation();
    commands_ = GuiIconButton::GuiIconButtonSized(origin.left, origin.top, GeoToolChoices(GeoToolGroup::kAnimation), 4, true,
                                                           GuiButtonStyle::kEnabled, 19, 14);
    close_ = new GuiBitmapButton(InHolder(127, 0, 147, 14, origin), GeoToolPicture(GeoCmd::kAnimationUi),
                                          GeoCmd::kAnimationUi, 0x8000, GuiType::kToolBarButton, true);
    const GuiRect commands = commands_->Frame();
    const GuiRect close = close_->Frame();
    slider_ = new GuiSlider(GuiRect(static_cast<std::int16_t>(commands.right + 1), static_cast<std::int16_t>(origin.top + 5),
                                    static_cast<std::int16_t>(close.left - 1), static_cast<std::int16_t>(origin.top + 15)),
                            GeoCmd::kAnimationSlider, 0, animation.Steps() - 1, animation.Step(), 1);
    holder->Add(commands_, false);
    holder->Add(slider_, false);
    holder->Add(close_, false);
    // The bar asked for is the bar shown, on whichever page holds it.
    OsAppToolPanel* panel = window_.IconPanel();
    if (panel != nullptr && holder == panel->Page2() && panel->CurrentPage() != 1) panel->SelectSecond();
    GuiRepaint(panel != nullptr ? static_cast<GuiObject*>(panel) : holder);
}

void GeoAnimationBar::HideAnimationBar() {
    if (!shown_) return;
    GuiObject* holder = window_.Measure().BarHolder();
    if (holder == nullptr) return;
    // The widgets are kept for the next showing, which replaces them.
    Take(holder, commands_);
    Take(holder, slider_);
    Take(holder, close_);
    GeoMeasureBar& measure = window_.Measure();
    measure.ReturnToHolder(holder);
    shown_ = false;
    measure.LayOutToolBarRight();
    measure.RefreshSelection();
    GuiRepaint(holder);
}

void GeoAnimationBar::UpdateSlider() {
    if (!shown_ || slider_ == nullptr) return;
    GeoAnimation& animation = window_.Doc().Animation();
    slider_->SetRange(0, animation.Steps(), false);
    animation.ClampStep();
    const std::int32_t step = animation.Step();
    slider_->SetValue(animation.Direction() < 0 ? animation.Steps() - step : step, false);
    GuiRepaint(slider_);
}

void GeoAnimationBar::SliderMoved() {
    if (slider_ == nullptr) return;
    window_.ClearPrompt();
    GeoAnimation& animation = window_.Doc().Animation();
    const std::int32_t value = slider_->Value();
    animation.ShowStep(animation.Direction() < 0 ? slider_->Maximum() - value : value);
    window_.Doc().Store().Rebuild();
    window_.Files().NoteSheetChanged();
    window_.NotifyDocument();
    window_.Redraw();
}

}  // namespace tl

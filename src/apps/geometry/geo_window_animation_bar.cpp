// The animation bar: in place of the measurement bar, a button of the
// animation commands, a slider over the run's steps and a close button.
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

const GuiIconChoice* AnimationCommands() {
    static const GuiIconChoice table[] = {
        {GeoToolPicture(2009), 2009}, {GeoToolPicture(2013), 2013}, {GeoToolPicture(2124), 2124},
        {GeoToolPicture(2010), 2010}, {GeoToolPicture(2011), 2011}, {GeoToolPicture(2012), 2012},
        {GeoToolPicture(2014), 2014}, {nullptr, 0},
    };
    return table;
}

void Take(GuiObject* holder, GuiObject* widget) {
    if (widget != nullptr && widget->Parent() == holder) holder->Remove(widget, false);
}

}  // namespace

GuiObject* GeoWindow::BarHolder() const {
    OsAppToolPanel* panel = IconPanel();
    if (panel == nullptr) return nullptr;
    OsToolPage* page = panel->Page2();
    return page != nullptr ? static_cast<GuiObject*>(page) : static_cast<GuiObject*>(panel);
}

void GeoWindow::DeleteAnimationBarWidgets() {
    GuiObject* holder = BarHolder();
    for (GuiObject* widget : {static_cast<GuiObject*>(animationCommands_), static_cast<GuiObject*>(animationClose_),
                              static_cast<GuiObject*>(slider_)}) {
        if (widget == nullptr) continue;
        if (holder != nullptr) Take(holder, widget);
        delete widget;
    }
    animationCommands_ = nullptr;
    animationClose_ = nullptr;
    slider_ = nullptr;
}

void GeoWindow::ForgetBarWidgets() {
    for (GuiObject* widget : {static_cast<GuiObject*>(valueBox_), static_cast<GuiObject*>(lockBox_),
                              static_cast<GuiObject*>(tableButton_), static_cast<GuiObject*>(animationCommands_),
                              static_cast<GuiObject*>(animationClose_), static_cast<GuiObject*>(slider_),
                              static_cast<GuiObject*>(axesButton_), static_cast<GuiObject*>(selector_)})
        if (widget != nullptr && widget->Parent() == nullptr) delete widget;
    axesParked_ = false;
    selector_ = nullptr;
    for (auto*& b : toolButtons_) b = nullptr;
    valueBox_ = nullptr;
    lockBox_ = nullptr;
    tableButton_ = nullptr;
    axesButton_ = nullptr;
    animationCommands_ = nullptr;
    animationClose_ = nullptr;
    slider_ = nullptr;
}

void GeoWindow::ToggleAnimationBar() {
    if (animationBarShown_)
        HideAnimationBar();
    else
        ShowAnimationBar();
}

void GeoWindow::ShowAnimationBar() {
    GuiObject* holder = BarHolder();
    if (holder == nullptr || valueBox_ == nullptr || lockBox_ == nullptr) return;
    if (!valueBox_->OwnsCopy()) {
        valueBox_->SetText(" ");
        valueBox_->MakeOwnCopy();
    }
    valueBox_->SetText("");
    animationBarShown_ = true;
    // The code selector goes while the animation bar is shown.
    PlaceCodeSelector();
    Take(holder, valueBox_);
    Take(holder, lockBox_);
    if (tableButton_ != nullptr) {
        Take(holder, tableButton_);
        delete tableButton_;
        tableButton_ = nullptr;
    }
    // Every showing makes the bar anew.
    DeleteAnimationBarWidgets();
    const GuiRect origin = holder->Client();
    GeoAnimation& animation = Doc().Animation();
    animationCommands_ = GuiIconButton::GuiIconButtonSized(origin.left, origin.top, AnimationCommands(), 4, true,
                                                           GuiButtonStyle::kEnabled, 19, 14);
    animationClose_ = new GuiBitmapButton(InHolder(127, 0, 147, 14, origin), GeoToolPicture(GeoCmd::kAnimationUi),
                                          GeoCmd::kAnimationUi, 0x8000, GuiType::kToolBarButton, true);
    const GuiRect commands = animationCommands_->Frame();
    const GuiRect close = animationClose_->Frame();
    slider_ = new GuiSlider(GuiRect(static_cast<std::int16_t>(commands.right + 1), static_cast<std::int16_t>(origin.top + 5),
                                    static_cast<std::int16_t>(close.left - 1), static_cast<std::int16_t>(origin.top + 15)),
                            GeoCmd::kAnimationSlider, 0, animation.Steps() - 1, animation.Step(), 1);
    holder->Add(animationCommands_, false);
    holder->Add(slider_, false);
    holder->Add(animationClose_, false);
    // The bar asked for is the bar shown, on whichever page holds it.
    OsAppToolPanel* panel = IconPanel();
    if (panel != nullptr && holder == panel->Page2() && panel->CurrentPage() != 1) panel->SelectSecond();
    GuiRepaint(panel != nullptr ? static_cast<GuiObject*>(panel) : holder);
}

void GeoWindow::HideAnimationBar() {
    if (!animationBarShown_) return;
    GuiObject* holder = BarHolder();
    if (holder == nullptr) return;
    // The widgets are kept for the next showing, which replaces them.
    Take(holder, animationCommands_);
    Take(holder, slider_);
    Take(holder, animationClose_);
    holder->Add(valueBox_, false);
    holder->Add(lockBox_, false);
    animationBarShown_ = false;
    LayOutToolBarRight();
    RefreshSelection();
    GuiRepaint(holder);
}

void GeoWindow::UpdateSlider() {
    if (!animationBarShown_ || slider_ == nullptr) return;
    GeoAnimation& animation = Doc().Animation();
    slider_->SetRange(0, animation.Steps(), false);
    animation.ClampStep();
    const std::int32_t step = animation.Step();
    slider_->SetValue(animation.Direction() < 0 ? animation.Steps() - step : step, false);
    GuiRepaint(slider_);
}

void GeoWindow::SliderMoved() {
    if (slider_ == nullptr) return;
    ClearPrompt();
    GeoAnimation& animation = Doc().Animation();
    const std::int32_t value = slider_->Value();
    animation.ShowStep(animation.Direction() < 0 ? slider_->Maximum() - value : value);
    Doc().Store().Rebuild();
    NoteSheetChanged();
    NotifyDocument();
    Redraw();
}

}  // namespace tl

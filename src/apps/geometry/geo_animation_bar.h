// GeoAnimationBar: in place of the Geometry window's measurement bar, a
// button of the animation commands, a slider over the run's steps and a
// close button.
#pragma once

namespace tl {

class GeoWindow;
class GuiBitmapButton;
class GuiIconButton;
class GuiSlider;

class GeoAnimationBar {
public:
    explicit GeoAnimationBar(GeoWindow& window) : window_(window) {}
    GeoAnimationBar(const GeoAnimationBar&) = delete;
    GeoAnimationBar& operator=(const GeoAnimationBar&) = delete;

    bool AnimationBarShown() const { return shown_; }
    GuiSlider* Slider() const { return slider_; }
    GuiIconButton* AnimationCommandsButton() const { return commands_; }
    GuiBitmapButton* AnimationCloseButton() const { return close_; }

    // Animation UI: the bar in place of the measurement bar, or back.
    void ToggleAnimationBar();
    void ShowAnimationBar();
    void HideAnimationBar();
    // A bar shown before the bars were made again is shown in the new ones.
    void BarsRebuilt();
    // The slider follows the animation's step (mirrored while it runs
    // backwards).
    void UpdateSlider();
    // The slider was moved: the sheet shows its step.
    void SliderMoved();
    // The bars go: widgets held out of them are deleted here, the others
    // with the bars.
    void ForgetWidgets();

private:
    void DeleteAnimationBarWidgets();

    GeoWindow& window_;
    bool shown_ = false;
    // Out of the tool bar (and owned here) while the bar is hidden.
    GuiIconButton* commands_ = nullptr;
    GuiBitmapButton* close_ = nullptr;
    GuiSlider* slider_ = nullptr;
};

}  // namespace tl

// GraphStatusBar: the bottom bar of the graph-family windows. It shows the
// angle unit and the calculation mode (or, for the statistics graph window,
// the "Auto" state); tapping the angle or the mode field switches it. In hint
// mode one wide field shows a hint or the pen's coordinates instead.
#pragma once

#include <cstdint>

#include "os/dialogs/setup/os_setup_bars.h"

namespace tl {

class GraphController;

class GraphStatusBar : public OsSetupBar {
public:
    static constexpr std::uint16_t kAngleField = 2;
    static constexpr std::uint16_t kModeField = 3;
    static constexpr std::uint16_t kAutoField = 4;
    static constexpr std::uint16_t kHintField = 5;
    static constexpr int kHintMode = 2580;

    explicit GraphStatusBar(bool graphMode = false);

    std::uint16_t Message(GuiMessage& message) override;
    // In hint mode the normal fields come back; the settings are shown.
    void Refresh() override;
    // Writes the settings into the fields and redraws the bar.
    void UpdateSettings();
    void EnterHintMode();
    // In hint mode with the flag set: the ShadeType hint.
    void ShowShadeHint(bool flag);
    // In hint mode: "(x,y)" of the pen point, clamped into the plot area of
    // the controller's view.
    void ShowCoordinates(std::uint32_t pen, const GraphController& controller);

    int Mode() const { return mode_; }
    bool GraphMode() const { return graphMode_; }
    // The text of a field ("" when the bar has no such field).
    const char* FieldText(std::uint16_t id) const;

private:
    void AddNormalFields();
    void RemoveFields();
    void SetHint(const char* text);

    bool graphMode_;
    int mode_ = 0;
};

}  // namespace tl

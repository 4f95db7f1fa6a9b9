// The View Window dialog of the DiffEq graph window: the plot ranges and the
// field display on one tab, the solution direction, the independent variable
// and the variables on the axes on the other. It edits a DeqViewSettings and
// applies it to the document only when OK is chosen.
#pragma once

#include <cstdint>

#include "apps/diffeq/deq_view_settings.h"
#include "os/dialogs/kit/gui_settings_dialog.h"
#include "os/os_window_command.h"

namespace tl {

class DeqDocument;
class GuiTabPanel;
class GuiValueField;
class GuiListBox;

namespace DeqViewId {
constexpr std::uint16_t kXLow = 1, kXHigh = 2, kYLow = 3, kYHigh = 4;
constexpr std::uint16_t kField = 5, kSteps = 6;
constexpr std::uint16_t kDirection = 7, kIndependent = 8;
constexpr std::uint16_t kStart = 9, kTLow = 10, kTHigh = 11;
constexpr std::uint16_t kXAxis = 12, kYAxis = 13;
// The posted request to rebuild the pages after a picker changed.
constexpr std::uint16_t kRebuild = 1990;
}  // namespace DeqViewId

// The OS notice posted after OK, on which the graph window redraws.
inline constexpr std::uint16_t kDeqViewWindowNotice = OsSettingsCommand::kViewWindow;

class DeqViewWindowDialog : public GuiSettingsDialog {
public:
    static constexpr int kTabWindow = 0;
    static constexpr int kTabSolutions = 1;

    DeqViewWindowDialog(DeqDocument& document, int tab);

    std::uint16_t Message(GuiMessage& message) override;
    // The keys go to the first control of the current tab: "xmin" on
    // Window; on Solutions the start field when shown, else the direction.
    void FocusDefault() override;
    GuiObject* FirstControl() const;

    // The controls into the record (the tab too).
    void Collect();
    // Both pages again from the record, on the remembered tab.
    void Rebuild();
    // The document's default view in the controls.
    void Defaults();
    // Every row of both pages, then the window checks; 0 when all pass.
    std::uint16_t CheckAll() { return checker_.ValidateRows(); }

    const DeqViewSettings& Settings() const { return settings_; }
    DeqViewSettings& Settings() { return settings_; }
    GuiTabPanel* Panel() const { return panel_; }
    int Tab() const { return tab_; }
    // The control of the id on either page, or null.
    GuiObject* Control(std::uint16_t id) const;

private:
    class Checker : public GuiRowValidator {
    public:
        explicit Checker(DeqViewWindowDialog* dialog) : dialog_(dialog) {}
        std::uint16_t ValidateRows() override;

    private:
        DeqViewWindowDialog* dialog_;
    };

    GuiObject* BuildWindowPage();
    GuiObject* BuildSolutionsPage();
    GuiObject* AxisPicker(std::uint16_t id, int choice);
    GuiObject* IndependentPicker();

    DeqDocument& document_;
    DeqViewSettings settings_;
    GuiTabPanel* panel_ = nullptr;  // a child of the rows
    int tab_;
    bool focusing_ = false;
    Checker checker_;
};

// Runs the dialog on the document opening on the tab; the tab shown last is
// written back. On OK the record is applied and the notice posted. True for OK.
bool RunViewWindowDialog(DeqDocument& document, int& tab);

}  // namespace tl

// DeqGraphWindow: the DiffEq graph application's window (type 239). Its plot
// view fills it and draws the primary sheet's document; its menus and tool
// bar choose the stylus tools, zoom, open the View Window dialog, switch the
// field display, open the editor's tabs and clear the conditions. The sheet
// is saved once when the window closes.
#pragma once

#include <cstdint>

#include "os/os_app_view.h"
#include "os/os_window_command.h"

namespace tl {

class DeqDocument;
class DeqEquationSheet;
class DeqPlotView;
class GuiBitmapButton;
class GuiIconButton;

namespace DeqCommand {
constexpr std::uint16_t kReopenTabAtRow = 207;
constexpr std::uint16_t kGraphsTab = 208;
constexpr std::uint16_t kIcTab = 209;
constexpr std::uint16_t kCurrentTab = 210;
constexpr std::uint16_t kDiffEqTab = 211;
constexpr std::uint16_t kZoomIn = 900;
constexpr std::uint16_t kZoomOut = 901;
constexpr std::uint16_t kZoomBox = 902;
constexpr std::uint16_t kAxes = 918;
constexpr std::uint16_t kClearAll = 1031;
constexpr std::uint16_t kViewWindow = OsSettingsCommand::kViewWindow;
constexpr std::uint16_t kArrows = 2601;
constexpr std::uint16_t kUnitVectors = 2602;
constexpr std::uint16_t kPrevious = 2606;
constexpr std::uint16_t kOriginal = 2607;
constexpr std::uint16_t kSquare = 2608;
constexpr std::uint16_t kQuickInitialize = 2609;
constexpr std::uint16_t kModify = 3007;
constexpr std::uint16_t kReDraw = 3097;
}  // namespace DeqCommand

class DeqGraphWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 239;

    // The sheet (or a new one loaded from "VFSave") is shown; with consume
    // the data lives in "VFSave" of "system".
    DeqGraphWindow(OsApplication* app, const GuiRect& rect, DeqEquationSheet* sheet, bool consume);
    // A notebook strip's window over the variable (folder, name).
    DeqGraphWindow(OsApplication* app, const GuiRect& rect, const char* folder, const char* name,
                   bool consume);
    ~DeqGraphWindow() override;

    std::uint16_t Message(GuiMessage& message) override;
    const GuiMenuEntry* MenuDescription() override;
    void BarsBuilt() override;
    void ReleaseBars() override;
    void SetDocument(StoredCollection* document) override;

    DeqEquationSheet* Sheet() const;
    DeqPlotView* View() const { return view_; }
    DeqDocument* Document() const;

    void AttachDocument(DeqDocument* document);
    void Redraw();
    void Reattach();
    void DeletePickedConditions();
    void RefreshToolbar();
    // Opens the editor on the tab unless an opening runs already.
    void OpenTabOnce(int tab, bool activate, int row);
    // The editor's current tab, when the editor is the other window.
    void OpenTabBeside();
    // Saves the sheet unless saved on closing already; the stream's code.
    std::int32_t SaveSheet();
    // A new, empty sheet on the same data variable becomes the document.
    void RenewSheet();
    // After the setup was reset: the data starts afresh, and the editor
    // beside the graph shows it on the DiffEq tab.
    void RenewAfterSetupReset();
    // A command of the menus or tool bar: true when carried out.
    bool RunCommand(int command, bool checked);

    bool Saved() const { return saved_ != 0; }
    bool Opening() const { return opening_ != 0; }
    int ViewTab() const { return viewTab_; }

private:
    void Build(DeqEquationSheet* sheet, bool consume, const char* folder, const char* name,
               bool load);
    void ClearAll();

    DeqPlotView* view_ = nullptr;  // a child
    // The tool bar's controls while the bars are built.
    GuiIconButton* viewTools_ = nullptr;
    GuiIconButton* pointTools_ = nullptr;
    GuiBitmapButton* modifyButton_ = nullptr;
    std::int32_t viewTab_ = 0;
    std::uint8_t saved_ = 0;
    std::uint8_t opening_ = 0;
};

// Saves the sheet of the application's graph window, else of its editor.
void DeqSaveDiffEqSheets(OsApplication* app);

}  // namespace tl

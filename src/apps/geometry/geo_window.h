// GeoWindow: the Geometry application's window. A graph view shows the
// sheet's figures; the tool bar offers the stylus tools, the axes and the
// measurement bar; the menus File, Edit, View and Draw route every command to
// the document, a new stylus tool or the view. The window wires the
// collaborators it owns, each of which keeps its own state: the tool manager
// and the services the tools ask for, the measurement bar, the animation bar
// and its runner, the value widgets, the sheet's files, the clipboard, and
// the commands of the Properties, Construct and Text menus.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/geometry/figures/geo_measurement.h"
#include "apps/geometry/geo_animation_bar.h"
#include "apps/geometry/geo_animation_runner.h"
#include "apps/geometry/geo_clipboard.h"
#include "apps/geometry/geo_commands.h"
#include "apps/geometry/geo_construct_commands.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_measure_bar.h"
#include "apps/geometry/geo_partner_windows.h"
#include "apps/geometry/geo_property_commands.h"
#include "apps/geometry/geo_sheet_files.h"
#include "apps/geometry/geo_text_commands.h"
#include "apps/geometry/geo_tool_manager.h"
#include "apps/geometry/geo_tool_services.h"
#include "apps/geometry/geo_value_widgets.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_tool.h"
#include "gui/os_client_hook.h"
#include "os/os_app_view.h"
#include "os/os_window_command.h"
#include "plot/geo_matrix3.h"

namespace tl {

class GraphView;

class GeoWindow;

// What the application's Undo/Redo reaches while the window holds its input
// handler: the sheet's last operation, exchanged with the state before it.
class GeoUndoHook : public OsClientHook {
public:
    explicit GeoUndoHook(GeoWindow* window) : window_(window) {}
    void Run() override;

private:
    GeoWindow* window_;
};

class GeoWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 206;

    // A null document makes a new one. Without the sheet flag the window
    // neither loads nor saves the sheet variable.
    GeoWindow(const GuiRect& rect, OsApplication* app, GeoDocument* document, bool useSheet);
    ~GeoWindow() override;

    std::uint16_t Message(GuiMessage& message) override;
    const GuiMenuEntry* MenuDescription() override;
    void BarsBuilt() override;
    void ReleaseBars() override;
    void BuildBars() override;
    void SetDocument(StoredCollection* document) override;

    GeoDocument& Doc() const;
    // The collaborators the window wires.
    GeoAnimationRunner& Runner() { return runner_; }
    GeoSheetFiles& Files() { return files_; }
    GeoPartnerWindows& Partners() { return partners_; }
    GeoMeasureBar& Measure() { return measure_; }
    const GeoMeasureBar& Measure() const { return measure_; }
    GeoAnimationBar& AnimationBar() { return animationBar_; }
    GeoValueWidgets& Widgets() { return widgets_; }
    GeoPropertyCommands& Properties() { return properties_; }
    GeoToolManager& Tools() { return tools_; }
    GeoToolServices& Services() { return services_; }
    const GeoToolServices& Services() const { return services_; }
    GeoConstructCommands& Construction() { return construction_; }
    GeoTextCommands& Texts() { return texts_; }
    GeoClipboard& Clipboard() { return clipboard_; }
    GraphView* View() const { return view_; }

    // ---- the window's own steps ----
    // A document edit, then the redraw that shows it and the input handler
    // that lets Undo/Redo reach it.
    void AfterEdit();
    // The document's changed notification: its ports offer the figures'
    // new state to the documents linked to them.
    void NotifyDocument();
    void ResetSheet();
    // The view shows the axes, grid and box the document holds.
    void ApplyViewSettings();
    void ClearPrompt();
    void ShowPrompt(int messageId);
    void ShowPromptText(const MbString& text);
    const std::string& PromptText() const { return prompt_; }
    void DeselectAll();
    void Redraw();
    void ResetInteraction();
    void ToggleAxes();
    void SetIntegerGrid(bool on);
    void DeleteSelection();
    void SelectAll();
    // The view box the graph view shows, kept in the document.
    void StoreViewBox();
    bool DialogOpen() const { return dialogOpen_; }
    // Set when a focus change the window makes itself is coming: it keeps
    // the selection and the tool.
    bool InternalFocus() const { return internalFocus_; }
    void SetInternalFocus(bool on) { internalFocus_ = on; }
    // Set while a dialog of the window runs: the focus changes are its own.
    void SetDialogOpen(bool open) { dialogOpen_ = open; }

    // ---- what the tools ask of the window ----
    void SetPickFilter(std::int32_t mask) { Doc().SetSelectableKinds(mask); }
    void RestoreCurrentTool() { tools_.RestoreTool(); }
    void PrepareDocument() { Doc().BeginOperation(); }
    // Redraw; the window takes the application's input handler, so that
    // Undo/Redo reaches the sheet.
    void Refresh();
    // The sheet's last operation undone (or redone), and shown.
    void UndoLastOperation();
    void TakeInputHandler() { undoHook_.OsSetInputHandlerToApp(); }
    // The application's input handler goes when it is the window or lies
    // below it; another window's stays.
    void ReleaseInputHandler();

private:
    void Build();
    bool Command(std::uint16_t command, unsigned signal);
    // The follow-up of a dialog or a change elsewhere (message 3841).
    void FollowUp(std::uint32_t what);
    void OnTransform(const GeoMatrix3& m);
    void UpdateGridCheck();
    // The bars go: widgets held out of them are deleted here, the others
    // with the bars, and every pointer is dropped.
    void ForgetBarWidgets();

    GraphView* view_ = nullptr;
    bool dialogOpen_ = false;
    bool internalFocus_ = false;
    bool firstActivationDone_ = false;
    std::string prompt_;
    GeoUndoHook undoHook_{this};
    GeoAnimationRunner runner_{*this};
    GeoSheetFiles files_;
    GeoPartnerWindows partners_{*this};
    GeoMeasureBar measure_{*this};
    GeoAnimationBar animationBar_{*this};
    GeoValueWidgets widgets_{*this};
    GeoPropertyCommands properties_{*this};
    GeoToolManager tools_{*this};
    GeoToolServices services_{*this};
    GeoConstructCommands construction_{*this};
    GeoTextCommands texts_{*this};
    GeoClipboard clipboard_{*this};
};

}  // namespace tl

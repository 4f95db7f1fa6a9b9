#include "apps/geometry/geo_window.h"

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_figure_plot.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_clip_data.h"
#include "apps/geometry/geo_construct_tools.h"
#include "apps/geometry/geo_select_tools.h"
#include "apps/geometry/geo_shapes.h"
#include "apps/geometry/geo_tool_pictures.h"
#include "apps/geometry/geo_tools.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "gui/gui_toggle_button.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_fallback.h"
#include "os/dialogs/kit/gui_row_fields.h"
#include "os/dialogs/kit/gui_settings_dialog.h"
#include "os/os_application.h"
#include "os/os_status.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"
#include "plot/geo_matrix3.h"
#include "plot/views/graph_tools.h"
#include "plot/views/graph_view.h"

namespace tl {

namespace {

// The key codes the window handles itself.
using GuiEditKeys::Key::kBackspace;
using GuiEditKeys::Key::kEscape;
// What a follow-up message asks: the sheet reset, the basic format changed,
// the Geometry format changed.
constexpr std::uint32_t kFollowUpReset = OsSettingsCommand::kResetSetup;
constexpr std::uint32_t kFollowUpBasicFormat = OsSettingsCommand::kBasicFormat;
constexpr std::uint32_t kFollowUpGeometryFormat = OsSettingsCommand::kGeometryFormat;

// The integer grid's field of set-up flags 38 and 39.
constexpr int kGridField = 4;

}  // namespace

// --- construction ----------------------------------------------------------------------

GeoWindow::GeoWindow(const GuiRect& rect, OsApplication* app, GeoDocument* document, bool useSheet)
    : OsAppView(rect, nullptr, nullptr, app), files_(*this, useSheet) {
    type_ = kWindowType;
    OsAppView::SetDocument(document != nullptr ? document : new GeoDocument);
    Build();
}

void GeoWindow::Build() {
    view_ = new GraphView(Client(), 1, 0);
    GuiObject::Add(view_, true);
    SetFocusChild(view_);
    Doc().Store().InvalidateCurves();
    ResetSheet();
    view_->SetTool(new GeoIdleTool(this));
}

GeoWindow::~GeoWindow() {
    widgets_.DropValueWidgets();
    ForgetBarWidgets();
    measure_.ReleaseMeasurement();
    runner_.Halt();
    files_.SaveSheet();
    files_.MarkSaved();
    tools_.DropToolBeforeIdle();
    if (view_ != nullptr) view_->SetTool(nullptr);
    Doc().Store().SetTransformListener(nullptr);
}

GeoDocument& GeoWindow::Doc() const { return *static_cast<GeoDocument*>(Document()); }

void GeoWindow::SetDocument(StoredCollection* document) {
    measure_.ReleaseMeasurement();
    OsAppView::SetDocument(document);
    if (view_ != nullptr) ResetSheet();
}

void GeoWindow::ResetSheet() {
    runner_.Halt();
    GeoDocument& doc = Doc();
    doc.TakeSetupSnapshot(false);
    doc.WriteSettings();
    doc.Store().SetTransformListener([this](const GeoMatrix3& m) { OnTransform(m); });
    auto* plot = new GeoFigurePlot(&doc.Store().List1());
    plot->SetFlags(static_cast<std::uint16_t>(plot->Flags() | 0x10));
    view_->SetAxes(plot);
    ApplyViewSettings();
}

void GeoWindow::ApplyViewSettings() {
    GeoDocument& doc = Doc();
    view_->SetAxesMode(doc.AxesMode());
    if (PlotAxes* plot = view_->Axes()) {
        std::uint16_t flags = plot->Flags();
        flags = doc.IntegerGrid() ? static_cast<std::uint16_t>(flags | PlotFlag::kGridDots)
                                  : static_cast<std::uint16_t>(flags & ~PlotFlag::kGridDots);
        plot->SetFlags(flags);
    }
    if (doc.View().valid != 0) view_->SetViewBox(doc.View());
    UpdateGridCheck();
}

void GeoWindow::OnTransform(const GeoMatrix3& m) {
    PlotCanvas* canvas = view_->Canvas();
    if (canvas == nullptr) return;
    const ViewBox shown = canvas->GetViewBox();
    ViewBox box;
    box.SetFromCorners(m.MapPoint(shown.GetMinCorner()), m.MapPoint(shown.GetMaxCorner()));
    view_->SetViewBox(box);
    Doc().SetView(box);
}

void GeoWindow::StoreViewBox() {
    if (PlotCanvas* canvas = view_->Canvas()) Doc().SetView(canvas->GetViewBox());
}

// --- bars ----------------------------------------------------------------------------------

void GeoWindow::BuildBars() {
    ForgetBarWidgets();
    GeoDocument& doc = Doc();
    doc.TakeSetupSnapshot(false);
    doc.WriteSettings();
    OsAppView::BuildBars();
}

void GeoWindow::ReleaseBars() {
    Doc().RestoreSetupSnapshot();
    ForgetBarWidgets();
    OsAppView::ReleaseBars();
}

void GeoWindow::BarsBuilt() {
    OsAppToolPanel* panel = IconPanel();
    if (panel == nullptr) return;
    panel->SetId(GeoCmd::kToolBar);
    tools_.MakeButtons(*panel);
    // The measurement bar shares the second page; it is greyed out until
    // the selection has a value.
    OsToolPage* page = panel->Page2();
    measure_.MakeWidgets(page != nullptr ? static_cast<GuiObject*>(page) : static_cast<GuiObject*>(panel));
    tools_.UpdateToolButtons(tools_.CurrentToolCommand());
    animationBar_.BarsRebuilt();
}

void GeoWindow::ForgetBarWidgets() {
    measure_.ForgetWidgets();
    animationBar_.ForgetWidgets();
    tools_.ForgetButtons();
}

void GeoWindow::UpdateGridCheck() { SetMenuItemMark(GeoCmd::kIntegerGrid, Doc().IntegerGrid()); }

// --- the status line ------------------------------------------------------------------------

void GeoWindow::ShowPromptText(const MbString& text) {
    const char* t = text.Text();
    const std::string now = t != nullptr ? t : "";
    if (now == prompt_) return;
    prompt_ = now;
    if (GuiBottomBar* bar = BottomBar()) {
        bar->SetFieldText(1, prompt_.c_str());
        if (bar->IsShown()) bar->Draw();
    }
}

void GeoWindow::ClearPrompt() { ShowPromptText(MbString("")); }

void GeoWindow::ShowPrompt(int messageId) { ShowPromptText(GeoMessage(messageId)); }

// --- steps --------------------------------------------------------------------------------

void GeoWindow::Redraw() {
    if (view_ == nullptr) return;
    view_->InvalidateAndRedraw();
    // What is drawn is current: a later focus gain need not refresh.
    OsTestChanged(kWindowType);
}

void GeoWindow::Refresh() {
    files_.NoteSheetChanged();
    measure_.RefreshSelection();
    Redraw();
    measure_.LayOutToolBarRight();
    TakeInputHandler();
}

void GeoUndoHook::Run() { window_->UndoLastOperation(); }

void GeoWindow::UndoLastOperation() {
    runner_.StopAnimation();
    files_.NoteSheetChanged();
    services_.ClearSnapTargets();
    Doc().Undo();
    NotifyDocument();
    Doc().Store().InvalidateCurves();
    Redraw();
    // The bar shows and locks what the sheet now holds, not the undone
    // value, and the status line names what is selected.
    measure_.RefreshSelection();
    measure_.ShowSelectionText();
    NotifyDocument();
}

void GeoWindow::DeselectAll() {
    Doc().Store().List1().MarkAll(false);
    // The bar must not keep measuring figures that are no longer selected.
    measure_.RefreshSelection();
}

void GeoWindow::ResetInteraction() {
    ClearPrompt();
    runner_.StopAnimation();
    DeselectAll();
    services_.ClearSnapTargets();
    Redraw();
    internalFocus_ = true;
}

void GeoWindow::ToggleAxes() {
    GeoDocument& doc = Doc();
    view_->CycleAxesMode();
    int mode = view_->AxesMode();
    doc.SetAxesMode(mode);
    PlotAxes* plot = view_->Axes();
    bool changed = false;
    if (mode == 3 && doc.IntegerGrid()) {
        view_->CycleAxesMode();
        mode = view_->AxesMode();
        doc.SetAxesMode(mode);
        doc.SetIntegerGrid(false);
        OsSetFlags3839Field(kGridField, 0);
        changed = true;
    } else if (mode == 3) {
        doc.SetIntegerGrid(true);
        OsSetFlags3839Field(kGridField, 1);
        changed = true;
    } else if (mode == 0) {
        doc.SetIntegerGrid(false);
        OsSetFlags3839Field(kGridField, 0);
        changed = true;
    }
    if (changed) {
        if (plot != nullptr) {
            const std::uint16_t f = plot->Flags();
            plot->SetFlags(doc.IntegerGrid() ? static_cast<std::uint16_t>(f | PlotFlag::kGridDots)
                                             : static_cast<std::uint16_t>(f & ~PlotFlag::kGridDots));
        }
        UpdateGridCheck();
        Redraw();
    }
    doc.WriteAxesMode();
}

void GeoWindow::SetIntegerGrid(bool on) {
    GeoDocument& doc = Doc();
    doc.SetIntegerGrid(on);
    OsSetFlags3839Field(kGridField, on ? 1 : 0);
    if (PlotAxes* plot = view_->Axes()) {
        const std::uint16_t f = plot->Flags();
        plot->SetFlags(on ? static_cast<std::uint16_t>(f | PlotFlag::kGridDots)
                          : static_cast<std::uint16_t>(f & ~PlotFlag::kGridDots));
    }
    UpdateGridCheck();
    Redraw();
}

void GeoWindow::DeleteSelection() {
    files_.NoteSheetChanged();
    GeoDocument& doc = Doc();
    doc.BeginOperation();
    doc.SelectAnglePartners();
    doc.Store().DeleteSelection();
    DeselectAll();
    services_.ClearSnapTargets();
    doc.Store().Rebuild();
    measure_.RefreshSelection();
    Redraw();
    ClearPrompt();
    runner_.StopAnimation();
    TakeInputHandler();
}

void GeoWindow::SelectAll() {
    internalFocus_ = true;
    ClearPrompt();
    Doc().Store().List1().MarkAll(true);
    measure_.RefreshSelection();
    Redraw();
}

void GeoWindow::AfterEdit() {
    files_.NoteSheetChanged();
    services_.ClearSnapTargets();
    Doc().Store().Rebuild();
    Doc().Store().InvalidateCurves();
    Redraw();
    NotifyDocument();
    ClearPrompt();
    TakeInputHandler();
}

void GeoWindow::NotifyDocument() { Doc().SetState(0); }

void GeoWindow::ReleaseInputHandler() {
    OsApplication* app = App();
    OsClientHook* handler = app != nullptr ? app->InputHandlerObject() : nullptr;
    if (handler == nullptr) return;
    // Below the window: a widget of its client area or of its bars (the
    // value box, even while the animation bar holds its place).
    const auto* object = dynamic_cast<const GuiObject*>(handler);
    const bool ours = handler == &undoHook_ ||
                      (object != nullptr && (Contains(object) || object == measure_.ValueBox() ||
                                             (IconPanel() != nullptr && IconPanel()->Contains(object))));
    if (ours) app->ClearInputHandler(handler);
}

// --- the dispatcher ------------------------------------------------------------------------

std::uint16_t GeoWindow::Message(GuiMessage& m) {
    // The Geometry commands reach past 2039: their signal types pass 32767.
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignalUnsigned(m.type, &id, &n) && n == 8) tools_.UpdateToolButtons(id);
    if (m.type == GuiMsg::kCut || m.type == GuiMsg::kCopy || m.type == GuiMsg::kPaste ||
        m.type == kGuiCutSignal || m.type == kGuiCopySignal || m.type == kGuiPasteSignal) {
        // An edit field holding the keys takes them first.
        if (HandleEditCommands(m) != 0) return 0;
        if (m.type == GuiMsg::kCut || m.type == kGuiCutSignal) {
            clipboard_.CutSelection();
        } else if (m.type == GuiMsg::kCopy || m.type == kGuiCopySignal) {
            clipboard_.CopySelection();
        } else {
            clipboard_.PasteClipboard();
        }
        return 0;
    }
    // The window owns the stroke of a drag out of its sheet: the sheet's tool
    // answers what is dragged.
    if (m.type == GuiMsg::kDraggedClip && view_ != nullptr) return view_->Message(m);
    switch (m.type) {
        case GuiMsg::kGainFocus: {
            const bool toolAsks = tools_.LeaveIdleTool();
            if (!firstActivationDone_) {
                firstActivationDone_ = true;
                Doc().WriteSettings();
                // Our own settings are no change from elsewhere.
                OsTestChanged(kWindowType);
            }
            if (dialogOpen_ || internalFocus_) {
                internalFocus_ = false;
                return OsAppView::Message(m);
            }
            // Main memory changed while another window had the focus: the
            // selection and the sampled curves may stand on old data.
            if (OsTestChanged(kWindowType) == 1) {
                DeselectAll();
                Doc().Store().InvalidateCurves();
                Redraw();
                NotifyDocument();
            }
            const std::uint16_t answer = OsAppView::Message(m);
            // The selection measured again, its value in the bar and its
            // caption on the status line, whatever the focus was away for.
            measure_.RefreshSelection();
            UpdateGridCheck();
            // A tool brought back keeps its question on the status line.
            if (!toolAsks) measure_.ShowSelectionText();
            // Edit Animations may have changed the steps meanwhile.
            animationBar_.UpdateSlider();
            return answer;
        }
        case GuiMsg::kLoseFocus:
            // A construction in progress ends; the resting tool stands in
            // for the tool until the focus comes back (a menu on its way to
            // a command, or a drag from the other half).
            if (!dialogOpen_) {
                view_->PenUpToTool(0);
                services_.ClearSnapTargets();
                tools_.RestInIdleTool();
            }
            internalFocus_ = false;
            StoreViewBox();
            return OsAppView::Message(m);
        case GuiMsg::kKey: {
            const auto code = static_cast<std::uint16_t>(m.Word0() >> 16);
            if (code == kBackspace) {
                DeleteSelection();
                return 0;
            }
            if (code == kEscape) {
                runner_.StopAnimation();
                return 0;
            }
            return OsAppView::Message(m);
        }
        case GuiMsg::kKeypadCommand: {
            // The clear key: a tool in the middle of a construction keeps it.
            GuiToolRef tool;
            view_->GetTool(tool);
            GuiEvent clear;
            clear.type = kBackspace;
            clear.code = kBackspace;
            if (!tool || tool->Key(clear) == 0) DeleteSelection();
            return 0;
        }
        case GeoCmd::kLoadSheet:
            // The toolkit's loop start shares the number: the sheet is
            // loaded once, and the base view still sees the message.
            files_.LoadSheet();
            return OsAppView::Message(m);
        case GuiMsg::kCloseApplication:
            // Undo/Redo must not reach a sheet that is put away.
            ReleaseInputHandler();
            // A sheet that could not be written is reported, and the close
            // can be refused; the next close request tries again.
            OsSetPendingSaveError(static_cast<std::uint32_t>(files_.SaveSheet()));
            return OsAppView::Message(m);
        case GuiMsg::kPowerOff:
            files_.SaveSheet();
            return OsAppView::Message(m);
        case GuiMsg::kTimer:
            if (m.data != GeoAnimationRunner::kTimer) break;
            runner_.Step();
            return 0;
        case OsMsg::kAfterLoop:
            FollowUp(m.data);
            return 0;
        case GraphViewMsg::kViewChanged:
            StoreViewBox();
            Redraw();
            return 0;
        case GraphViewMsg::kDrawn:
            widgets_.ValueWidgetsAfterDraw();
            return 0;
        case GuiSignalType(GeoCmd::kIntegerGrid, 9):
            SetIntegerGrid(true);
            return 0;
        case GuiSignalType(GeoCmd::kIntegerGrid, 10):
            SetIntegerGrid(false);
            return 0;
        case GuiSignalType(GeoCmd::kToolBar, 9):
            measure_.ToolBarPageShown();
            return 0;
        case GuiSignalType(GeoCmd::kToolBar, 10):
            widgets_.ClearValueWidgets();
            return 0;
        case GuiSignalType(GeoCmd::kValueBox, 13):
            measure_.ValueEntered();
            return 0;
        case GuiSignalType(GeoCmd::kLockBox, 9):
        case GuiSignalType(GeoCmd::kLockBox, 10):
            measure_.LockBoxChanged(m.type == GuiSignalType(GeoCmd::kLockBox, 9));
            return 0;
        default:
            break;
    }
    if (GuiDecodeSignalUnsigned(m.type, &id, &n) && n == 8 && Command(id, n)) return 0;
    return OsAppView::Message(m);
}

void GeoWindow::FollowUp(std::uint32_t what) {
    GeoDocument& doc = Doc();
    switch (what) {
        case kFollowUpReset:
            doc.Reset();
            ApplyViewSettings();
            Redraw();
            return;
        case kFollowUpGeometryFormat:
            doc.ReadSettings();
            ApplyViewSettings();
            [[fallthrough]];
        case kFollowUpBasicFormat:
            DeselectAll();
            services_.ClearSnapTargets();
            doc.Store().InvalidateCurves();
            Redraw();
            NotifyDocument();
            return;
        default:
            return;
    }
}

}  // namespace tl

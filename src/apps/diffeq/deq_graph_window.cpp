#include "apps/diffeq/deq_graph_window.h"

#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_main_window.h"
#include "apps/diffeq/deq_pictures.h"
#include "apps/diffeq/deq_plot_view.h"
#include "apps/diffeq/deq_sheets.h"
#include "apps/diffeq/deq_tools.h"
#include "apps/diffeq/deq_view_window_dialog.h"
#include "apps/graph/shared/grf_window_commands.h"
#include "apps/graph/shared/window/graph_window.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_window.h"
#include "numbers/bcd_backend.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_keyboard.h"
#include "os/os_status.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr std::uint16_t kCheckOn = GuiMenuFlag::kEnabled | GuiMenuFlag::kCheck;
constexpr std::uint16_t kDeleteKey = GuiEditKeys::Key::kBackspace;

// Menu tables list their entries bottom first.
const GuiMenuEntry kEditorMenu[] = {
    {"Graph Editor", GuiText::kGraphEditor, DeqCommand::kGraphsTab, kOn, nullptr},
    {"IC Editor", GuiText::kICEditor, DeqCommand::kIcTab, kOn, nullptr},
    {"DiffEqGraph Editor", GuiText::kDiffEqGraphEditor, DeqCommand::kDiffEqTab, kOn, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kEditMenu[] = {
    {"ReDraw", GuiText::kReDraw, DeqCommand::kReDraw, kOn, nullptr},
    {"", -1, 0, GuiMenuFlag::kSeparator | kOn, nullptr},
    {"Clear All", GuiText::kClearAll, DeqCommand::kClearAll, kOn, nullptr},
    {"Editor", GuiText::kEditor, 0, kOn, kEditorMenu},
    {"", -1, 0, GuiMenuFlag::kSeparator | kOn, nullptr},
    {"Unit Vectors", GuiText::kUnitVectors, DeqCommand::kUnitVectors, kCheckOn, nullptr},
    {"Arrows", GuiText::kArrows, DeqCommand::kArrows, kCheckOn, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kZoomMenu[] = {
    {"Quick Initialize", GuiText::kQuickInitialize, DeqCommand::kQuickInitialize, kOn, nullptr},
    {"Previous", GuiText::kPrevious, DeqCommand::kPrevious, kOn, nullptr},
    {"Square", GuiText::kSquare, DeqCommand::kSquare, kOn, nullptr},
    {"Original", GuiText::kOriginal, DeqCommand::kOriginal, kOn, nullptr},
    {"Zoom Out", GuiText::kZoomOut, DeqCommand::kZoomOut, kOn, nullptr},
    {"Zoom In", GuiText::kZoomIn, DeqCommand::kZoomIn, kOn, nullptr},
    {"Box", GuiText::kBox, DeqCommand::kZoomBox, kOn, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kAnalysisMenu[] = {
    {"Modify", GuiText::kModify, DeqCommand::kModify, kOn, nullptr},
    {"Trace", GuiText::kTrace, DeqToolKind::kTrace, kOn, nullptr},
    {"Select", GuiText::kDeqSelect, DeqToolKind::kSelect, kOn, nullptr},
    {"Pan", GuiText::kDeqPan, DeqToolKind::kPan, kOn, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kBar[] = {
    {"Analysis", GuiText::kAnalysis, 0, kOn, kAnalysisMenu},
    {"Zoom", GuiText::kZoom, 0, kOn, kZoomMenu},
    {"Edit", GuiText::kEdit, 0, kOn, kEditMenu},
    {nullptr, 0, 0, 0, nullptr},
};

bool IsNonZeroFinite(const BcdValue& v) {
    return !v.BcdValIsNonNumber() && !v.BcdValIsInf() && !(v == BcdValue::BcdValFromInt(0));
}

}  // namespace

void DeqSaveDiffEqSheets(OsApplication* app) {
    if (!app) return;
    if (auto* graph = dynamic_cast<DeqGraphWindow*>(app->WindowOfType(DeqGraphWindow::kWindowType))) {
        graph->SaveSheet();
        return;
    }
    if (auto* editor = dynamic_cast<DeqMainWindow*>(app->WindowOfType(DeqMainWindow::kWindowType)))
        editor->SaveData(false);
}

DeqGraphWindow::DeqGraphWindow(OsApplication* app, const GuiRect& rect, DeqEquationSheet* sheet,
                               bool consume)
    : OsAppView(rect, nullptr, nullptr, app) {
    Build(sheet, consume, nullptr, nullptr, sheet == nullptr);
}

DeqGraphWindow::DeqGraphWindow(OsApplication* app, const GuiRect& rect, const char* folder,
                               const char* name, bool consume)
    : OsAppView(rect, nullptr, nullptr, app) {
    Build(nullptr, consume, folder, name, true);
}

void DeqGraphWindow::Build(DeqEquationSheet* sheet, bool consume, const char* folder, const char* name,
                           bool load) {
    type_ = kWindowType;
    DeqSaveDiffEqSheets(App());
    view_ = new DeqPlotView(Client(), nullptr);
    Add(view_, true);
    SetFocusChild(view_);
    const bool named = folder && *folder && name && *name;
    if (!sheet) {
        sheet = new DeqEquationSheet(App());
        sheet->Bind(named ? name : kDeqDataName, named ? folder : kDeqDataFolder);
    }
    sheet->SetStandAlone(consume);
    if (consume && !named) sheet->Bind(kDeqDataName, kDeqDataFolder);
    SetDocument(sheet);
    if (load) {
        if (DeqEquationSheet* loaded = sheet->DeqLoad()) SetDocument(loaded);
    }
}

DeqGraphWindow::~DeqGraphWindow() {
    if (DeqDocument* doc = Document()) {
        doc->ClearSolutions();
        if (saved_ == 0 && Sheet()) Sheet()->Save();
        doc->AttachCanvas(nullptr);
    }
    if (view_) view_->AttachDocument(nullptr);
}

DeqEquationSheet* DeqGraphWindow::Sheet() const {
    return dynamic_cast<DeqEquationSheet*>(OsAppView::Document());
}

DeqDocument* DeqGraphWindow::Document() const {
    DeqEquationSheet* sheet = Sheet();
    return sheet ? &sheet->Document() : nullptr;
}

void DeqGraphWindow::SetDocument(StoredCollection* document) {
    OsAppView::SetDocument(document);
    if (DeqDocument* doc = Document()) AttachDocument(doc);
}

void DeqGraphWindow::AttachDocument(DeqDocument* doc) {
    if (!view_ || !doc) return;
    view_->AttachDocument(doc);
    view_->ChooseTool(false);
    PlotCanvas& canvas = *view_->Canvas();
    const BcdBackendScope exact;
    if (IsNonZeroFinite(doc->ViewScaleX()) && IsNonZeroFinite(doc->ViewScaleY())) {
        // The stored scale and origin give back the exact view.
        const GuiRect r = canvas.TargetRect();
        const BcdValue left = BcdValue::BcdValFromInt(r.left);
        const BcdValue right = BcdValue::BcdValFromInt(r.right);
        const BcdValue top = BcdValue::BcdValFromInt(r.top);
        const BcdValue bottom = BcdValue::BcdValFromInt(r.bottom);
        // The origin is the world point at pixel (0, 0).
        const BcdPoint& o = doc->ViewOrigin();
        const BcdValue xmin = o.x + left / doc->ViewScaleX();
        const BcdValue xmax = o.x + right / doc->ViewScaleX();
        const BcdValue ymax = o.y - top / doc->ViewScaleY();
        const BcdValue ymin = o.y - bottom / doc->ViewScaleY();
        doc->SetXRange(RealRange(xmin, xmax));
        doc->SetYRange(RealRange(ymin, ymax));
    }
    doc->ApplyViewToCanvas(canvas);
    doc->SetViewRecord(canvas.XScale(), canvas.YScale(), canvas.Origin());
    // "Original" returns to the view the document opened with.
    view_->RememberView();
}

void DeqGraphWindow::Redraw() {
    if (!view_) return;
    view_->InvalidateAndRedraw();
    RefreshToolbar();
}

void DeqGraphWindow::Reattach() {
    DeqDocument* doc = Document();
    if (!doc || !view_) return;
    view_->AttachDocument(doc);
    doc->Changed(true);
    Redraw();
}

void DeqGraphWindow::DeletePickedConditions() {
    if (DeqDocument* doc = Document(); doc && doc->DeletePickedConditions()) Redraw();
}

void DeqGraphWindow::RefreshToolbar() {
    if (!IsShown() || !view_) return;
    const std::uint16_t kind = view_->CurrentToolKind();
    if (modifyButton_) modifyButton_->SetPressedLook(kind == DeqToolKind::kModify);
    for (GuiIconButton* picker : {viewTools_, pointTools_})
        if (picker && picker->FindIndex(kind) >= 0) picker->SelectByKey(kind, false);
    if (DeqDocument* doc = Document()) {
        SetMenuItemMark(DeqCommand::kUnitVectors, doc->IsUnitVectors() != 0);
        SetMenuItemMark(DeqCommand::kArrows, doc->HasArrowField() != 0);
    }
}

void DeqGraphWindow::OpenTabOnce(int tab, bool activate, int row) {
    (void)activate;
    if (opening_ != 0 || !Sheet()) return;
    opening_ = 1;
    OsApplication* app = App();
    auto* editor = app ? dynamic_cast<DeqMainWindow*>(app->WindowOfType(DeqMainWindow::kWindowType))
                       : nullptr;
    if (editor)
        DeqMainWindow::OpenTab(editor, Sheet(), tab, row, true);
    else
        DeqMainWindow::OpenTab(this, Sheet(), tab, row, false);
    opening_ = 0;
}

void DeqGraphWindow::OpenTabBeside() {
    OsApplication* app = App();
    if (!app || !Sheet()) return;
    if (auto* editor = dynamic_cast<DeqMainWindow*>(app->OtherWindow(this))) {
        editor->CommitPending();
        // The editor follows the new condition; the graph keeps the pen.
        DeqMainWindow::OpenTab(editor, Sheet(), Sheet()->TabIndex(), 0, true, false);
    }
}

std::int32_t DeqGraphWindow::SaveSheet() {
    if (saved_ != 0 || !Sheet()) return 0;
    return Sheet()->Save();
}

void DeqGraphWindow::RenewSheet() {
    DeqEquationSheet* old = Sheet();
    if (!old) return;
    auto* sheet = new DeqEquationSheet(App());
    sheet->Bind(old->VarName().c_str(), old->VarFolder().c_str());
    sheet->SetStandAlone(old->StandAlone());
    sheet->SetKeepsStoredData(old->KeepsStoredData());
    SetDocument(sheet);
}

void DeqGraphWindow::RenewAfterSetupReset() {
    GuiScreen* screen = GuiGetScreen();
    if (screen) screen->BeginDraw(nullptr);
    RenewSheet();
    if (OsApplication* app = App()) {
        app->ActivateWindow(this);
        // The editor opens beside the graph as when the application starts:
        // from the upper half, then the two change places again.
        if (app->OtherWindow(this)) app->SwapHalves();
        if (OsKeyboardIsShown()) OsKeyboardHide();
        OpenTabOnce(0, true, 0);
        app->SwapHalves();
        // Moving windows between the halves draws nothing of its own.
        if (app->IsShown()) {
            app->InvalidateClient();
            app->Draw();
        }
    }
    Reattach();
    if (screen) screen->EndDraw();
}

void DeqGraphWindow::ClearAll() {
    if (OsConfirmClearAll() != GuiButtonId::kOk) return;
    DeqDocument* doc = Document();
    if (!doc || !view_) return;
    while (doc->InitialConditionCount() > 0) doc->RemoveInitialCondition(0);
    doc->Changed(true);
    RunCommand(DeqToolKind::kSelect, false);
    Redraw();
}

bool DeqGraphWindow::RunCommand(int command, bool checked) {
    DeqDocument* doc = Document();
    if (!view_) return false;
    switch (command) {
        case DeqCommand::kReopenTabAtRow:
        case DeqCommand::kCurrentTab:
            OpenTabOnce(Sheet() ? Sheet()->TabIndex() : 0, true, 0);
            return true;
        case DeqCommand::kGraphsTab:
            OpenTabOnce(2, true, 0);
            return true;
        case DeqCommand::kIcTab:
            OpenTabOnce(1, true, 0);
            return true;
        case DeqCommand::kDiffEqTab:
            OpenTabOnce(0, true, 0);
            return true;
        case DeqCommand::kZoomIn:
            view_->Zoom(-1);
            return true;
        case DeqCommand::kZoomOut:
            view_->Zoom(1);
            return true;
        case DeqCommand::kZoomBox:
        case DeqToolKind::kCursor:
        case DeqToolKind::kPan:
        case DeqToolKind::kTrace:
        case DeqToolKind::kSelect:
        case DeqToolKind::kFieldPoint:
        case DeqCommand::kModify: {
            const auto kind = static_cast<std::uint16_t>(command == DeqCommand::kModify ? DeqToolKind::kModify : command);
            view_->EndToolFeedback();
            view_->SetDeqTool(DeqMakeTool(kind, view_));
            RefreshToolbar();
            return true;
        }
        case DeqCommand::kAxes:
            view_->CycleAxes();
            return true;
        case DeqCommand::kClearAll:
            ClearAll();
            return true;
        case DeqCommand::kViewWindow:
            if (doc && RunViewWindowDialog(*doc, viewTab_)) Reattach();
            return true;
        case DeqCommand::kArrows:
            if (doc) doc->SetArrowFlag(checked ? 1 : 0);
            if (doc) doc->Changed(true);
            Redraw();
            return true;
        case DeqCommand::kUnitVectors:
            if (doc) doc->SetUnitVectorsFlag(checked ? 1 : 0);
            if (doc) doc->Changed(true);
            Redraw();
            return true;
        case DeqPlotSignal::kRedraw:
            Redraw();
            return true;
        case DeqPlotSignal::kRedrawBeside:
            Redraw();
            OpenTabBeside();
            return true;
        case DeqCommand::kPrevious:
            view_->SwapWithPrevious();
            return true;
        case DeqCommand::kOriginal:
            view_->ReturnToRemembered();
            return true;
        case DeqCommand::kSquare:
            view_->SquareView();
            return true;
        case DeqCommand::kQuickInitialize:
            view_->DecimalView();
            return true;
        case DeqCommand::kReDraw:
            if (doc) doc->ClearSolutions();
            Redraw();
            return true;
        default:
            return false;
    }
}

std::uint16_t DeqGraphWindow::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kClose:
        case GuiMsg::kCloseApplication: {
            if (saved_ == 0) {
                const std::int32_t code = SaveSheet();
                if (code != 0)
                    OsSetPendingSaveError(static_cast<std::uint32_t>(code));
                else
                    saved_ = 1;
            }
            return OsAppView::Message(m);
        }
        case GuiMsg::kPowerOff:
            SaveSheet();
            return OsAppView::Message(m);
        case GuiMsg::kShow: {
            const std::uint16_t answer = OsAppView::Message(m);
            RefreshToolbar();
            return answer;
        }
        case GuiMsg::kGainFocus: {
            const std::uint16_t answer = OsAppView::Message(m);
            if (DeqDocument* doc = Document(); doc && view_) doc->AttachCanvas(view_->Canvas());
            RefreshToolbar();
            return answer;
        }
        case GuiMsg::kKey:
            if (m.data == kDeleteKey) DeletePickedConditions();
            return OsAppView::Message(m);
        case GuiMsg::kPaste:
        case kGuiPasteSignal: {
            // The application's clipboard goes into the plot as a drop does.
            OsApplication* app = App();
            const OsClipData* clip = app ? app->GetClipboard() : nullptr;
            if (clip && view_ && view_->TakeClip(*clip)) return 0;
            return OsAppView::Message(m);
        }
        case GuiMsg::kDeferred:
            if (view_) view_->Draw();
            return 0;
        case OsMsg::kAfterLoop:
            if (m.data == DeqCommand::kViewWindow || m.data == OsSettingsCommand::kBasicFormat) {
                Reattach();
                return 0;
            }
            if (m.data == OsSettingsCommand::kResetSetup) {
                RenewAfterSetupReset();
                return 0;
            }
            break;
        default:
            break;
    }
    // Signals of high ids do not fit a signed type: decoded unsigned.
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignalUnsigned(m.type, &id, &n) && (n == 8 || n == 9 || n == 10)) {
        const bool check = id == DeqCommand::kArrows || id == DeqCommand::kUnitVectors;
        if ((n == 8 && !check) || (check && n != 8)) {
            if (RunCommand(id, n == 9)) return 0;
        } else if (check && n == 8) {
            // A tap on a check item: the mark flips.
            DeqDocument* doc = Document();
            const bool on = id == DeqCommand::kArrows ? (doc && doc->HasArrowField() == 0)
                                                      : (doc && doc->IsUnitVectors() == 0);
            if (RunCommand(id, on)) return 0;
        }
    }
    return OsAppView::Message(m);
}

const GuiMenuEntry* DeqGraphWindow::MenuDescription() {
    return kBar;
}

void DeqGraphWindow::BarsBuilt() {
    OsAppToolPanel* panel = IconPanel();
    if (!panel) return;
    const auto plain = [&](std::uint16_t command) {
        auto* button = new GuiBitmapButton(GuiRect(0, 0, 21, 15), DeqToolPicture(command), command,
                                           GuiButtonStyle::kEnabled, GuiType::kToolBarButton, true);
        panel->AppendAtRight(button, false);
        return button;
    };
    viewTools_ = new GuiIconButton(0, 0, DeqViewToolChoices(), 4, true, GuiButtonStyle::kEnabled);
    panel->AppendAtRight(viewTools_, false);
    plain(DeqCommand::kCurrentTab);
    plain(DeqCommand::kViewWindow);
    modifyButton_ = plain(DeqCommand::kModify);
    pointTools_ = new GuiIconButton(0, 0, DeqPointToolChoices(), 3, true, GuiButtonStyle::kEnabled);
    panel->AppendAtRight(pointTools_, false);
    plain(DeqCommand::kAxes);
    RefreshToolbar();
}

void DeqGraphWindow::ReleaseBars() {
    viewTools_ = pointTools_ = nullptr;
    modifyButton_ = nullptr;
    OsAppView::ReleaseBars();
}

}  // namespace tl

#include "apps/graph/shared/window/graph_window.h"

#include <cstring>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "apps/graph/shared/editor/grf_editor_dialogs.h"
#include "apps/graph/shared/grf_window_commands.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/grf_formula_line.h"
#include "base/gui_rect_of.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "os/os_shared_functions.h"
#include "os/os_unavailable_box.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"

namespace tl {

namespace {

namespace EditKey = GuiEditKeys::Key;

constexpr std::uint16_t kReadoutStyle = 0xA040;
constexpr std::uint16_t kLabelStyle = 0x0020;
constexpr int kReadoutDigits = 9;
constexpr int kLineHeight = 8;
constexpr std::uint16_t kTableInputChanged = 1914;
constexpr std::uint16_t kViewWindowChanged = OsSettingsCommand::kViewWindow;
constexpr int kSketchTextLimit = 100;
constexpr std::uint16_t kEndModeMessage = 3881;
constexpr std::uint16_t kBuiltInTextCommand = GrfCommand::kPlotText;
constexpr int kFlagInequalityOr = 33;

int ScreenHeight() {
    int w = 0, h = 0;
    OsScreenSize(&w, &h);
    return h;
}

// The difference between the full and the half drawing height.
int HalfDifference(int h) {
    return ((h - 64) & ~1) - (((h - 50) / 2 - 18) & ~1);
}

}  // namespace

bool GrfModeIsStroke(int mode) {
    return (mode >= 10 && mode <= 12) || (mode >= 19 && mode <= 21) || (mode >= 33 && mode <= 35);
}

bool GraphWindow::IsFullHeight(int windowHeight, int screenHeight) {
    return windowHeight >= (screenHeight - 50) / 2 + 33;
}

GraphWindow::GraphWindow(const GuiRect& rect, OsApplication* app)
    : GrfPlotWindow(rect, app, kWindowType) {
    fullHeight_ = IsFullHeight(frame_.bottom - frame_.top + 1, ScreenHeight());
    subView_ = new GraphSubView(GrfAboveFormulaLine(client_), true, this);
    formulaLine_ = GrfNewFormulaLine(frame_, kFormulaLineId);
    GuiObject::Add(formulaLine_, true);
    GuiObject::Add(subView_, true);
    controller_ = std::make_unique<GraphController>(this);
    SetWindowVariant(kWindowType);
}

GraphWindow::~GraphWindow() {
    EndMode(false);
    controller_.reset();
}

void GraphWindow::LayOut() {
    fullHeight_ = IsFullHeight(frame_.bottom - frame_.top + 1, ScreenHeight());
    formulaLine_->Resize(GrfFormulaLineRect(frame_));
    subView_->Resize(GrfAboveFormulaLine(client_));
}

void GraphWindow::Resize(const GuiRect& frame) {
    const GuiRect old = frame_;
    OsAppView::Resize(frame);
    LayOut();

    const int oldHeight = old.bottom - old.top;
    if (old.right - old.left != frame_.right - frame_.left) {
        subView_->ReallocateAndReplot();
    } else if (oldHeight != frame_.bottom - frame_.top) {
        // Moving between the full and the half screen keeps the picture: the
        // half layout shows the middle band of the same layers.
        const int d = HalfDifference(ScreenHeight());
        int top = frame_.top, bottom = frame_.bottom;
        if (bottom < old.bottom)
            bottom += d;
        else if (bottom > old.bottom)
            bottom -= d;
        else if (top < old.top)
            top += d;
        else if (top > old.top)
            top -= d;
        const int diff = (bottom - top) - oldHeight;
        if (diff < -1 || diff > 1) subView_->ReallocateAndReplot();
    }

    PlaceReadouts();
    controller_->DrawAxisLabels();
    GrfViewBlock view;
    controller_->PrepareView(view, false);

    GraphController& c = *controller_;
    if (c.Readouts().TraceCursor() && c.Session) {
        if (mode_ == GrfMode::kReadout) {
            GrfPlotSession& s = *c.Session;
            int column = s.PixX, row = s.PixY;
            s.OutCode = c.WorldXToPixel(column, s.X) | c.WorldYToPixel(row, s.Y);
            s.PixX = column;
            s.PixY = row;
            c.Readouts().ShowTraceCursor(false);
            RedrawWindow();
        } else {
            GuiMessage redraw;
            redraw.type = GuiMsg::kKey;
            redraw.SetKeyCode(kGrfKeyRedraw);
            HandleKey(redraw);
        }
    }
    if (GrfModeIsStroke(mode_)) EndMode(false);
}

void GraphWindow::PlaceReadouts() {
    const GuiRect& v = subView_->Frame();
    const int mid = (v.left + v.right) / 2;
    const int lowTop = v.bottom - 7;
    if (readouts_[0]) readouts_[0]->Resize(GuiRectOf(v.left + 1, lowTop, mid, v.bottom));
    if (readouts_[1]) readouts_[1]->Resize(GuiRectOf(mid + 7, lowTop, v.right, v.bottom));
    if (readouts_[2])
        readouts_[2]->Resize(
            GuiRectOf(v.left + 1, lowTop - kLineHeight, mid, v.bottom - kLineHeight));
    if (readouts_[3])
        readouts_[3]->Resize(GuiRectOf(sketchLabel_ ? v.left : mid + 7, lowTop - kLineHeight,
                                       v.right, v.bottom - kLineHeight));
}

GrfValueLabel* GraphWindow::ReadoutBox(int box) const {
    return box >= 1 && box <= 4 ? readouts_[box - 1] : nullptr;
}

GrfValueLabel* GraphWindow::MakeReadout(int box) {
    GrfValueLabel*& slot = readouts_[box - 1];
    if (slot) return slot;
    slot = new GrfValueLabel(GuiRectOf(0, 0, 0, 0), "", kReadoutId, kReadoutStyle);
    subView_->GuiObject::Add(slot, false);
    PlaceReadouts();
    return slot;
}

GrfValueLabel* GraphWindow::GraphReadout(int box) {
    if (box < 1 || box > 4) return nullptr;
    // The upper box belongs to the sketch label while one is shown.
    if (box == 4 && sketchLabel_) {
        GraphRemoveReadouts();
    }
    return MakeReadout(box);
}

void GraphWindow::GraphRemoveReadouts() {
    for (GrfValueLabel*& box : readouts_) {
        if (!box) continue;
        if (box->Parent()) box->Parent()->Remove(box, false);
        delete box;
        box = nullptr;
    }
    sketchLabel_ = 0;
}

void GraphWindow::GraphShowPrompt(int id) {
    if (const char* text = OsGetMessage(id)) ShowSketchLabel(text);
}

void GraphWindow::ShowSketchLabel(const char* text) {
    if (readouts_[3]) {
        readouts_[3]->SetText(text);
        return;
    }
    sketchLabel_ = 1;
    const GuiRect& v = subView_->Frame();
    readouts_[3] = new GrfValueLabel(GuiRectOf(v.left, v.bottom - 15, v.right, v.bottom - 8), text,
                                     0, kLabelStyle);
    subView_->GuiObject::Add(readouts_[3], false);
}

void GraphWindow::SetReadoutPair(int first, const BcdReal& value1, const BcdReal& value2,
                                 const char* label1, const char* label2) {
    if (!(controller_->Format & GrfFormat::kCoordinates)) return;
    if (first == 3 && sketchLabel_) GraphRemoveReadouts();
    GrfValueLabel* a = MakeReadout(first);
    GrfValueLabel* b = MakeReadout(first + 1);
    if (label1) a->SetLabelAndValue(label1, value1, kReadoutDigits);
    if (label2) b->SetLabelAndValue(label2, value2, kReadoutDigits);
}

void GraphWindow::ShowReadouts(const BcdReal& value1, const BcdReal& value2, const char* label1,
                               const char* label2) {
    if (!(controller_->Format & GrfFormat::kCoordinates)) return;
    SetReadoutPair(1, value1, value2, label1, label2);
    controller_->DrawAxisLabels();
    RedrawWindow();
    mode_ = GrfMode::kReadout;
}

void GraphWindow::ShowUpperReadouts(const BcdReal& value1, const BcdReal& value2,
                                    const char* label1, const char* label2) {
    if (!(controller_->Format & GrfFormat::kCoordinates)) return;
    SetReadoutPair(3, value1, value2, label1, label2);
    RedrawWindow();
    mode_ = GrfMode::kReadout;
}

void GraphWindow::SetSketchText(const char* text) {
    sketchText_.assign(text ? text : "");
    if (sketchText_.size() > std::size_t(kSketchTextLimit)) sketchText_.resize(kSketchTextLimit);
    hasSketchText_ = true;
}

void GraphWindow::RedrawWindow() {
    InvalidateClient();
    Draw();
}

int GraphWindow::EndMode(bool redraw) {
    GraphController& c = *controller_;
    if (mode_ != GrfMode::kIdle) {
        // Leaving Modify puts back the picture saved when it started.
        if (mode_ == GrfMode::kModify) {
            if (subView_->GraphLayer()) GrfRestoreLayerPicture(*subView_->GraphLayer());
            GrfDropLayerPicture();
        }
        if (App() && App()->ActiveWindow() == this) {
            GuiMessageQueue* q = GuiGetMessageQueue();
            if (!q || !q->QuitFlag()) GraphStatusRefresh();
        }
        c.Readouts().RemoveMarksAndReadouts();
        c.EndSession();
        if (mode_ == GrfMode::kTextWait || mode_ == GrfMode::kTextDown) {
            sketchText_.clear();
            hasSketchText_ = false;
        }
        mode_ = GrfMode::kIdle;
        // Items 31 and 32 are the temporary ones of the drawing commands.
        if (c.ItemCount == GraphController::kMaxItems) c.RemoveLastItem();
        if (c.ItemCount == GraphController::kMaxItems - 1) c.RemoveLastItem();
        if (GuiMessageQueue* q = GuiGetMessageQueue()) q->PurgeTarget(subView_);
        if (redraw) RedrawWindow();
    } else if (formulaLine_->Text() && formulaLine_->Text()[0]) {
        c.Readouts().RemoveMarksAndReadouts();
        c.EndSession();
        formulaLine_->SetText("");
        formulaLine_->Draw();
    }
    if (!formulaLine_->HasSelection()) formulaLine_->SelectRange(0, 0);
    GrfViewBlock view;
    return c.PrepareView(view, false);
}

int GraphWindow::ReplotIfSettingsChanged() {
    GraphController& c = *controller_;
    const std::uint16_t bits = GrfReadFormatBits();
    const std::uint16_t old = c.Format;
    const bool unchanged =
        OsGetSetupFlag(kFlagAngleUnit) == c.AngleUnit &&
        (old & (GrfFormat::kXLog | GrfFormat::kYLog)) == (bits & (GrfFormat::kXLog | GrfFormat::kYLog)) &&
        ((old & GrfFormat::kConnect) != 0) == (OsGetSetupFlag(25) == 0) &&
        ((old & GrfFormat::kAxes) != 0) == (OsGetSetupFlag(kFlagAxes) != 0) &&
        ((old & GrfFormat::kGridPoints) != 0) == (OsGetSetupFlag(15) == 1);
    c.Format = bits;
    OsTestChanged(kWindowType);
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(this);
    if (unchanged) {
        GuiRunModalLoop(GuiGetMessageQueue());
        return 0;
    }
    GuiMessage cls;
    cls.type = GuiSignalType(kClsCommand, 8);
    cls.data = kClsCommand;
    return Message(cls) != 0 ? 1 : 0;
}

void GraphWindow::MarkActive() {
    OsAppView::MarkActive();
    penCursor_ = false;
    UpdateMenuStates();
    subView_->UpdateDecorations();
    if (OsTestChanged(kWindowType) == 1) GrfPostCommand(this, kClsCommand);
}

void GraphWindow::MarkInactive() {
    OsAppView::MarkInactive();
    penCursor_ = false;
    OsTestChanged(kWindowType);
    if (GrfModeIsStroke(mode_)) EndMode(false);
}

bool GraphWindow::GraphIsCurrent() const {
    return !App() || App()->ActiveWindow() == this;
}

void GraphWindow::GraphActivate() {
    if (App()) App()->ActivateWindow(this);
}

int GraphWindow::GraphPanDx() const {
    return GuiPackedX(end_) - GuiPackedX(start_);
}

int GraphWindow::GraphPanDy() const {
    return GuiPackedY(end_) - GuiPackedY(start_);
}

std::uint16_t GraphWindow::GraphSubViewMessage(GuiMessage& message) {
    if (message.type == GuiMsg::kKey) return DispatchKey(message);
    return HandlePen(message);
}

bool GraphWindow::EndModeForCommand() {
    if (const int code = EndMode(true)) {
        OsErrorBox(code, false);
        return false;
    }
    return true;
}

int GraphWindow::ReplotAfterFailure() {
    pendingPlot_ = 0;
    controller_->Replot();
    mode_ = GrfMode::kIdle;
    return 1;
}

std::uint16_t GraphWindow::Message(GuiMessage& m) {
    if (std::uint16_t answer = 0; FocusOrDrop(m, answer)) return answer;
    switch (m.type) {
        case GuiMsg::kShow:
            if (firstShow_) {
                firstShow_ = 0;
                controller_->Replot();
            }
            return OsAppView::Message(m);
        case GuiMsg::kKey:
            return DispatchKey(m);
        case GuiMsg::kPenUp:
        case GuiMsg::kPenMove:
        case GuiMsg::kPenDown:
        case GuiMsg::kPointerLeave:
            return HandlePen(m);
        case OsMsg::kAfterLoop:
            return FollowUp(m.data);
        case kEndModeMessage:
            EndMode(false);
            return OsAppView::Message(m);
        default:
            break;
    }
    if (m.type == GuiSignalType(kFormulaLineId, 13)) {
        // EXE in the formula line reaches the mode as the key.
        if (GuiMessageQueue* q = GuiGetMessageQueue()) {
            GuiMessage exe;
            exe.type = GuiMsg::kKey;
            exe.SetKeyCode(EditKey::kEnter);
            exe.target = this;
            q->Push(exe);
        }
        return 0;
    }
    if (m.type >= GuiMsg::kFirstSignal && (m.type & 0xF) == 11) {
        const int command = (m.type - GuiMsg::kFirstSignal) / 16;
        if (command == GrfCommand::kInequalityAnd || command == GrfCommand::kInequalityOr) {
            OsSetSetupFlag(kFlagInequalityOr, command == GrfCommand::kInequalityOr ? 1 : 0);
            UpdateMenuStates();
            return 0;
        }
    }
    if (m.type == GuiSignalType(kBuiltInTextCommand, 8)) {
        // A text to plot: made with new by a caller that posts it here, or
        // handed over through the window factory (the graph editor's
        // Built-In items). Either is the window's to free.
        std::unique_ptr<std::string> text(static_cast<std::string*>(m.Pointer0()));
        std::optional<std::string>& handed = GrfGlobals().handedPlotText;
        if (!text && handed) text = std::make_unique<std::string>(std::move(*handed));
        handed.reset();
        if (text) {
            if (text->rfind("y=", 0) == 0) text->erase(0, 2);
            return std::uint16_t(PlotPayloadText(*text));
        }
        EndMode(false);
        return 0;
    }
    if (m.type == kGrfTableLinkMessage) {
        // The record is the sender's copy made for this message.
        const std::unique_ptr<GrfTableLink> link(static_cast<GrfTableLink*>(m.Pointer0()));
        if (link && mode_ == GrfMode::kTrace) {
            if (controller_->Tracer().TableLink(*link) == 2) EndMode(true);
            TraceTail();
        }
        return 0;
    }
    if (m.type >= GuiMsg::kFirstSignal && (m.type & 0xF) == 8) {
        const int command = (m.type - GuiMsg::kFirstSignal) / 16;
        if (command == kClsCommand && pendingPlot_ == 0 && m.target != this) {
            GraphStatusRefresh();
            if (!EndModeForCommand()) return 1;
            controller_->ClearItemCache();
            controller_->Replot();
            return 0;
        }
        const int result = RunCommand(command, m.Word0());
        if (result >= 0) return std::uint16_t(result);
    }
    return OsAppView::Message(m);
}

static_assert(kGrfTableLinkMessage == GuiSignalType(GrfCommand::kTableLink, 8));

bool GrfTableLinkToGraph(const OsAppView& table, const GrfTableLink& link) {
    OsApplication* app = table.App();
    OsAppView* graph = app ? app->OtherWindow(&table) : nullptr;
    GuiMessageQueue* q = GuiGetMessageQueue();
    if (!graph || graph->TypeCode() != GraphWindow::kWindowType || !q) return false;
    auto copy = std::make_unique<GrfTableLink>(link);
    copy->senderType = table.TypeCode();
    GuiMessage m;
    m.type = kGrfTableLinkMessage;
    m.data = GrfCommand::kTableLink;
    m.target = graph;
    m.source = const_cast<OsAppView*>(&table);
    m.SetPointer0(copy.release());
    q->Push(m);
    return true;
}

void GraphWindow::PostCommand(int command, std::uint32_t value) {
    GuiMessageQueue* q = GuiGetMessageQueue();
    if (!q) return;
    GuiMessage m;
    m.type = GuiSignalType(std::uint16_t(command), 8);
    m.data = std::uint16_t(command);
    m.target = this;
    m.source = this;
    m.SetWord0(value);
    q->Push(m);
}

std::uint16_t GraphWindow::FollowUp(std::uint16_t code) {
    switch (code) {
        case OsSettingsCommand::kResetSetup:
        case OsSettingsCommand::k3DFormat:
        case OsSettingsCommand::kGraphFormat:
            subView_->UpdateDecorations();
            [[fallthrough]];
        case OsSettingsCommand::kBasicFormat:
            GraphStatusRefresh();
            [[fallthrough]];
        case OsSettingsCommand::kMemoryUsage:
        case kViewWindowChanged: {
            UpdateMenuStates();
            GuiMessageQueue* q = GuiGetMessageQueue();
            if (q && !q->QuitFlag()) PostCommand(kReDrawCommand);
            if (code == kViewWindowChanged) return 0;
            [[fallthrough]];
        }
        case kTableInputChanged:
            // A graph drawn from a table or sequence no longer matches it.
            switch (pendingPlot_) {
                case GrfCommand::kTableGraphsConnected:
                case GrfCommand::kTableGraphsPlotted:
                case GrfCommand::kSequenceGraph:
                case GrfCommand::kSequenceConnected:
                case GrfCommand::kSequenceSumConnected:
                case GrfCommand::kSequenceStep:
                    EndMode(false);
                    formulaLine_->SetText("");
                    pendingPlot_ = 0;
                    controller_->ClearItemCache();
                    controller_->Replot();
                    break;
                default:
                    break;
            }
            return 0;
        default:
            return 0;
    }
}

int GraphWindow::RunCommand(int command, std::uint32_t value) {
    if (const GraphCommandRow* row = GraphWindowCommand(command); row && row->run)
        return (this->*row->run)(command, value);
    if (command >= GrfCommand::kSketchValueFirst && command <= GrfCommand::kSketchValueLast) {
        SketchValueEntry(command, std::uint16_t(value));
        return 0;
    }
    if (command >= GrfCommand::kRangeFirst && command <= GrfCommand::kRangeLast) return 0;
    return -1;
}

int GraphWindow::OpenWindowCommand(int command, std::uint32_t) {
    OsOpenWindowOfType(std::int16_t(command), 0, 1);
    return 0;
}

int GraphWindow::ClsCommand(int, std::uint32_t) {
    GraphStatusRefresh();
    if (pendingPlot_ != 0 && pendingPlot_ != GrfCommand::kWebPlot)
        return RunCommand(pendingPlot_, 0);
    return RunCommand(kReDrawCommand, 0);
}

int GraphWindow::ReDrawCommand(int, std::uint32_t) {
    EndMode(false);
    mode_ = GrfMode::kBusy;
    if (controller_->PlotAll(true) != 0) return ReplotAfterFailure();
    mode_ = GrfMode::kIdle;
    return 0;
}

int GraphWindow::DrawAllCommand(int, std::uint32_t) {
    EndMode(false);
    mode_ = GrfMode::kBusy;
    if (controller_->DrawAll() != 0) return ReplotAfterFailure();
    pendingPlot_ = GrfCommand::kDrawAll;
    mode_ = GrfMode::kIdle;
    return 0;
}

int GraphWindow::LinkSequenceCommand(int, std::uint32_t value) {
    RunCommand(GrfCommand::kSequencePlot, 0);
    return RunCommand(GrfCommand::kTrace, value);
}

int GraphWindow::TraceCommand(int command, std::uint32_t) {
    GraphController& c = *controller_;
    EndMode(true);
    if (c.ItemCount > 0) {
        mode_ = GrfMode::kTrace;
        const int result = c.Tracer().StartTrace(command, -1);
        if (result != 0) EndMode(true);
        // The table beside follows the trace.
        if (result == 0 && command != GrfCommand::kTrace && App())
            if (OsAppView* other = App()->OtherWindow(this)) {
                GuiMessage key;
                key.type = GuiMsg::kKey;
                key.SetKeyCode(602);
                key.target = other;
                if (GuiMessageQueue* q = GuiGetMessageQueue()) q->Push(key);
            }
    }
    RedrawWindow();
    return 0;
}

int GraphWindow::SketchCommand(int command, std::uint32_t) {
    EndMode(true);
    const bool inverse = command == GrfCommand::kInverse;
    mode_ = inverse ? GrfMode::kChoose : GrfMode::kTrace;
    const int result = controller_->Tracer().StartSketch(command);
    if (inverse && result == 5) {
        CompleteInverse();
        return 0;
    }
    if (result == 1 || result == 2 || (!inverse && result != 0)) EndMode(true);
    RedrawWindow();
    return 0;
}

int GraphWindow::ModifyCommand(int command, std::uint32_t) {
    // Dynamic Graph asks for its coefficients first; Modify shows its bar,
    // where the step of the left and right keys is set.
    GraphController& c = *controller_;
    const bool modify = command == GrfCommand::kModify;
    if (!modify && GrfRunDynamicGraphDialog() != GuiButtonId::kOk) return 0;
    EndMode(true);
    if (modify) GrfRunModifyBar();
    const int result = modify ? c.Modifier().ModifyStart() : c.Modifier().DynamicStart();
    if (result == 0) {
        mode_ = modify ? GrfMode::kModify : GrfMode::kDynamic;
        GraphShowPrompt(GraphWindowCommand(GrfCommand::kModify)->messageId);
    } else {
        // The mode never began: leaving it must not take the last items for
        // temporary ones.
        c.Readouts().RemoveMarksAndReadouts();
        c.EndSession();
        if (modify) GrfDropLayerPicture();
        if (result == 3) {
            pendingPlot_ = 0;
            c.Replot();
        }
    }
    RedrawWindow();
    return 0;
}

int GraphWindow::PenModeCommand(int command, std::uint32_t) {
    // The pen modes wait for their first tap with the command's name as the
    // prompt.
    int mode = GrfMode::kIdle;
    switch (command) {
        case GrfCommand::kPan:
            mode = GrfMode::kPanWait;
            break;
        case GrfCommand::kZoomBox:
            mode = GrfMode::kBoxWait;
            break;
        case GrfCommand::kSketchPlot:
            mode = GrfMode::kPlotWait;
            break;
        case GrfCommand::kSketchLine:
            mode = GrfMode::kLineWait;
            break;
        case GrfCommand::kSketchCircle:
            mode = GrfMode::kCircleWait;
            break;
        case GrfCommand::kSketchVertical:
            mode = GrfMode::kVerticalWait;
            break;
        case GrfCommand::kSketchHorizontal:
            mode = GrfMode::kHorizontalWait;
            break;
        default:
            mode = GrfMode::kDistanceWait;
            break;
    }
    if (!EndModeForCommand()) return 1;
    GraphShowPrompt(GraphWindowCommand(command)->messageId);
    mode_ = mode;
    return 0;
}

int GraphWindow::ZoomInOutCommand(int command, std::uint32_t) {
    if (!EndModeForCommand()) return 1;
    controller_->Zoom().InOrOut(command == GrfCommand::kZoomIn);
    return 0;
}

int GraphWindow::ZoomAfterModeCommand(int command, std::uint32_t value) {
    if (!EndModeForCommand()) return 1;
    return ZoomCommand(command, value);
}

int GraphWindow::ZoomCommand(int command, std::uint32_t) {
    EndMode(false);
    if (controller_->Zoom().Command(command) != 0) controller_->Replot();
    return 0;
}

int GraphWindow::GSolveCommand(int command, std::uint32_t) {
    GraphController& c = *controller_;
    EndMode(true);
    mode_ = GrfMode::kChoose;
    const int result = c.GSolve().GSolveDispatch(command);
    if (result == 5) {
        const bool traced = command == GrfCommand::kIntegral || command == GrfCommand::kVolume;
        mode_ = traced ? GrfMode::kTrace : GrfMode::kResult;
        if (c.GSolve().GSolveDispatch(0) == 2) EndMode(true);
    } else if (result == 1 || result == 2) {
        EndMode(true);
    }
    RedrawWindow();
    if (mode_ == GrfMode::kTrace) TraceTail();
    return 0;
}

int GraphWindow::StatPlotCommand(int command, std::uint32_t) {
    // The records come from the statistics entry points, or handed over
    // with the request by the statistics graph editor; alone the command
    // has none to draw.
    std::array<StatPlotData, 10> records{};
    std::optional<std::array<StatPlotData, 10>>& handed = GrfGlobals().handedStatRecords;
    if (handed) records = std::move(*handed);
    handed.reset();
    return PlotStatRecords(command, records);
}

int GraphWindow::ConicsFitCommand(int, std::uint32_t) {
    // The conics fitting belongs to the Conics application.
    EndMode(false);
    OsShowUnavailableBox();
    return ReplotAfterFailure();
}

int GraphWindow::TableGraphsCommand(int command, std::uint32_t) {
    EndMode(false);
    if (controller_->DrawTableGraphs(command == GrfCommand::kTableGraphsConnected) != 0)
        return ReplotAfterFailure();
    pendingPlot_ = std::uint16_t(command);
    return 0;
}

int GraphWindow::EndModeCommand(int, std::uint32_t) {
    EndMode(false);
    return 0;
}

void GrfPostToGraphWindow() {
    OsApplication* app = OsCurrentApplication();
    if (!app) return;
    OsAppView* target = nullptr;
    OsAppView* current = app->ActiveWindow();
    if (current && current->TypeCode() == GraphWindow::kWindowType) {
        target = current;
    } else if (OsAppView* other = app->OtherWindow(current);
               other && other->TypeCode() == GraphWindow::kWindowType) {
        target = other;
    }
    if (!target) return;
    if (GuiMessageQueue* q = GuiGetMessageQueue()) {
        GuiMessage m;
        m.type = OsMsg::kAfterLoop;
        m.data = kTableInputChanged;
        m.target = target;
        q->Push(m);
    }
}

}  // namespace tl

// The graph window's commands beyond the modes: the zoom keys, Clear All,
// Sketch > Text, Factor, the pictures, the statistics and sequence plots,
// Built-In and Draw Shade, and the temporary items the drawing commands and
// the program entry points plot.
#include <cstring>
#include <vector>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/dialogs/grf_store_recall_dialog.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graph/shared/window/grf_dropped_text.h"
#include "apps/graph/shared/window/grf_program_entry.h"
#include "algebra/text/cas_graph_fn.h"
#include "base/mb_string.h"
#include "base/os_clip_data.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "gui/gui_container.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_toggle_button.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_dialog.h"
#include "os/os_input_dialog.h"
#include "os/os_messages.h"
#include "os/os_unavailable_box.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr std::uint16_t kOk = 1002;
constexpr int kFlagAxesShown = 16;
constexpr int kFlagSequenceSum = 7;
constexpr int kTextTitle = 893;
constexpr int kFactorTitle = 675;
constexpr int kXFactorPrompt = 692;
constexpr int kYFactorPrompt = 693;
constexpr int kStoreTitle = 89;
constexpr int kRecallTitle = 87;
constexpr int kTypeTitle = 719;
constexpr int kTextLabel = 150;
constexpr int kTextChars = 100;
// Two bytes for each character at most, and the terminator.
constexpr int kTextBytes = 2 * kTextChars + 4;
constexpr std::uint16_t kXFactorCode = 0xE424;
constexpr std::uint16_t kYFactorCode = 0xE425;
constexpr std::uint16_t kTemporaryFunction = 0x100;
constexpr int kShadeRowType = GrfGraphType::kShade;
constexpr int kSheetRows = 20;
constexpr int kEditorRows = 100;
constexpr int kEditorWindow = 208;
const GuiPen kTextPen{1, 0, 1};

// The "Type" question of a sequence plot: 0 the sequence, 1 its sum, -1
// cancelled.
class GrfSequenceTypeDialog : public OsDialog {
public:
    GrfSequenceTypeDialog()
        : OsDialog(0, 1, OsGetMessage(kTypeTitle), 0, GuiBorder::kThin, 0) {
        const GuiRect c = Client();
        GrfAddOkCancel(*this, 30);
        Add(GuiRadioButton::GuiRadioButtonAt(c.left + 5, c.top + 18,
                                             "\xEE\x51" "a\xEC\xFE", 1281, 0x8000),
            false);
        first_ = GuiRadioButton::GuiRadioButtonAt(c.left + 5, c.top + 5, "a\xEC\xFE", 1280, 0x8000);
        Add(first_, false);
        first_->Select(true);
    }
    bool SequenceChosen() const { return first_->IsSelected(); }

private:
    GuiRadioButton* first_ = nullptr;
};

}  // namespace

int GrfAskSequenceType() {
    int choice = -1;
    auto* dialog = new GrfSequenceTypeDialog;
    OsWindowHolder holder(dialog);
    const std::uint16_t answer = holder.Execute();
    if (answer == kOk) choice = dialog->SequenceChosen() ? 0 : 1;
    holder.DestroyWindow();
    return choice;
}

std::uint16_t GraphWindow::DispatchKey(GuiMessage& m) {
    const std::uint16_t key = m.data;
    if (key == '+' || key == '-' || key == '=') {
        if (mode_ != GrfMode::kIdle) return HandleKey(m);
        PostCommand(key == '+'   ? GrfCommand::kZoomIn
                    : key == '-' ? GrfCommand::kZoomOut
                                 : GrfCommand::kZoomAuto);
        return 0;
    }
    if ((key == 'x' || key == 0xEDB8) && mode_ == GrfMode::kIdle) {
        StepAxesAndGrid();
        if (controller_->PlotAll(true) != 0) {
            pendingPlot_ = 0;
            controller_->Replot();
        }
    }
    return HandleKey(m);
}

void GraphWindow::StepAxesAndGrid() {
    // Number, On, Off, then Number again with the grid turned over.
    switch (OsGetSetupFlag(kFlagAxesShown)) {
        case 1:
            OsSetSetupFlag(kFlagAxesShown, 0);
            break;
        case 2:
            OsSetSetupFlag(kFlagAxesShown, 1);
            break;
        default:
            OsSetSetupFlag(kFlagAxesShown, 2);
            OsSetSetupFlag(kFlagGridPoints, OsGetSetupFlag(kFlagGridPoints) == 1 ? 0 : 1);
            break;
    }
}

int GraphWindow::ClearAll(int, std::uint32_t) {
    EndMode(false);
    if (OsConfirmClearAll() != kOk) return 0;
    GraphController& c = *controller_;
    c.ClearItemCache();
    GrfSetViewWindowSetting0(0);
    GrfSetViewXLog(0);
    GrfSetViewYLog(0);
    c.Format = std::uint16_t(c.Format & ~(GrfFormat::kXLog | GrfFormat::kYLog));
    c.Zoom().ResetViewToInitial();
    c.Replot();
    pendingPlot_ = 0;
    UpdateMenuStates();
    return 0;
}

int GraphWindow::RunTextCommand(int, std::uint32_t) {
    if (!EndModeForCommand()) return 1;
    std::vector<char> text(kTextBytes + 1, 0);
    std::uint16_t answer = 0;
    {
        OsWindowHolder holder(
            new OsInputDialog(OsGetMessage(kTextTitle), "", text.data(), kTextChars, 0));
        answer = holder.Execute();
        holder.DestroyWindow();
    }
    if (answer != kOk) return 0;
    SetSketchText(text.data());
    GraphShowPrompt(kTextLabel);
    mode_ = GrfMode::kTextWait;
    return 0;
}

void GraphWindow::DrawSketchText(int column, int row) {
    GuiBitmap* layer = subView_->GraphLayer();
    GuiScreen* s = GuiGetScreen();
    if (!layer || !s || sketchText_.empty()) return;
    int height = 0;
    GuiMeasureText(MbString(sketchText_.c_str()), nullptr, &height, nullptr);
    GrfBeginBitmapDraw(subView_, layer);
    s->DrawText(nullptr, column, row - height + 1, sketchText_.c_str(), kTextPen, nullptr, -1);
    s->EndBitmapDraw(subView_);
}

int GraphWindow::RunFactorCommand(int, std::uint32_t) {
    EndMode(true);
    BcdReal factors[2] = {};
    for (int i = 0; i < 2; ++i)
        if (GrfReadCodeNumber(i == 0 ? kXFactorCode : kYFactorCode, &factors[i]) != 0)
            factors[i] = GrfRealInt(2);
    std::uint16_t answer = 0;
    {
        OsWindowHolder holder(new GrfInputDialog(OsGetMessage(kFactorTitle),
                                                 OsGetMessage(kXFactorPrompt), &factors[0],
                                                 OsGetMessage(kYFactorPrompt), &factors[1], true,
                                                 false, 0));
        answer = holder.Execute();
        holder.DestroyWindow();
    }
    if (answer != kOk) return 0;
    GrfWriteCodeNumber(kXFactorCode, factors[0]);
    GrfWriteCodeNumber(kYFactorCode, factors[1]);
    return 0;
}

int GraphWindow::PictureCommand(int command, std::uint32_t) {
    const bool store = command == GrfCommand::kStorePicture;
    char folder[GrfStoreRecallDialog::kMaxNameBytes + 1] = {};
    char name[GrfStoreRecallDialog::kMaxNameBytes + 1] = {};
    std::uint16_t answer = 0;
    {
        GuiWindow* dialog =
            store ? GrfStoreRecallDialog::GrfStoreRecallDialogStore(
                        OsGetMessage(kStoreTitle), folder, name, GrfStoreRecallDialog::kKindPicture)
                  : new GrfStoreRecallDialog(OsGetMessage(kRecallTitle), folder, name,
                                             GrfStoreRecallDialog::kKindPicture,
                                             GrfStoreRecallDialog::kRecall);
        OsWindowHolder holder(dialog);
        answer = holder.Execute();
        holder.DestroyWindow();
    }
    if (answer != kOk) return 0;
    const int code = store ? GrfStorePicture(folder, name, this) : GrfRecallPicture(folder, name, this);
    if (code != 0) OsErrorBox(code, false);
    return 0;
}

int GraphWindow::PlotStatRecords(int command, std::array<StatPlotData, 10>& records) {
    EndMode(false);
    mode_ = GrfMode::kBusy;
    if (controller_->DrawStatGraphs(command, records) != 0) return ReplotAfterFailure();
    pendingPlot_ = GrfCommand::kStatGraphs;
    mode_ = GrfMode::kIdle;
    return 0;
}

int GraphWindow::RunStatCommand(int command, std::uint32_t) {
    GraphStatusRefresh();
    EndMode(false);
    GrfStatServices& stats = GrfGlobals().stats;
    stats.deletePlotResultVars();
    std::array<StatPlotData, 10> records{};
    int error = 0;
    if (!stats.loadGraphColumns(records, command == GrfCommand::kStatSelectedGraphs, error,
                                false)) {
        controller_->ClearItemCache();
        pendingPlot_ = 0;
        controller_->Replot();
        return 1;
    }
    return PlotStatRecords(
        stats.readSysFlag() ? GrfCommand::kStatPlotSelected : GrfCommand::kStatPlot, records);
}

int GraphWindow::PlotSequences(int command, std::uint32_t) {
    EndMode(false);
    const bool sumShown = OsGetSetupFlag(kFlagSequenceSum) != 0;
    namespace C = GrfCommand;
    const bool sumPlot = command == C::kSequenceSumConnected || command == C::kSequenceStep;
    const int g = (sumShown || sumPlot) ? 2 : 1;
    const int s = GrfGetSequenceSetting4();
    const int style = s == 3 ? g + 2 : (s == 1 || s == 2 || s == 4) ? g + 1 : g;
    int sum = sumPlot ? 1 : 0;
    if ((command == C::kSequencePlot || command == C::kSequenceSumPlot) &&
        OsGetSetupFlag(kFlagSequenceSum) == 1) {
        sum = GrfAskSequenceType();
        if (sum < 0) {
            pendingPlot_ = 0;
            controller_->Replot();
            return 0;
        }
    }
    const bool connect = command == C::kSequencePlot || command == C::kSequenceGraph ||
                         command == C::kSequenceSumConnected || command == C::kWebPlot;
    mode_ = GrfMode::kBusy;
    if (controller_->DrawSequenceGraphs(style, sum, connect, command == C::kWebPlot) != 0)
        return ReplotAfterFailure();
    mode_ = GrfMode::kIdle;
    if (command == C::kSequenceSumPlot)
        pendingPlot_ = sum ? C::kSequenceStep : C::kSequenceConnected;
    else if (command == C::kSequencePlot)
        pendingPlot_ = sum ? C::kSequenceSumConnected : C::kSequenceGraph;
    else
        pendingPlot_ = std::uint16_t(command);
    if (command == C::kWebPlot) PostCommand(C::kTrace);
    return 0;
}

int GraphWindow::PlotPayloadText(const std::string& text) {
    EndMode(false);
    GraphController& c = *controller_;
    if (OsTestChanged(kWindowType) == 1) {
        if (c.PlotAll(true) != 0) {
            pendingPlot_ = 0;
            c.Replot();
            return 1;
        }
    }
    if (c.DrawFunctionText(text.c_str(), kTemporaryFunction, false) != 0)
        c.Replot();
    else
        GrfSetViewWindowSetting0(0);
    pendingPlot_ = 0;
    return 0;
}

int GraphWindow::RunBuiltIn(int command, std::uint32_t) {
    EndMode(false);
    const auto& dialog = GrfGlobals().editor.builtInDialog;
    std::string text;
    if (!dialog) {
        OsShowUnavailableBox();
        return 0;
    }
    if (dialog(command - GrfCommand::kBuiltInFirst, text) != kOk) return 0;
    // The text after "y=".
    const std::string function = text.size() > 2 ? text.substr(2) : std::string();
    if (controller_->DrawFunctionText(function.c_str(), kTemporaryFunction, false) != 0)
        controller_->Replot();
    return 0;
}

namespace {

// The first free editor row from the sheet's first row: 0 when none is.
int FreeEditorRow(int sheet) {
    const auto& read = GrfGlobals().editor.readSheetRow;
    for (int n = sheet * kSheetRows + 1; n <= kEditorRows; ++n) {
        GrfSheetRow row;
        if (read(n, row) == 0 || row.text.empty()) return n;
    }
    return 0;
}

bool HasEditorWindow() {
    OsApplication* app = OsCurrentApplication();
    if (!app) return false;
    OsAppView* active = app->ActiveWindow();
    if (active && active->TypeCode() == kEditorWindow) return true;
    OsAppView* other = app->OtherWindow(active);
    return other && other->TypeCode() == kEditorWindow;
}

}  // namespace

int GraphWindow::RunDrawShade(int, std::uint32_t) {
    GrfEditorServices& editor = GrfGlobals().editor;
    if (!editor.drawShadeDialog) {
        OsShowUnavailableBox();
        EndMode(false);
        return 0;
    }
    GrfShadeEntry entry;
    for (;;) {
        entry.relation.clear();
        if (editor.drawShadeDialog(entry) != kOk) break;
        if (entry.relation.empty()) {
            OsErrorBox(2, false);
            continue;
        }
        MbString tokens;
        int error = 0;
        GrfStrTokenize(tokens, MbString(entry.relation.c_str()), &error);
        if (error != 0) {
            OsErrorBox(error, false);
            continue;
        }
        // Kept in the graph editor's first free row, where it can be drawn
        // again; with every row used the shade is still drawn.
        const bool hasEditor = HasEditorWindow();
        const int sheet = hasEditor ? GrfGetGraph2DSetting0() : 0;
        if (const int n = FreeEditorRow(sheet < 0 ? 0 : sheet)) {
            GrfSheetRow row;
            row.typeCommand = kShadeRowType;
            row.text = std::string(tokens.Text(), std::size_t(tokens.ByteLength()));
            row.lineStyle = entry.pattern;
            row.selected = true;
            if (editor.writeSheetRow(n, row) == 0 && hasEditor) {
                if ((n - 1) / kSheetRows != sheet) GrfSetGraph2DSetting0((n - 1) / kSheetRows);
                editor.refreshRows();
            }
        }
        const int code = PlotShadeText(tokens.Text(), nullptr, nullptr, entry.pattern);
        if (code != 0) {
            OsErrorBox(code, false);
        } else {
            pendingPlot_ = GrfCommand::kDrawAll;
        }
        break;
    }
    EndMode(false);
    return 0;
}

int GraphWindow::PlotTemporaryItem(const std::string& text1, const std::string& text2,
                                   std::uint32_t flags, int row, bool removeAfter) {
    GraphController& c = *controller_;
    std::unique_ptr<GraphItem> item;
    if ((flags & 0x400) && (flags & 0x001))
        item = std::make_unique<GraphItem>(flags, text1.c_str(), text2.c_str(), row, 0);
    else
        item = std::make_unique<GraphItem>(flags, text1.c_str(), row, 0);
    if (c.ItemCount >= GraphController::kMaxItems) return 4;
    GraphItem* added = item.get();
    c.AddItem(std::move(item));
    subView_->RedrawNow();
    if (c.Format & GrfFormat::kGraphFunction) c.Readouts().ShowItemFormula(c.ItemCount - 1, false);
    int code = c.PrepareView(c.View, true);
    if (code == 0) {
        if (flags & 0x200)
            code = c.Sweeps().PlotFunctionOfY(*added, 0);
        else if (flags & 0x100)
            code = c.Sweeps().PlotFunctionOfX(*added, 0);
        else
            code = c.Sweeps().PlotParametric(*added, 0);
    }
    c.PrepareView(c.View, false);
    formulaLine_->SetText("");
    RedrawWindow();
    if (code != 0) {
        c.RemoveLastItem();
        pendingPlot_ = 0;
        c.Replot();
        return code;
    }
    // The picture keeps the graph; a ReDraw no longer shows it.
    if (removeAfter) c.RemoveLastItem();
    return 0;
}

int GraphWindow::PlotShadeText(const std::string& text, const BcdReal* lower,
                               const BcdReal* upper, int pattern) {
    GraphController& c = *controller_;
    int code = c.PrepareView(c.View, true);
    bool added = false;
    if (code == 0) {
        BcdReal low{}, high{};
        if (lower) {
            low = *lower;
        } else {
            BcdMakeNegInf(low);
        }
        if (upper) {
            high = *upper;
        } else {
            BcdMakePosInf(high);
        }
        const int kept = pattern >= 1 && pattern <= 5 ? pattern : 0;
        if (c.ItemCount >= GraphController::kMaxItems) {
            code = 4;
        } else {
            auto item = std::make_unique<GraphItem>(0xA008u, text.c_str(), kept, low, high);
            GraphItem* shade = item.get();
            c.AddItem(std::move(item));
            added = true;
            subView_->RedrawNow();
            code = c.Sweeps().PlotShadeType(*shade);
        }
    }
    c.PrepareView(c.View, false);
    formulaLine_->SetText("");
    RedrawWindow();
    if (code != 0) {
        if (added) c.RemoveLastItem();
        pendingPlot_ = 0;
        c.Replot();
        return code;
    }
    if (c.ItemCount > 30) c.RemoveLastItem();
    return 0;
}

bool GraphWindow::ReadyForDrop(bool changed) {
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(this);
    if (GuiMessageQueue* q = GuiGetMessageQueue()) q->PurgeTarget(this);
    EndMode(false);
    if (!changed) return true;
    GuiMessage cls;
    cls.type = GuiSignalType(kClsCommand, 8);
    cls.data = kClsCommand;
    cls.target = this;
    return Message(cls) == 0;
}

std::uint16_t GraphWindow::TakeDrop(GuiMessage&) {
    // The pen may be dropping what was dragged out of the field that holds
    // the key focus: it is asked for it.
    const std::unique_ptr<OsClipData> slot = GrfRequestDraggedContent(this);
    const auto* clip = dynamic_cast<const OsClipText*>(slot.get());
    if (!clip || !clip->Text().Text() || !clip->Text().Text()[0]) return kNotDropped;
    std::string text = clip->Text().Text();

    if (!ReadyForDrop(OsTestChanged(kWindowType) == 1)) return 0;
    GraphController& c = *controller_;
    if (text.find('=') != std::string::npos) {
        const char* relation = CasEvalXYRelation(text.c_str(), 0);
        if (!relation) {
            if (PlotDroppedRelation(text) != 0) {
                pendingPlot_ = 0;
                c.Replot();
            } else {
                GrfSetViewWindowSetting0(0);
            }
            return 0;
        }
        text = relation;
    }
    if (c.DrawFunctionText(text.c_str(), kTemporaryFunction, false) != 0) {
        pendingPlot_ = 0;
        c.Replot();
        EndMode(false);
    } else {
        GrfSetViewWindowSetting0(0);
    }
    return 0;
}

int GraphWindow::PlotDroppedRelation(const std::string& text) {
    return GrfPlotDroppedRelation(*this, text);
}

}  // namespace tl

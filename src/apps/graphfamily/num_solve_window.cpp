#include "apps/graphfamily/num_solve_window.h"

#include <algorithm>
#include <cstring>

#include "apps/graph/shared/controller/grf_commands.h"
#include "apps/graph/shared/grf_menus.h"
#include "apps/graph/shared/grf_window_commands.h"
#include "apps/graphfamily/num_solve_bars.h"
#include "apps/graphfamily/num_solve_dialogs.h"
#include "apps/graphfamily/num_solve_model.h"
#include "base/gui_point.h"
#include "base/mb_string.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_widget_paint.h"
#include "mathdisplay/mth_editor.h"
#include "numbers/bcd_text.h"
#include "os/os_boxes.h"
#include "os/os_tool_panel.h"
#include "os/os_window_factory.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
using GuiEditKeys::Key::kDown;
constexpr int kRowHeight = 11;
constexpr int kMaxValueLength = 15360;
constexpr int kBoxLimit = 15360;
constexpr std::uint16_t kEditStyle = 0x101;
constexpr std::uint16_t kYes = 1002;
constexpr std::uint16_t kClearAll = 3005;
constexpr int kChangeObserver = 217;
constexpr unsigned kEnteredSignal = 1;
constexpr std::uint16_t kToolStyle = 0x8000;
constexpr std::uint16_t kTools[] = {3009, 204, 207, 203};

constexpr auto kEditMenu = GrfMenu::EditorEditMenu(kClearAll);
const GuiMenuEntry kSolveMenu[] = {
    {"Execute", GuiText::kExecute, GrfCommand::kOpenSequenceRange, kOn, nullptr},
    GrfMenu::kEnd,
};
const GuiMenuEntry kToolsMenu[] = {
    {"Clear a-z", GuiText::kClearAZ, GrfCommand::kModify, kOn, nullptr},
    {"Initialize Bound", GuiText::kInitializeBound, GrfCommand::kTrace, kOn, nullptr},
    {"Convergence", GuiText::kConvergence, GrfCommand::kLinkSummary, kOn, nullptr},
    GrfMenu::kEnd,
};
// The bar shows its entries last first.
const GuiMenuEntry kBar[] = {
    GrfMenu::kIcon.Over(kToolsMenu),
    {"Solve", GuiText::kSolve, 0, kOn, kSolveMenu},
    GrfMenu::kEdit.Over(kEditMenu.data()),
    GrfMenu::kEnd,
};

const char* MsgText(int id, const char* fallback) {
    const char* text = GuiOsMessageText(id);
    return text && *text ? text : fallback;
}

std::string Msg(int id, const char* fallback) {
    return MsgText(id, fallback);
}

}  // namespace

NumSolveWindow::NumSolveWindow(const GuiRect& rect, OsApplication* app)
    : OsAppView(rect, nullptr, nullptr, app) {
    type_ = kWindowType;
    const GuiRect c = Client();
    prompt_ = GuiPrompt::GuiPromptAt(c.left + 1, c.top + 1, MsgText(126, "Equation:"), 1, 0x41,
                                     nullptr);
    Add(prompt_, false);
    const int top = c.top + 12;
    equation_ = new GrfRowField(this, GuiPoint{std::int16_t(c.left + 5), std::int16_t(top)},
                                GuiPoint{std::int16_t(c.right - 12), std::int16_t(top + 13)},
                                kEquationId, kBoxLimit, kBoxLimit);
    Add(equation_, true);
    const std::string text = NumSolveReadEquation();
    if (!text.empty()) equation_->SetLinearText(MbString(text.c_str()), false, false);
    // A vertical bar comes when the rows outgrow the window.
    SetScrollMode(GuiScrollMode::kAutoVertical);
    tolerance_ = NumSolveTolerance(10);
    BuildRows(false);
}

NumSolveWindow::~NumSolveWindow() {
    McsDeleteVar("@APLWORK", "num_vlst");
}

const GuiMenuEntry* NumSolveWindow::MenuDescription() {
    return kBar;
}

GuiBottomBar* NumSolveWindow::CreateBottomBar() {
    return new NumSolveSetupBar();
}

NumSolveSetupBar* NumSolveWindow::SetupBar() const {
    return dynamic_cast<NumSolveSetupBar*>(BottomBar());
}

void NumSolveWindow::RefreshSetupBar() {
    if (NumSolveSetupBar* bar = SetupBar()) bar->Update(&tolerance_);
}

void NumSolveWindow::BarsBuilt() {
    if (OsAppToolPanel* panel = IconPanel())
        for (std::uint16_t command : kTools)
            panel->AppendAtRight(new GuiBitmapButton(GuiRect(0, 0, 19, 13), NumSolveToolPicture(command),
                                                     command, kToolStyle, GuiType::kToolBarButton, true),
                                 false);
    RefreshSetupBar();
}

void NumSolveWindow::RemoveRows() {
    // The view must not hand the focus back to a line that is gone.
    if (std::find(values_.begin(), values_.end(), FocusChild()) != values_.end() ||
        (FocusChild() && (FocusChild() == lower_ || FocusChild() == upper_)))
        SetFocusChild(equation_->GetEditor());
    for (GuiObject* o : radios_) delete o;
    for (GuiObject* o : values_) delete o;
    for (GuiObject* o : others_) delete o;
    radios_.clear();
    values_.clear();
    others_.clear();
    names_.clear();
    lower_ = upper_ = nullptr;
}

void NumSolveWindow::BuildRows(bool showErrors) {
    RemoveRows();
    MthEditor* editor = equation_->GetEditor();
    const MbString line = editor ? MthEditGetText(*editor, false) : MbString();
    const std::string text = line.Text() ? line.Text() : "";
    if (text.empty()) return;
    const auto fail = [&](int code) {
        if (showErrors) OsErrorBox(code, false);
    };
    if (const int code = NumSolveListVariables(text, names_)) {
        names_.clear();
        fail(code);
        return;
    }
    BcdReal lower{}, upper{};
    if (const int code = NumSolveReadBounds(lower, upper)) {
        fail(code);
        return;
    }
    std::vector<std::string> shown(names_.size());
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (const int code = NumSolveValueText(names_[i], shown[i])) {
            fail(code);
            names_.clear();
            return;
        }
    const GuiRect c = Client();
    const GuiFont* font = GuiGetFont(GuiRadioButton::kFont);
    const int lockWidth = 10;
    int y = equation_->Frame().bottom + 2;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const std::string label = names_[i] + "=";
        const int x = c.left + lockWidth + 3;
        auto* radio = new GuiRadioButton(
            GuiRect(std::int16_t(x), std::int16_t(y + 1),
                    std::int16_t(x + 12 + GuiFontTextWidth(font, label.c_str())),
                    std::int16_t(y + 10)),
            label.c_str(), std::uint16_t(i + 1), 0xA000);
        Add(radio, false);
        auto* value = new GuiEditLine(GuiRect(radio->Frame().right, std::int16_t(y),
                                              std::int16_t(c.right - 10), std::int16_t(y + 9)),
                                      shown[i].c_str(), kValueLineId, kEditStyle, kMaxValueLength, true);
        Add(value, false);
        radios_.push_back(radio);
        values_.push_back(value);
        if (NumSolveIsLocked(names_[i])) {
            auto* lock = new GuiPrompt(GuiRect(c.left, std::int16_t(y), std::int16_t(c.left + 9),
                                               std::int16_t(y + 9)),
                                       "\xEE\x7B", 0, 0x2041);
            lock->SetFont(GuiGetFont(GuiPrompt::kDefaultFont));
            Add(lock, false);
            others_.push_back(lock);
        }
        y += kRowHeight;
    }
    char lowText[kBcdTextCapacity] = {}, highText[kBcdTextCapacity] = {};
    BcdToTextNormalZ(lower, lowText);
    BcdToTextNormalZ(upper, highText);
    // A label line keeps the pointer to its text, not a copy: the message
    // texts live as long as the program.
    const char* labels[2] = {MsgText(866, "Lower="), MsgText(867, "Upper=")};
    const GuiFont* plain = GuiGetFont(GuiEditLine::kFontId);
    for (int b = 0; b < 2; ++b) {
        const int w = GuiFontTextWidth(plain, labels[b]) + 2;
        auto* label = new GuiEditLine(GuiRect(c.left, std::int16_t(y), std::int16_t(c.left + w),
                                              std::int16_t(y + 9)),
                                      labels[b], 0, 0x41, 16, true);
        Add(label, false);
        others_.push_back(label);
        auto* value = new GuiEditLine(GuiRect(std::int16_t(c.left + w + 1), std::int16_t(y),
                                              std::int16_t(c.right - 10), std::int16_t(y + 9)),
                                      b == 0 ? lowText : highText, kValueLineId, kEditStyle,
                                      kMaxValueLength, true);
        Add(value, false);
        (b == 0 ? lower_ : upper_) = value;
        y += kRowHeight;
    }
    // The variable last solved for stays chosen; else the first.
    std::size_t chosen = 0;
    if (!chosen_.empty()) {
        const auto it = std::find(names_.begin(), names_.end(), chosen_);
        if (it == names_.end()) return;
        chosen = std::size_t(it - names_.begin());
    }
    if (radios_.empty()) return;
    radios_[chosen]->Select(true);
    GuiSetFocus(values_[chosen]);
    SetFocusChild(values_[chosen]);
}

int NumSolveWindow::StoreEquation() {
    MthEditor* editor = equation_->GetEditor();
    const MbString line = editor ? MthEditGetText(*editor, false) : MbString();
    const std::string text = line.Text() ? line.Text() : "";
    if (NumSolveStoreEquation(text) != 0) {
        OsErrorBox(4, false);
        return 4;
    }
    if (!text.empty()) {
        // The equation is shown in its natural form, from its left edge; the
        // box gives up the focus first, as its content is replaced.
        GuiSetFocus(this);
        equation_->SetLinearText(MbString(text.c_str()), false, false);
        if (MthEditor* shown = equation_->GetEditor())
            equation_->ShiftBy(equation_->Client().left - shown->Frame().left);
    }
    chosen_.clear();
    return 0;
}

int NumSolveWindow::RowIndex(const GuiEditLine* line) const {
    if (line == lower_) return kNumSolveLowerRow;
    if (line == upper_) return kNumSolveUpperRow;
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (values_[i] == line) return int(i + 1);
    return 0;
}

int NumSolveWindow::Commit(GuiEditLine* line) {
    const int row = RowIndex(line);
    if (row == 0) return 0;
    const std::string name = row <= int(names_.size()) ? names_[std::size_t(row - 1)] : "";
    std::string shown;
    const int code = NumSolveCommitValue(row, name, line->Text() ? line->Text() : "", shown);
    if (code == 0) line->SetText(shown.c_str());
    return code;
}

int NumSolveWindow::CommitAllValues() {
    std::vector<GuiEditLine*> lines = values_;
    if (lower_) lines.push_back(lower_);
    if (upper_) lines.push_back(upper_);
    for (GuiEditLine* line : lines) {
        if (!line->Text() || !*line->Text()) continue;
        if (const int code = Commit(line)) {
            GuiSetFocus(line);
            return code;
        }
    }
    return 0;
}

bool NumSolveWindow::Solve() {
    int checked = -1;
    for (std::size_t i = 0; i < radios_.size(); ++i)
        if (radios_[i]->IsSelected()) checked = int(i);
    if (checked < 0) return false;
    chosen_ = names_[std::size_t(checked)];
    MthEditor* editor = equation_->GetEditor();
    const MbString line = editor ? MthEditGetText(*editor, false) : MbString();
    NumSolveOutcome out;
    int storeCode = 0;
    const int code = NumSolveRun(line.Text() ? line.Text() : "", chosen_, tolerance_, out, storeCode);
    if (code != 0) {
        OsErrorBox(code, false);
        return false;
    }
    if (out.code == 0 || out.code == 29) {
        // A root that could not be stored is not reported as found.
        if (storeCode != 0) {
            OsErrorBox(storeCode, false);
            return false;
        }
        lastResult_ = out.lineA + "\r" + out.lineB;
        if (out.code == 0) {
            GrfRunBox(new GuiMessageWindow(Msg(868, "Result").c_str(), out.lineA.c_str(),
                                        out.lineB.c_str(), 34, 0, nullptr, 0, 1));
            return false;
        }
        auto* ask = new NumSolveContinueDialog(
            MsgText(868, "Result"), out.lineA, out.lineB,
            MsgText(872, "Did not converge.\rDo you wish to continue a calculation?"));
        return GrfRunBox(ask) == GuiButtonId::kYes;
    }
    if (out.code == 27) {
        GrfRunBox(new GuiMessageWindow(
            GuiMessageWindow::kShortForm, Msg(450, "WARNING!").c_str(),
            Msg(453, "Can't solve!\rAdjust initial value or bounds.\rThen try again.").c_str(),
            34, 0, nullptr, nullptr));
        return false;
    }
    OsErrorBox(out.code, false);
    return false;
}

void NumSolveWindow::DrawSelf(GuiScreen& screen) {
    OsAppView::DrawSelf(screen);
    // The line between the equation and the rows.
    const GuiRect c = Client();
    const int y = equation_->Frame().bottom + 1;
    screen.DrawLine(this, c.left, y, c.right, y, GuiPen{1, 1, 0}, 1, kGuiModeCopy);
}

void NumSolveWindow::Redraw() {
    CheckScrollBars();
    if (IsShown()) GuiRepaint(this);
}

void NumSolveWindow::RunExecute() {
    if (radios_.empty()) {
        if (StoreEquation() == 0) {
            BuildRows(true);
            Redraw();
        }
        return;
    }
    if (const int code = CommitAllValues()) {
        OsErrorBox(code, false);
        return;
    }
    for (bool again = true; again;) {
        again = Solve();
        BuildRows(true);
        Redraw();
    }
}

void NumSolveWindow::Convergence() {
    for (;;) {
        auto* dialog = new NumSolveConvergenceDialog(tolerance_);
        OsWindowHolder holder(dialog);
        if (holder.Execute() != GuiButtonId::kOk) {
            holder.DestroyWindow();
            return;
        }
        const int code = dialog->ReadSetting(tolerance_);
        holder.DestroyWindow();
        if (code == 0) break;
        OsErrorBox(code, false);
    }
    RefreshSetupBar();
}

int NumSolveWindow::RunCommand(int command) {
    switch (command) {
        case kExecuteCommand:
        case kExecuteButton:
            RunExecute();
            return 0;
        case 3011:
            Convergence();
            return 0;
        case 3007: {
            auto* box = new GuiMessageWindow(
                GuiMessageWindow::kShortForm, Msg(119, "Clear a-z").c_str(),
                Msg(113, "Are you sure you want to clear variables a-z in current folder?")
                    .c_str(),
                1058, 0, nullptr, nullptr);
            if (GrfRunBox(box) != kYes) return 0;
            char folder[9] = {}, name[9] = {};
            for (char c = 'a'; c <= 'z'; ++c) {
                name[0] = c;
                folder[0] = 0;
                if (OsResolveVar(folder, name) == 0) McsDeleteVar(folder, name);
            }
            for (char c = 'A'; c <= 'Z'; ++c) {
                name[0] = c;
                folder[0] = 0;
                if (OsResolveVar(folder, name) == 0) McsDeleteVar(folder, name);
            }
            BuildRows(true);
            Redraw();
            return 0;
        }
        case kClearAll:
            if (OsConfirmClearAll() != kYes) return 0;
            McsDeleteVar("system", "SolveEq");
            // An empty text needs the slot: the plain setter refuses it.
            equation_->SetLinearTextSlot(MbString(""), false, false);
            NumSolveResetBounds();
            BuildRows(true);
            Redraw();
            return 0;
        case kResetBoundsCommand:
            if (NumSolveResetBounds() != 0) OsErrorBox(4, false);
            if (StoreEquation() == 0) {
                BuildRows(true);
                Redraw();
            }
            return 0;
        case 203:
        case 204:
        case 207:
            OsOpenWindowOfType(std::int16_t(command), 0, 1);
            return 0;
        default:
            return 1;
    }
}

void NumSolveWindow::BoxExe(MthLineField*) {
    if (StoreEquation() == 0) {
        BuildRows(true);
        Redraw();
    }
}

void NumSolveWindow::BoxKey(MthLineField*, std::uint16_t key) {
    if (key == kDown && !values_.empty()) GuiSetFocus(values_[0]);
}

void NumSolveWindow::BoxResized() {
    Redraw();
}

std::uint16_t NumSolveWindow::Message(GuiMessage& m) {
    switch (m.type) {
        case MthEditorMsg::kFocusGained:
            // Entering the equation drops the rows (they come back from the
            // equation on EXE or Execute): queued as the box's signal 1, as
            // the line losing the focus is still at work.
            if (m.source == equation_->GetEditor() && !radios_.empty())
                if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
                    GuiMessage enter;
                    enter.type = GuiSignalType(kEquationId, kEnteredSignal);
                    enter.target = this;
                    enter.source = equation_;
                    queue->Push(enter);
                }
            return OsAppView::Message(m);
        case GuiMsg::kGainFocus:
            // The children's focus messages pass through here too.
            if (m.target != this) break;
            if (pendingBarRefresh_) {
                pendingBarRefresh_ = false;
            } else if (McsTestAndClearChanged(kChangeObserver)) {
                // Main memory changed meanwhile: the rows may be stale.
                if (MthEditor* editor = equation_->GetEditor()) GuiSetFocus(editor);
            }
            RefreshSetupBar();
            return OsAppView::Message(m);
        case GuiMsg::kLoseFocus:
            if (m.target == this) McsTestAndClearChanged(kChangeObserver);
            return OsAppView::Message(m);
        case OsMsg::kAfterLoop:
            RefreshSetupBar();
            return OsAppView::Message(m);
        default:
            break;
    }
    if (m.type == GuiSignalType(kEquationId, kEnteredSignal)) {
        if (!radios_.empty() && GuiGetPresentationManager() &&
            GuiGetPresentationManager()->KeyOwner() == equation_->GetEditor()) {
            RemoveRows();
            Redraw();
        }
        return 0;
    }
    // Signals of ids past 2039 do not fit a signed message type: decoded here
    // unsigned.
    const unsigned n = m.type - GuiSignalType(kValueLineId, 0);
    if (n < 16) {
        auto* line = dynamic_cast<GuiEditLine*>(m.source);
        std::vector<GuiEditLine*> lines = values_;
        if (lower_) lines.push_back(lower_);
        if (upper_) lines.push_back(upper_);
        const auto it = std::find(lines.begin(), lines.end(), line);
        if (it != lines.end()) {
            const std::size_t i = std::size_t(it - lines.begin());
            // The line that takes the focus is scrolled into the window.
            const auto moveTo = [this](GuiEditLine* next) {
                const GuiRect c = Client();
                const GuiRect f = next->Frame();
                if (f.top < c.top || f.bottom > c.bottom) {
                    const int down = c.top - f.top;
                    ScrollBy(0, down >= 0 ? down : c.bottom - f.bottom, true);
                }
                GuiSetFocus(next);
            };
            if (n == 11 && i > 0) moveTo(lines[i - 1]);
            if (n == 12 && i + 1 < lines.size()) moveTo(lines[i + 1]);
            if (n == 13) {
                if (const int code = Commit(line)) {
                    OsErrorBox(code, false);
                } else if (i + 1 < lines.size()) {
                    moveTo(lines[i + 1]);
                } else {
                    GuiSetFocus(this);
                }
            }
            Redraw();
            return 0;
        }
    }
    const int command = GrfCommandOf(m);
    if (command >= 0 && command != kValueLineId && RunCommand(command) == 0) return 0;
    return OsAppView::Message(m);
}

}  // namespace tl

#include "apps/graphfamily/conics_graph_window.h"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <memory>

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_graph_fn.h"
#include "algebra/text/cas_service_frame.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "apps/graph/shared/grf_menus.h"
#include "apps/graph/shared/grf_window_commands.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/grf_dropped_text.h"
#include "apps/graphfamily/conics_editor.h"
#include "apps/graphfamily/conics_pictures.h"
#include "base/mb_string.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "base/setup_snapshot.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_widget_paint.h"
#include "gui/gui_window.h"
#include "numbers/bcd_real.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

namespace EditKey = GuiEditKeys::Key;

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr std::uint16_t kDraw = 3098;
constexpr std::uint32_t kConicBit = 0x1000;
constexpr int kNoItems = 49;
constexpr int kCoordinateDigits = 9;
constexpr int kDecimalFlag = 4;
constexpr std::uint16_t kXcCode = 0xE430;
constexpr std::uint16_t kYcCode = 0xE431;

// Menu tables list their entries bottom first.
const GuiMenuEntry kSketchMenu[] = {
    {"Horizontal", GuiText::kHorizontal, GrfCommand::kSketchHorizontal, kOn, nullptr}, {"Vertical", GuiText::kVertical, GrfCommand::kSketchVertical, kOn, nullptr},
    {"Circle", GuiText::kCircle, GrfCommand::kSketchCircle, kOn, nullptr},     {"Text", GuiText::kText, GrfCommand::kSketchText, kOn, nullptr},
    {"Line", GuiText::kLine, GrfCommand::kSketchLine, kOn, nullptr},       {"Plot", GuiText::kPlot, GrfCommand::kSketchPlot, kOn, nullptr},
    {"Cls", GuiText::kCls, GrfCommand::kCls, kOn, nullptr},        GrfMenu::kEnd,
};
const GuiMenuEntry kSolveMenu[] = {
    {"y-Cal", GuiText::kYCal, GrfCommand::kYCal, kOn, nullptr},
    {"x-Cal", GuiText::kXCal, GrfCommand::kXCal, kOn, nullptr},
    {"y-Intercept", GuiText::kYIntercept, GrfCommand::kYIntercept, kOn, nullptr},
    {"x-Intercept", GuiText::kXIntercept, GrfCommand::kConicXIntercept, kOn, nullptr},
    {"Eccentricity", GuiText::kEccentricity, GrfCommand::kConicEccentricity, kOn, nullptr},
    {"Asymptotes", GuiText::kAsymptotes, GrfCommand::kConicAsymptotes, kOn, nullptr},
    {"Radius", GuiText::kRadius, GrfCommand::kConicRadius, kOn, nullptr},
    {"Center", GuiText::kCenter, GrfCommand::kConicCenter, kOn, nullptr},
    {"Latus Rectum Length", GuiText::kLatusRectumLength, GrfCommand::kConicLatusRectum, kOn, nullptr},
    {"Symmetry", GuiText::kSymmetry, GrfCommand::kConicSymmetry, kOn, nullptr},
    {"Directrix", GuiText::kDirectrix, GrfCommand::kConicDirectrix, kOn, nullptr},
    {"Vertex", GuiText::kVertex, GrfCommand::kConicVertex, kOn, nullptr},
    {"Focus", GuiText::kFocus, GrfCommand::kConicFocus, kOn, nullptr},
    GrfMenu::kEnd,
};
const GuiMenuEntry kAnalysisMenu[] = {
    {"G-Solve", GuiText::kGSolve, 0, kOn, kSolveMenu},
    {"Sketch", GuiText::kSketch, 0, kOn, kSketchMenu},
    {"Trace", GuiText::kTrace, GrfCommand::kTrace, kOn, nullptr},
    GrfMenu::kEnd,
};
const GuiMenuEntry kToolsMenu[] = {
    {"ReDraw", GuiText::kReDraw, kDraw, kOn, nullptr},
    GrfMenu::kSeparator,
    {"Recall Picture", GuiText::kRecallPicture, GrfCommand::kRecallPicture, kOn, nullptr},
    {"Store Picture", GuiText::kStorePicture, GrfCommand::kStorePicture, kOn, nullptr},
    GrfMenu::kEnd,
};
const std::array<GuiMenuEntry, 5> kBar = GrfMenu::PlotBar(kToolsMenu, kAnalysisMenu, GrfZoomMenu(false));
const std::array<GuiMenuEntry, 5> kReducedBar =
    GrfMenu::PlotBar(kToolsMenu, kAnalysisMenu, GrfZoomMenu(true));

std::string Element(const std::string& list, int index) {
    MbString out;
    GrfListElementText(out, list.c_str(), index);
    return out.Text() ? std::string(out.Text()) : std::string();
}

std::string Tokens(const std::string& display, int& error) {
    MbString out;
    GrfStrTokenize(out, MbString(display.c_str()), &error);
    return out.Text() ? std::string(out.Text()) : std::string();
}

bool IsSolveCommand(int command) {
    return command == GrfCommand::kYIntercept || command == GrfCommand::kYCal ||
           command == GrfCommand::kXCal ||
           (command >= GrfCommand::kConicXIntercept && command <= GrfCommand::kConicFocus);
}

bool IsPointCommand(int command) {
    return command == GrfCommand::kYIntercept || command == GrfCommand::kYCal ||
           command == GrfCommand::kXCal || command == GrfCommand::kConicXIntercept ||
           command == GrfCommand::kConicCenter || command == GrfCommand::kConicVertex ||
           command == GrfCommand::kConicFocus;
}

// Evaluates with decimal results off; the change bits of main memory are
// kept as they were, so that other windows do not take the evaluation for
// a change of their data.
int EvaluateExact(const std::string& text, std::string& result) {
    const int decimal = OsGetSetupFlag(kDecimalFlag);
    const McsChangeGuard guard;
    if (decimal == 1) OsSetSetupFlag(kDecimalFlag, 0);
    const int code = GrfEvaluateText(text, result);
    if (decimal == 1) OsSetSetupFlag(kDecimalFlag, 1);
    guard.Restore();
    return code;
}

// Evaluates with t kept as a variable besides x and y, so that a value
// stored in t does not replace the parameter of the drawing equations.
int EvaluateInT(const std::string& text, std::string& result) {
    if (const int code = CasPrepareVarNames("t", nullptr)) return code;
    const int code = GrfEvaluateText(text, result);
    CasEndCallHook2();
    return code;
}

}  // namespace

int ConicsFirstKind(const GraphController& c) {
    for (int i = 0; i < c.ItemCount; ++i)
        if (c.Items[i] && (c.Items[i]->Flags & kConicBit)) return c.Items[i]->Aux2;
    return 0;
}

int ConicsPlotEquation(GraphController& c) {
    while (c.ItemCount > 0) c.RemoveLastItem();
    auto fail = [](int code) {
        OsErrorBox(code, false);
        return 1;
    };
    std::string tokens;
    if (!ConicsReadEquation(tokens)) return fail(kNoItems);
    const std::string text = GrfDisplayText(tokens);
    if (text.empty()) return fail(kCasInvalidSyntax);
    std::string list;
    if (const int code = EvaluateExact("conicsForm(" + text + ",0)", list)) return fail(code);
    const std::string kindText = Element(list, 6);
    const int kind = kindText.empty() ? 0 : std::atoi(kindText.c_str());
    if (kind < 2) return fail(kCasInvalidSyntax);
    const std::string label = Element(list, 7);
    std::string coefficients, forms;
    if (const int code = GrfEvaluateText("subList(" + list + ",1,6)", coefficients))
        return fail(code);
    if (const int code = EvaluateInT(
            "conicsForm(" + coefficients + "," + std::to_string(kind + 17) + ")", forms))
        return fail(code);
    const bool function = (kind >= 2 && kind <= 5) || kind >= 14;
    for (int k = 0; k < (kind == 17 ? 2 : 1); ++k) {
        const std::string first = Element(forms, k);
        if (first.size() < 3) return fail(kCasInvalidSyntax);
        int error = 0;
        const std::string f = Tokens(first.substr(2), error);
        if (error) return fail(error);
        std::unique_ptr<GraphItem> item;
        if (function) {
            item = std::make_unique<GraphItem>(first[0] == 'x' ? 0x1208u : 0x1108u, f.c_str(), 0,
                                               0);
            item->ReadoutClass = 4;
        } else {
            const std::string second = Element(forms, 1);
            if (second.size() < 3) return fail(kCasInvalidSyntax);
            const std::string g = Tokens(second.substr(2), error);
            if (error) return fail(error);
            item = std::make_unique<GraphItem>(0x1409u, f.c_str(), g.c_str(), 0, 0);
            item->ReadoutClass = 20;
        }
        item->Aux2 = kind;
        item->Aux3 = label;
        c.AddItem(std::move(item));
    }
    return c.PlotAll(true);
}

ConicsGraphWindow::ConicsGraphWindow(const GuiRect& rect, OsApplication* app)
    : GraphWindow(rect, app) {
    SetWindowVariant(kVariant);
}

const GuiMenuEntry* ConicsGraphWindow::MenuDescription() {
    return CasNoSymbolicMode() == 1 ? kReducedBar.data() : kBar.data();
}

void ConicsGraphWindow::BarsBuilt() {
    if (OsAppToolPanel* panel = IconPanel()) {
        for (const std::uint16_t command :
             std::initializer_list<std::uint16_t>{211, 3098, OsSettingsCommand::kViewWindow, 3008, 3035, 3012, 3039}) {
            const GuiBitmap* picture = command == 211 || command == kDraw
                                           ? &ConicsToolPicture(command)
                                           : GrfGraphToolIcon(command);
            panel->AppendAtRight(new GuiBitmapButton(GuiRect(0, 0, 20, 14), picture, command,
                                                     0x8000, GuiType::kToolBarButton, true),
                                 false);
        }
    }
    UpdateMenuStates();
}

void ConicsGraphWindow::UpdateMenuStates() {
    GraphWindow::UpdateMenuStates();
    GuiMenuBar* bar = MenuBar();
    if (!bar) return;
    // The G-Solve items in menu order, found by their texts.
    static constexpr struct {
        int message;
        const char* text;
    } kItems[13] = {{836, "Focus"},        {837, "Vertex"},      {838, "Directrix"},
                    {839, "Symmetry"},     {846, "Latus Rectum Length"},
                    {840, "Center"},       {841, "Radius"},      {842, "Asymptotes"},
                    {843, "Eccentricity"}, {844, "x-Intercept"}, {714, "y-Intercept"},
                    {712, "x-Cal"},        {713, "y-Cal"}};
    const int mask = ConicsSolveMask(ConicsFirstKind(Controller()));
    for (int i = 0; i < 13; ++i) {
        const char* text = OsGetMessage(kItems[i].message);
        GuiMenuItem* item = bar->FindItemByText(text && text[0] ? text : kItems[i].text);
        if (item) item->SetEnabled(((mask >> i) & 1) != 0);
    }
}

int ConicsGraphWindow::RunCommand(int command, std::uint32_t value) {
    if (command == kDraw) {
        EndMode(false);
        if (ConicsPlotEquation(Controller()) == 0) {
            SetPendingPlot(kDraw);
        } else {
            SetPendingPlot(0);
            Controller().Replot();
        }
        UpdateMenuStates();
        return 0;
    }
    if (command == 211) {
        OsOpenWindowOfType(211, 0, 1);
        return 0;
    }
    if (IsSolveCommand(command)) {
        EndMode(false);
        if (Controller().ItemCount > 0) {
            const int result = SolveConics(command, 0);
            if (result == 2) {
                EndMode(false);
            } else {
                SetMode(kConicsSolveMode);
            }
        }
        GuiRepaint(this);
        return 0;
    }
    return GraphWindow::RunCommand(command, value);
}

std::uint16_t ConicsGraphWindow::KeyInMode(GuiMessage& m) {
    const int result = SolveConics(0, m.data);
    if (result == 2) EndMode(false);
    GuiRepaint(this);
    return 0;
}

std::uint16_t ConicsGraphWindow::GraphSubViewMessage(GuiMessage& m) {
    if (m.type == GuiMsg::kKey && Mode() == kConicsSolveMode) return KeyInMode(m);
    return GraphWindow::GraphSubViewMessage(m);
}

std::uint16_t ConicsGraphWindow::Drop() {
    std::string text;
    if (!GrfTakeDroppedText(text, this)) return 0;
    if (!ReadyForDrop(McsTestAndClearChanged(GraphWindow::kWindowType) == 1)) return 0;
    if (text.find('=') == std::string::npos) text += "=0";
    if (PlotDroppedRelation(text) != 0) {
        SetPendingPlot(0);
        Controller().Replot();
    } else {
        GrfSetViewWindowSetting0(0);
    }
    UpdateMenuStates();
    return 0;
}

std::uint16_t ConicsGraphWindow::Message(GuiMessage& m) {
    if (m.type == GuiMsg::kKey && Mode() == kConicsSolveMode) return KeyInMode(m);
    if (m.type == GuiMsg::kPenUp && GraphNotFocused()) return Drop();
    const int command = GrfCommandOf(m);
    if (command == 3512) {
        OsOpenWindowOfType(std::int16_t(m.data), 0, 1);
        return 0;
    }
    return GraphWindow::Message(m);
}

// ---- G-Solve ----

int ConicsGraphWindow::SolveConics(int command, int key) {
    GraphController& c = Controller();
    if (command != 0) {
        GrfPlotSession& s = c.BeginSession(command);
        command_ = command;
        index_ = 0;
        count_ = 1;
        item_ = c.ItemCount;
        for (int i = 0; i < c.ItemCount; ++i)
            if (c.Items[i] && (c.Items[i]->Flags & kConicBit)) {
                item_ = i;
                break;
            }
        s.Item = s.Item1 = item_;
        return Compute(true);
    }
    switch (key) {
        case EditKey::kEscape:
            if (GuiFormulaLine* line = FormulaLine()) line->SetText("");
            return 2;
        case EditKey::kLeft:
        case EditKey::kRight:
            if (count_ == 0) return 0;
            index_ = key == EditKey::kLeft ? (index_ + count_ - 1) % count_ : (index_ + 1) % count_;
            return Compute(false);
        case EditKey::kHome:
            if (count_ != 0 && c.Session) {
                c.Session->OutCode = c.WorldXToPixel(c.Session->PixX, pointX_) |
                                     c.WorldYToPixel(c.Session->PixY, pointY_);
                c.Readouts().ShowTraceCursor(false);
            }
            return 0;
        default:
            return 0;
    }
}

int ConicsGraphWindow::Compute(bool fromCommand) {
    GraphController& c = Controller();
    OsBusyBegin();
    if (item_ < 0 || item_ >= c.ItemCount || !c.Items[item_]) return 2;
    GraphItem& item = *c.Items[item_];
    if (c.Session) {
        c.Session->ItemFlags = item.Flags;
        c.Session->ReadoutClass = item.ReadoutClass;
        c.Session->WantSlope = 0;
    }
    std::string x, y;
    if (command_ == ConicsCommand::kYIntercept || command_ == ConicsCommand::kXIntercept ||
        command_ == ConicsCommand::kXCal || command_ == ConicsCommand::kYCal) {
        const int result = SolveByAlgebra(command_, fromCommand, x, y);
        if (result != 0) return result;
        return Finish(command_, x, y, fromCommand);
    }
    ConicsConic conic;
    if (const int code = ConicsReadConic(item.Aux3, conic)) {
        OsErrorBox(code, false);
        return 1;
    }
    const ConicsAnswer answer = ConicsGeometry(conic, command_, index_);
    if (!answer.found) return 2;
    count_ = answer.count;
    if (!answer.lines.empty()) {
        lineText_ = ConicsLinesText(answer.lines);
        DrawLines();
        if (!answer.corners.empty()) DrawRectangle(answer, conic.kind);
        return Finish(command_, "", "", fromCommand);
    }
    return Finish(command_, answer.x, answer.y, fromCommand);
}

int ConicsGraphWindow::SolveByAlgebra(int command, bool fromCommand, std::string& x,
                                      std::string& y) {
    GraphController& c = Controller();
    const std::string& label = c.Items[item_]->Aux3;
    std::string value;
    const bool needsValue = command == ConicsCommand::kXCal || command == ConicsCommand::kYCal;
    if (needsValue) {
        BcdReal entered{};
        if (fromCommand) {
            auto* dialog = GrfInputDialog::GrfInputDialogOne(
                "Enter Value", command == ConicsCommand::kXCal ? "y-value:" : "x-value:", &entered,
                0);
            OsWindowHolder holder(dialog);
            const std::uint16_t answer = holder.Execute();
            holder.DestroyWindow();
            if (answer != GuiButtonId::kOk) return 2;
        } else {
            entered = command == ConicsCommand::kXCal ? pointY_ : pointX_;
        }
        value = GrfCommandNumberText(entered);
    }
    std::string result;
    const int code = GrfEvaluateText(ConicsSolveText(command, label, value), result);
    auto notFound = [] {
        OsErrorBox(kCasNotFound, false);
        return 2;
    };
    if (code != 0 || result.empty() || result[0] != '{') return notFound();
    const std::string first = Element(result, 0);
    const std::string second = Element(result, 1);
    if (first.size() < 3) return notFound();
    count_ = second.empty() ? 1 : 2;
    if (index_ >= count_) index_ = 0;
    const std::string chosen = Element(result, index_);
    if (chosen.size() < 3) return notFound();
    BcdReal check{};
    if (GrfTextToRealResult(check, chosen.substr(2).c_str()) != 0 ||
        BcdClassify(check) != kBcdClassFinite)
        return notFound();
    const std::string solved = chosen.substr(2);
    switch (command) {
        case ConicsCommand::kYIntercept: x = "0"; y = solved; break;
        case ConicsCommand::kXIntercept: x = solved; y = "0"; break;
        case ConicsCommand::kXCal: x = solved; y = value; break;
        default: x = value; y = solved; break;
    }
    return 0;
}

int ConicsGraphWindow::Finish(int command, const std::string& x, const std::string& y,
                              bool fromCommand) {
    GraphController& c = Controller();
    (void)fromCommand;
    if (!x.empty() && GrfTextToRealResult(pointX_, x.c_str()) != 0) BcdMakeError(3, pointX_);
    if (!y.empty() && GrfTextToRealResult(pointY_, y.c_str()) != 0) BcdMakeError(3, pointY_);
    if (count_ != 0) {
        if (c.Session) {
            c.Session->X = pointX_;
            c.Session->Y = pointY_;
            c.Session->OutCode =
                c.WorldXToPixel(c.Session->PixX, pointX_) | c.WorldYToPixel(c.Session->PixY, pointY_);
        }
        // xc and yc through the number store, made when missing.
        int code = GrfWriteCodeNumber(kXcCode, pointX_);
        if (code == 0) code = GrfWriteCodeNumber(kYcCode, pointY_);
        if (code != 0) OsErrorBox(code, false);
    }
    c.Readouts().RemoveReadoutBoxes();
    if (IsPointCommand(command)) {
        c.Readouts().ShowXcYc(pointX_, pointY_);
    } else if (command == ConicsCommand::kEccentricity || command == ConicsCommand::kRadius ||
               command == ConicsCommand::kLatusRectum) {
        const char* label = command == ConicsCommand::kEccentricity ? "e="
                            : command == ConicsCommand::kRadius     ? "r="
                                                                    : "L=";
        if (GrfValueLabel* box = GraphReadout(1)) box->SetLabelAndValue(label, pointX_, kCoordinateDigits);
    } else if (GuiFormulaLine* line = FormulaLine()) {
        line->SetText(lineText_.c_str());
        line->MakeOwnCopy();
    }
    c.Readouts().ShowCommandTitle(command);
    if (count_ != 0) c.Readouts().ShowTraceCursor(false);
    return 0;
}

void ConicsGraphWindow::DrawLines() {
    // Each line drawn once as a temporary function.
    std::size_t start = 0;
    while (start < lineText_.size()) {
        std::size_t end = lineText_.find(",", start + 2);
        // A comma inside the value (no comma in a number) ends the line only
        // when it is followed by "x=" or "y=".
        while (end != std::string::npos && lineText_.compare(end + 2, 1, "=") != 0)
            end = lineText_.find(",", end + 1);
        const std::string one = lineText_.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (one.size() > 2) {
            int error = 0;
            const std::string tokens = Tokens(one.substr(2), error);
            if (!error) PlotTemporaryItem(tokens, "", one[0] == 'x' ? 0x208 : 0x108, 0, true);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

void ConicsGraphWindow::DrawRectangle(const ConicsAnswer& answer, int kind) {
    GraphController& c = Controller();
    std::vector<std::pair<int, int>> pixels;
    std::vector<bool> inside;
    for (const auto& corner : answer.corners) {
        BcdReal x{}, y{};
        int column = 0, row = 0;
        const bool ok = GrfTextToRealResult(x, corner.first.c_str()) == 0 &&
                        GrfTextToRealResult(y, corner.second.c_str()) == 0;
        const int code = ok ? (c.WorldXToPixel(column, x) | c.WorldYToPixel(row, y)) : 1;
        pixels.push_back({column, row});
        inside.push_back(code == 0);
    }
    c.PrepareView(c.View, true);
    if (kind == 11 || kind == 12) {
        if (pixels.size() == 2 && inside[0] && inside[1]) {
            const int x1 = pixels[0].first, y1 = pixels[0].second;
            const int x2 = pixels[1].first, y2 = pixels[1].second;
            c.Pixels().DrawLine(x1, y1, x2, y1, 7);
            c.Pixels().DrawLine(x2, y1, x2, y2, 6);
            c.Pixels().DrawLine(x2, y2, x1, y2, 7);
            c.Pixels().DrawLine(x1, y2, x1, y1, 6);
        }
    } else {
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::size_t j = (i + 1) % pixels.size();
            if (inside[i] && inside[j])
                c.Pixels().DrawLine(pixels[i].first, pixels[i].second, pixels[j].first,
                                    pixels[j].second, 5);
        }
    }
    c.PrepareView(c.View, false);
}

}  // namespace tl

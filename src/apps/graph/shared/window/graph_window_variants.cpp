#include "apps/graph/shared/window/graph_window_variants.h"

#include "algebra/kernel/cas_modes.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/editor/graph_editor_window.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/grf_program_entry.h"
#include "base/gui_bitmap.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_choice_button.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_keyboard.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

constexpr int kIconWidth = 21;
constexpr int kIconHeight = 15;
constexpr std::uint16_t kButtonStyle = 0x8000;
constexpr int kFlagStatChoice = 24;
constexpr int kFlagLinearRegKind = 51;
constexpr int kNoResult = 33;
constexpr int kAutoText = 114;
constexpr int kGraphFunctionText = 270;
constexpr std::uint16_t kGraphFunction = 1401;
constexpr int kReplotFailed = 135;

void AddToolButtons(OsAppToolPanel* panel, std::initializer_list<std::uint16_t> commands) {
    for (const std::uint16_t command : commands)
        panel->AppendAtRight(new GuiBitmapButton(GuiRect(0, 0, kIconWidth - 1, kIconHeight - 1),
                                                 GrfGraphToolIcon(command), command, kButtonStyle,
                                                 GuiType::kToolBarButton, true),
                             false);
}

const GuiIconChoice* SequenceChoices() {
    constexpr std::uint16_t kDerived = OsWindowRequestNumber::kSequenceDerivedFirst;
    static const GuiIconChoice table[] = {
        {GrfGraphChoiceIcon(kDerived), kDerived},
        {GrfGraphChoiceIcon(kDerived + 1), kDerived + 1},
        {GrfGraphChoiceIcon(kDerived + 2), kDerived + 2},
        {GrfGraphChoiceIcon(kDerived + 3), kDerived + 3},
        {GrfGraphChoiceIcon(kDerived + 4), kDerived + 4},
        {nullptr, 0}};
    return table;
}

const GuiChoice* StatChoices() {
    static const GuiChoice table[] = {
        {GrfGraphChoiceIcon(GrfCommand::kStatFirstSet), GrfCommand::kStatFirstSet},
        {GrfGraphChoiceIcon(GrfCommand::kStatSecondSet), GrfCommand::kStatSecondSet},
        {nullptr, 0}};
    return table;
}

// The calculation kind of a "Calc" item (1301 to 1313).
int CalculationKind(int command) {
    if (command == 1301) return 13;
    if (command == 1302) return 12;
    if (command >= 1303 && command <= 1310) return 11 - (command - 1303);
    if (command == 1311) return OsGetSetupFlag(kFlagLinearRegKind) == 1 ? 14 : 3;
    if (command == 1312) return 2;
    return 1;
}

}  // namespace

// ---- the sequence graph window ----

GraphWindowVariant3000::GraphWindowVariant3000(const GuiRect& rect, OsApplication* app)
    : GraphWindow(rect, app) {
    SetWindowVariant(kVariant);
}

const GuiMenuEntry* GraphWindowVariant3000::MenuDescription() {
    return GrfSequenceGraphMenus(CasNoSymbolicMode() == 1);
}

void GraphWindowVariant3000::BarsBuilt() {
    if (OsAppToolPanel* panel = IconPanel()) {
        choice_ = GuiIconButton::GuiIconButtonSized(0, 0, SequenceChoices(), 5, true, kButtonStyle,
                                                    kIconWidth, kIconHeight - 1);
        panel->AppendAtRight(choice_, false);
        AddToolButtons(panel, {GrfWindowType::kSequenceEditor, OsSettingsCommand::kViewWindow,
                               OsWindowRequestNumber::kSequenceRange, GrfWindowType::kSequenceRun});
        ShowSequenceChoice();
    }
    UpdateMenuStates();
}

void GraphWindowVariant3000::ShowSequenceChoice() {
    if (choice_) {
        choice_->ClampIndex(GrfGetSequenceSetting4());
        choice_->Draw();
    }
}

void GraphWindowVariant3000::MarkActive() {
    GraphWindow::MarkActive();
    ShowSequenceChoice();
}

int GraphWindowVariant3000::RunCommand(int command, std::uint32_t value) {
    if ((command >= OsWindowRequestNumber::kSequenceDerivedFirst &&
         command <= OsWindowRequestNumber::kSequenceDerivedLast) ||
        command == OsWindowRequestNumber::kSequenceRange ||
        command == GrfWindowType::kSequenceEditor || command == GrfWindowType::kSequenceRun) {
        OsOpenWindowOfType(std::int16_t(command), 0, 1);
        return 0;
    }
    if (command == 1914) ShowSequenceChoice();
    return GraphWindow::RunCommand(command, value);
}

// ---- the statistics graph window ----

GraphWindowVariant3002::GraphWindowVariant3002(const GuiRect& rect, OsApplication* app)
    : GraphWindow(rect, app) {
    SetWindowVariant(kVariant);
}

const GuiMenuEntry* GraphWindowVariant3002::MenuDescription() {
    return GrfStatGraphMenus(CasNoSymbolicMode() == 1);
}

void GraphWindowVariant3002::BarsBuilt() {
    if (OsAppToolPanel* panel = IconPanel()) {
        AddToolButtons(panel, {GrfWindowType::kStatistics, GraphEditorWindow::kStatWindowType,
                               GrfCommand::kStatGraphs, OsSettingsCommand::kViewWindow,
                               GrfCommand::kTrace, GrfCommand::kStatSettings, GrfWindowType::kMain,
                               GrfCommand::kZoomBox, GrfCommand::kZoomIn, GrfCommand::kZoomOut,
                               GrfCommand::kPan});
        choice_ = new GuiChoiceButton(GuiRect(0, 0, 18, 12), StatChoices(), kButtonStyle);
        panel->AppendAtRight(choice_, false);
    }
    UpdateMenuStates();
    if (choice_) choice_->SelectIndex(OsGetSetupFlag(kFlagStatChoice));
}

void GraphWindowVariant3002::UpdateMenuStates() {
    GraphWindow::UpdateMenuStates();
    GuiMenuBar* bar = MenuBar();
    if (!bar) return;
    // The automatic view has nothing to fit statistics graphs to.
    if (GuiMenuItem* item = bar->FindItemByText(OsGetMessage(kAutoText))) item->SetEnabled(false);
    if (OsGetMessage(kGraphFunctionText))
        bar->CheckItemQuiet(kGraphFunction, GrfGlobals().stats.readSysFlag() != 0);
}

void GraphWindowVariant3002::UpdateStatusBar() {
    GraphStatusRefresh();
    if (choice_) choice_->SelectIndex(OsGetSetupFlag(kFlagStatChoice));
}

std::uint16_t GraphWindowVariant3002::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(kGraphFunction, 9) || m.type == GuiSignalType(kGraphFunction, 10)) {
        GrfGlobals().stats.writeSysFlag(m.type == GuiSignalType(kGraphFunction, 9) ? 1 : 0);
        return 0;
    }
    // Cls redraws the statistics graphs, whoever asks.
    if (m.type == GuiSignalType(kClsCommand, 8)) {
        PostCommand(GrfCommand::kStatSelectedGraphs);
        return 0;
    }
    return GraphWindow::Message(m);
}

int GraphWindowVariant3002::PlotStatRecords(int command, std::array<StatPlotData, 10>& records) {
    kept_.reset();
    return GraphWindow::PlotStatRecords(command, records);
}

int GraphWindowVariant3002::KeepAndPlot(std::unique_ptr<std::array<StatPlotData, 10>> set) {
    kept_ = std::move(set);
    return RedrawStatGraphs(GrfCommand::kStatKeptGraphs);
}

int GraphWindowVariant3002::RedrawStatGraphs(int command) {
    if (!kept_) {
        GraphStatusShowCoordinates();
        return GraphWindow::RunCommand(command, 0);
    }
    GraphStatusRefresh();
    EndMode(false);
    GrfSetViewWindowSetting0(0);
    std::array<StatPlotData, 10> copy;
    GrfCopyStatPlotSet(*kept_, copy);
    GraphStatusShowCoordinates();
    return GraphWindow::PlotStatRecords(3091, copy);
}

int GraphWindowVariant3002::RunCalculation(int command) {
    const int kind = CalculationKind(command);
    if (OsKeyboardIsShown()) OsKeyboardFlip();
    GrfGlobals().stats.runCalculation(kind);
    if (OsKeyboardIsShown()) OsKeyboardFlip();
    const int code = GrfCmdDrawStat();
    // A failed plot has shown its own box.
    if (code != 0 && code != kReplotFailed) OsErrorBox(code, false);
    return 0;
}

int GraphWindowVariant3002::ClearAllStat() {
    GrfStatServices& stats = GrfGlobals().stats;
    stats.setGraphOn(1, 0);
    stats.deletePlotResultVars();
    return GraphWindow::RunCommand(1914, 0);
}

int GraphWindowVariant3002::RunCommand(int command, std::uint32_t value) {
    switch (command) {
        case 1300:
            if (!GrfGlobals().stats.showLastResult()) OsErrorBox(kNoResult, false);
            return 0;
        case 1914:
            return ClearAllStat();
        case GrfCommand::kStatSettings:
            if (GrfGlobals().stats.runGraphSettings()) PostCommand(kClsCommand);
            return 0;
        case GrfCommand::kStatFirstSet:
        case GrfCommand::kStatSecondSet:
            OsSetSetupFlag(kFlagStatChoice, std::uint8_t(command - GrfCommand::kStatFirstSet));
            UpdateStatusBar();
            return RedrawStatGraphs(GrfCommand::kStatSelectedGraphs);
        case GrfCommand::kStatGraphs:
        case GrfCommand::kStatSelectedGraphs:
        case GrfCommand::kStatKeptGraphs:
            return RedrawStatGraphs(command);
        case GrfWindowType::kMain:
        case GrfWindowType::kStatistics:
        case GraphEditorWindow::kStatWindowType:
            OsOpenWindowOfType(std::int16_t(command), 0, 1);
            return 0;
        default:
            if (command >= 1301 && command <= 1313) return RunCalculation(command);
            return GraphWindow::RunCommand(command, value);
    }
}

std::uint16_t GraphWindowVariant3002::FollowUp(std::uint16_t code) {
    switch (code) {
        case OsSettingsCommand::kResetSetup:
        case OsSettingsCommand::k3DFormat:
        case OsSettingsCommand::kGraphFormat:
            SubView()->UpdateDecorations();
            [[fallthrough]];
        case OsSettingsCommand::kBasicFormat:
            GraphStatusRefresh();
            [[fallthrough]];
        case OsSettingsCommand::kMemoryUsage:
        case OsSettingsCommand::kViewWindow: {
            UpdateMenuStates();
            GuiMessageQueue* q = GuiGetMessageQueue();
            if (App() && App()->ActiveWindow() == this && q && !q->QuitFlag())
                PostCommand(GrfCommand::kStatSelectedGraphs);
            return 0;
        }
        case 1914:
            EndMode(false);
            FormulaLine()->SetText("");
            SetPendingPlot(0);
            Controller().ClearItemCache();
            Controller().Replot();
            return 0;
        default:
            return 0;
    }
}

void GrfRegisterGraphWindowVariants() {
    OsRegisterWindowMaker(
        GraphWindowVariant3000::kVariant,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new GraphWindowVariant3000(rect, app);
        });
    OsRegisterWindowMaker(
        GraphWindowVariant3002::kVariant,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new GraphWindowVariant3002(rect, app);
        });
}

}  // namespace tl

#include "apps/graph/window/graph_window_variants.h"

#include "algebra/kernel/cas_modes.h"
#include "apps/graph/controller/graph_controller.h"
#include "apps/graph/controller/grf_records.h"
#include "apps/graph/window/graph_sub_view.h"
#include "apps/graph/window/grf_program_entry.h"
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
    static const GuiIconChoice table[] = {
        {GrfGraphChoiceIcon(3104), 3104}, {GrfGraphChoiceIcon(3105), 3105},
        {GrfGraphChoiceIcon(3106), 3106}, {GrfGraphChoiceIcon(3107), 3107},
        {GrfGraphChoiceIcon(3108), 3108}, {nullptr, 0}};
    return table;
}

const GuiChoice* StatChoices() {
    static const GuiChoice table[] = {
        {GrfGraphChoiceIcon(3095), 3095}, {GrfGraphChoiceIcon(3096), 3096}, {nullptr, 0}};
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
        AddToolButtons(panel, {210, OsSettingsCommand::kViewWindow, 3006, 216});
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
    if ((command >= 3104 && command <= 3108) || command == 3006 || command == 210 ||
        command == 216) {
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
        AddToolButtons(panel, {212, 3204, 3092, OsSettingsCommand::kViewWindow, 3008, 3094, 203, 3035, 3037, 3038, 3012});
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
        PostCommand(3207);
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
    return RedrawStatGraphs(3209);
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
        case 3094:
            if (GrfGlobals().stats.runGraphSettings()) PostCommand(3013);
            return 0;
        case 3095:
        case 3096:
            OsSetSetupFlag(kFlagStatChoice, std::uint8_t(command - 3095));
            UpdateStatusBar();
            return RedrawStatGraphs(3207);
        case 3092:
        case 3207:
        case 3209:
            return RedrawStatGraphs(command);
        case 203:
        case 212:
        case 3204:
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
                PostCommand(3207);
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

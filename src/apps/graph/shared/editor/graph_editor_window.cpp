#include "apps/graph/shared/editor/graph_editor_window.h"

#include <array>
#include <span>
#include <string>

#include "algebra/kernel/cas_modes.h"
#include "apps/graph/shared/controller/grf_commands.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/dialogs/grf_store_recall_dialog.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/editor/graph_function_row.h"
#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graph/shared/editor/grf_editor_dialogs.h"
#include "apps/graph/shared/editor/grf_editor_pictures.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/shared/editor/grf_graph_memory.h"
#include "apps/graph/shared/grf_menus.h"
#include "apps/graph/shared/window/graph_window.h"
#include "base/gui_bitmap.h"
#include "base/gui_point.h"
#include "base/host_services.h"
#include "base/mb_string.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_widget_paint.h"
#include "gui/gui_window.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_input_dialog.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"
#include "os/os_window_holder.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {
constexpr std::uint16_t kGrfDialogOk = 1002;
}  // namespace

namespace {

constexpr int kFlagInequalityOr = 33;
constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr std::uint16_t kCheck = GuiMenuFlag::kEnabled | GuiMenuFlag::kCheck;
constexpr int kIconWidth = 21;
constexpr int kIconHeight = 15;
// The chooser: a 19-pixel picture beside its arrow.
constexpr int kChoiceWidth = 19;

int SheetTypeFromFlag() {
    const int index = OsGetSetupFlag(kFlagRelation);
    return index == 12 ? GrfType::kShade : GrfTypeOfIndex(index >= 0 && index < 12 ? index : 0);
}

// ---- menus (stored bottom-up: the last entry before the end is shown first) ----

constexpr auto kEditMenu = GrfMenu::EditorEditMenu(kGrfClearAll);
const GuiMenuEntry kTypeMenu[] = {
    {"ShadeType", GuiText::kShadeType, GrfCommand::kTypeShade, kOn, nullptr},
    {"x\xEE\x12Type", GuiText::kXLessEqType, GrfCommand::kTypeXLessEq, kOn, nullptr},
    {"x\xEE\x13Type", GuiText::kXGreaterEqType, GrfCommand::kTypeXGreaterEq, kOn, nullptr},
    {"x<Type", GuiText::kXLessType, GrfCommand::kTypeXLess, kOn, nullptr},
    {"x>Type", GuiText::kXGreaterType, GrfCommand::kTypeXGreater, kOn, nullptr},
    {"y\xEE\x12Type", GuiText::kYLessEqType, GrfCommand::kTypeYLessEq, kOn, nullptr},
    {"y\xEE\x13Type", GuiText::kYGreaterEqType, GrfCommand::kTypeYGreaterEq, kOn, nullptr},
    {"y<Type", GuiText::kYLessType, GrfCommand::kTypeYLess, kOn, nullptr},
    {"y>Type", GuiText::kYGreaterType, GrfCommand::kTypeYGreater, kOn, nullptr},
    {"x=Type", GuiText::kXEqualType, GrfCommand::kTypeX, kOn, nullptr},
    {"ParamType", GuiText::kParamType, GrfCommand::kTypeParam, kOn, nullptr},
    {"r=Type", GuiText::kREqualType, GrfCommand::kTypeR, kOn, nullptr},
    {"y=Type", GuiText::kYEqualType, GrfCommand::kTypeY, kOn, nullptr},
    GrfMenu::kEnd,
};
const GuiMenuEntry kMemoryMenu[] = {
    {"Recall", -1, GrfCommand::kRecallFunctions, kOn, nullptr},
    {"Store", -1, GrfCommand::kStoreFunctions, kOn, nullptr},
    GrfMenu::kEnd,
};
const GuiMenuEntry kInequalityMenu[] = {
    {" or ", GuiText::kOr, GrfCommand::kInequalityOr, kCheck, nullptr},
    {" and ", GuiText::kAnd, GrfCommand::kInequalityAnd, kCheck, nullptr},
    GrfMenu::kEnd,
};
// The icon menu and the bar; the reduced ones leave out the trigonometric
// built-in functions.
std::array<GuiMenuEntry, 6> AppMenu(bool reduced) {
    return {{GrfMenu::kSheet.Over(GrfMenu::kSheetMenu),
             {"Inequality Plot", GuiText::kInequalityPlot, 0, kOn, kInequalityMenu},
             {"Built-In", GuiText::kBuiltIn, 0, kOn, GrfBuiltInMenu(reduced)},
             {"Draw Shade", GuiText::kDrawShade, GrfCommand::kDrawShade, kOn, nullptr},
             {"Dynamic Graph", GuiText::kDynamicGraph, GrfCommand::kDynamicGraph, kOn, nullptr},
             GrfMenu::kEnd}};
}
const std::array<GuiMenuEntry, 6> kAppMenu = AppMenu(false);
const std::array<GuiMenuEntry, 6> kAppMenuNoTrig = AppMenu(true);
constexpr GuiMenuEntry kMemoryTitle{"GMem", GuiText::kGMem, 0, kOn, kMemoryMenu};
const GuiMenuEntry kBar[] = {GrfMenu::kIcon.Over(kAppMenu.data()), kMemoryTitle, GrfMenu::kType.Over(kTypeMenu),
                             GrfMenu::kEdit.Over(kEditMenu.data()), GrfMenu::kEnd};
const GuiMenuEntry kBarNoTrig[] = {GrfMenu::kIcon.Over(kAppMenuNoTrig.data()), kMemoryTitle,
                                   GrfMenu::kType.Over(kTypeMenu), GrfMenu::kEdit.Over(kEditMenu.data()),
                                   GrfMenu::kEnd};

// The graph-type chooser's entries: the type menu's order.
const GuiIconChoice* TypeChoices() {
    static const auto table = [] {
        std::array<GuiIconChoice, 14> t{};
        for (int i = 0; i < GrfTypeChoiceCount() && i < 13; ++i)
            t[std::size_t(i)] = {GrfTypeChoicePicture(i), std::uint16_t(GrfTypeChoiceCode(i))};
        return t;
    }();
    return table.data();
}
const GuiMenuEntry kStatBar[] = {kMemoryTitle, GrfMenu::kType.Over(kTypeMenu), GrfMenu::kEdit.Over(kEditMenu.data()),
                                 GrfMenu::kEnd};

}  // namespace

// ---- panel ----

GraphSheetPanel::GraphSheetPanel(const GuiRect& rect)
    : GrfNamedSheetsT(rect, kGrfSheetCount,
                      {GrfSheetName, GrfDefaultSheetName, GrfSetSheetName, kGrfSheetNameMax}) {
    // Default names follow the language: the old base word goes.
    const std::string oldWord = GrfSheetBaseWord();
    GrfRelabelDefaultSheets(oldWord.c_str());
    GrfSetSheetBaseWord();
    SetTabTexts();
    type_ = SheetTypeFromFlag();
    OpenSheet(GrfGetGraph2DSetting0());
}

void GraphSheetPanel::FillSheet() {
    int top = BeginFill();
    GraphRowOwner owner = FunctionRowOwner();
    owner.exeDone = [this](GraphFunctionRow* row) { ExeDone(row); };
    for (int i = 1; i <= kGrfRowsPerSheet; ++i) {
        const int n = i + kGrfRowsPerSheet * Sheet();
        std::string text, yt;
        std::uint32_t word = 0;
        if (GrfFindRowFunction(n, text, yt, word)) {
            text = GrfFirstChars(GrfDisplayText(text), int(kGrfRowTextMax));
            yt = GrfFirstChars(GrfDisplayText(yt), int(kGrfRowTextMax));
        } else {
            word = GrfMakeGraphWord(type_, 0, false);
        }
        AddRow(top, text, yt, n, word, owner);
    }
    EndFill();
}

void GraphSheetPanel::ExeDone(GraphFunctionRow* row) {
    FocusAfter(row, true);
    if (OsApplication* app = OsCurrentApplication())
        if (auto* graph = dynamic_cast<GraphWindow*>(app->WindowOfType(GraphWindow::kWindowType)))
            if (graph->PendingPlot() == 3109 || graph->PendingPlot() == 3110) GrfPostToGraphWindow();
}

void GraphSheetPanel::TabChanged() {
    GrfSetGraph2DSetting0(Sheet());
    FillSheet();
}

void GraphSheetPanel::ClearAll() {
    type_ = GrfType::kY;
    ClearAllSheets(kGrfFunctionCount, GrfDeleteParametricPair);
    TabChanged();
}

void GraphSheetPanel::ClearSheet() {
    ClearCurrentSheet(kGrfRowsPerSheet, GrfDeleteParametricPair);
}

void GraphSheetPanel::Recall() {
    char folder[9] = {}, name[9] = {};
    auto* dialog = new GrfStoreRecallDialog(GuiOsMessageText(87), folder, name,
                                            kGrfGraphMemoryType, GrfStoreRecallDialog::kRecall);
    if (GrfRunBox(dialog) != GuiButtonId::kOk) return;
    if (const int code = GrfRecallGraphMemory(folder, name)) {
        OsErrorBox(code, false);
        return;
    }
    GrfPostCommand(Parent(), GrfSheetCommand::kRebuild);
}

void GraphSheetPanel::Store() {
    char folder[9] = {}, name[9] = {};
    GuiWindow* dialog = GrfStoreRecallDialog::GrfStoreRecallDialogStore(
        GuiOsMessageText(89), folder, name, kGrfGraphMemoryType);
    if (GrfRunBox(dialog) != GuiButtonId::kOk) return;
    if (const int code = GrfStoreGraphMemory(folder, name)) OsErrorBox(code, false);
}

void GraphSheetPanel::Command(int command) {
    if (SheetCommand(command)) return;
    if (command == GrfCommand::kRecallFunctions)
        Recall();
    else if (command == GrfCommand::kStoreFunctions)
        Store();
    else if (GrfTypeIndex(command) >= 0)
        ChooseType(command);
}

// ---- window ----

GraphEditorWindow::GraphEditorWindow(const GuiRect& rect, OsApplication* app, bool statistics)
    : GrfEditorWindowBase(rect, app, kWindowType), statistics_(statistics) {
    if (statistics) SetWindowVariant(kStatWindowType);
    panel_ = new GraphSheetPanel(Client());
    SetSheets(panel_);
    ClearChangesOnLeave();
}

GraphEditorWindow::~GraphEditorWindow() = default;

void GraphEditorWindow::SetInequalityMark() {
    const bool orMode = OsGetSetupFlag(kFlagInequalityOr) == 1;
    SetMenuItemMark(3190, !orMode);
    SetMenuItemMark(3191, orMode);
}

void GraphEditorWindow::MarkActive() {
    OsAppView::MarkActive();
    RefreshStatus();
    ShowTypeChoice();
    SetInequalityMark();
}

void GraphEditorWindow::BarsBuilt() {
    if (OsAppToolPanel* panel = IconPanel()) {
        // 0 stands for the graph-type chooser.
        static const std::uint16_t kTools[] = {3097, 3102, 0, OsSettingsCommand::kViewWindow, 3005, 3103};
        static const std::uint16_t kStatTools[] = {3091, 212, 0, OsSettingsCommand::kViewWindow};
        const bool stat = statistics_;
        for (std::uint16_t command : stat ? std::span<const std::uint16_t>(kStatTools)
                                          : std::span<const std::uint16_t>(kTools)) {
            if (command == 0) {
                typeChooser_ = GuiIconButton::GuiIconButtonSized(
                    0, 0, TypeChoices(), 4, true, 0x8000, kChoiceWidth, kIconHeight - 1);
                panel->AppendAtRight(typeChooser_, false);
                continue;
            }
            const GuiBitmap* icon =
                command == 3097 || command == 3091 ? GrfDrawGraphPicture() : GrfGraphToolIcon(command);
            panel->AppendAtRight(new GuiBitmapButton(GuiRect(0, 0, kIconWidth - 1, kIconHeight - 1),
                                                     icon, command, 0x8000,
                                                     GuiType::kToolBarButton, true),
                                 false);
        }
    }
    ShowTypeChoice();
    SetInequalityMark();
}

void GraphEditorWindow::ShowTypeChoice() {
    if (!typeChooser_) return;
    const int code = SheetTypeFromFlag();
    for (int i = 0; i < GrfTypeChoiceCount(); ++i)
        if (GrfTypeChoiceCode(i) == code && typeChooser_->CurrentIndex() != i) {
            typeChooser_->ClampIndex(i);
            if (typeChooser_->IsShown()) typeChooser_->Draw();
        }
}

const GuiMenuEntry* GraphEditorWindow::MenuDescription() {
    if (statistics_) return kStatBar;
    return CasNoSymbolicMode() == 1 ? kBarNoTrig : kBar;
}

void GraphEditorWindow::ChooseType(int code) {
    const int index = GrfTypeIndex(code);
    if (index < 0) return;
    OsSetSetupFlag(kFlagRelation, std::uint8_t(index));
    ShowTypeChoice();
    if (GraphStatusBar* bar = StatusBar()) {
        if (code == GrfType::kShade) {
            bar->EnterHintMode();
            bar->ShowShadeHint(true);
        } else {
            bar->Refresh();
        }
    }
    panel_->Command(code);
}

void GraphEditorWindow::OpenWindow(int request) {
    if (panel_->StoreAllRows(true)) return;
    OsOpenWindowOfType(std::int16_t(request), 0, 1);
}

int GraphEditorWindow::RunCommand(int command) {
    if (GrfTypeIndex(command) >= 0) {
        ChooseType(command);
        return 0;
    }
    switch (command) {
        case GrfCommand::kRecallFunctions:
        case GrfCommand::kStoreFunctions:
        case GrfSheetCommand::kDefaultName:
        case GrfSheetTabs::kRenameCommand:
        case GrfSheetCommand::kClearSheetConfirmed:
            panel_->Command(command);
            return 0;
        case GraphSheetPanel::kId:
            panel_->TabChanged();
            return 0;
        case GrfSheetCommand::kClearSheet:
            if (GrfConfirmClearSheet()) GrfPostCommand(this, GrfSheetCommand::kClearSheetConfirmed);
            return 0;
        case GrfSheetCommand::kRebuild:
        case GrfSheetCommand::kRefill:
            ShowTypeChoice();
            panel_->FillSheet();
            return 0;
        case 3190:
        case 3191:
            OsSetSetupFlag(kFlagInequalityOr, command == 3191 ? 1 : 0);
            SetInequalityMark();
            return 0;
        case 3089:
        case 3097:
        case 3005:
        case 3102:
        case 3103:
        case 3197:
            OpenWindow(command);
            return 0;
        case 3091: {
            // The statistics graphs with the editor's functions when their
            // columns load; else the graph alone.
            if (panel_->StoreAllRows(true)) return 0;
            std::array<StatPlotData, 10> records{};
            int error = 0;
            if (GrfGlobals().stats.loadGraphColumns(records, false, error, false)) {
                GrfGlobals().handedStatRecords = std::move(records);
                OsOpenWindowOfType(3093, 0, 1);
            } else {
                OsOpenWindowOfType(3097, 0, 1);
            }
            return 0;
        }
        case 3122:
            return panel_->StoreAllRows(true) ? 1 : 0;
        case kGrfClearAll:
            if (OsConfirmClearAll() != GuiButtonId::kOk) return 0;
            OsSetSetupFlag(kFlagRelation, 0);
            ShowTypeChoice();
            GrfSetGraph2DSetting0(0);
            if (GraphStatusBar* bar = StatusBar()) bar->Refresh();
            panel_->Command(kGrfClearAll);
            return 0;
        default:
            if (command >= 3143 && command <= 3153) {
                RunBuiltIn(command - 3143);
                return 0;
            }
            return 1;
    }
}

void GraphEditorWindow::RunBuiltIn(int entry) {
    std::string text;
    OsWindowHolder holder(new BuiltInFunctionDialog(entry, &text));
    const std::uint16_t answer = holder.Execute();
    holder.DestroyWindow();
    if (answer != kGrfDialogOk) return;
    // The factory's payload is one word: the text waits for the graph
    // window, which takes it with request 3090.
    GrfGlobals().handedPlotText = text;
    OsOpenWindowOfType(3090, 0, 1);
}

bool GraphEditorWindow::AfterLoop(int notice) {
    if (notice == OsSettingsCommand::kResetSetup) {
        RefreshStatus();
        ShowTypeChoice();
        panel_->ChooseType(GrfType::kY);
        GrfPostCommand(this, GrfSheetCommand::kRefill);
        return true;
    }
    if (notice == kGrfClearAll) {
        GrfPostCommand(this, GrfSheetCommand::kRefill);
        return true;
    }
    return GrfEditorWindowBase::AfterLoop(notice);
}

int GraphEditorWindow::TakeCommand(int command) {
    if (command == 1029) {
        GrfClearKeyEditor();
        return 0;
    }
    if (command == kGrfClearAll || command == GraphSheetPanel::kId ||
        (command >= 3000 && command <= 3210))
        return RunCommand(command);
    return 1;
}

void GrfRegisterEditorWindows() {
    // The editor's dialogs that the graph window opens.
    GrfEditorServices& editor = GrfGlobals().editor;
    editor.drawShadeDialog = [](GrfShadeEntry& entry) -> int {
        auto* dialog = new DrawShadeDialog(entry.lower.c_str(), entry.upper.c_str(),
                                           entry.xMin.c_str(), entry.xMax.c_str());
        OsWindowHolder holder(dialog);
        const std::uint16_t answer = holder.Execute();
        if (answer == kGrfDialogOk) {
            std::string texts[4];
            entry.relation = dialog->GetShadeText(&entry.pattern, texts);
            entry.lower = texts[0];
            entry.upper = texts[1];
            entry.xMin = texts[2];
            entry.xMax = texts[3];
        }
        holder.DestroyWindow();
        return answer;
    };
    editor.writeSheetRow = GrfWriteSheetRow;
    editor.refreshRows = [] {
        if (OsApplication* app = OsCurrentApplication())
            if (OsAppView* w = app->WindowOfType(GraphEditorWindow::kWindowType))
                GrfPostCommand(w, GrfSheetCommand::kRefill);
    };
    editor.builtInDialog = [](int entry, std::string& text) -> int {
        std::string result;
        OsWindowHolder holder(new BuiltInFunctionDialog(entry, &result));
        const std::uint16_t answer = holder.Execute();
        holder.DestroyWindow();
        if (answer == kGrfDialogOk) text = result;
        return answer;
    };
    OsRegisterWindowMaker(GraphEditorWindow::kWindowType,
                          [](const GuiRect& rect, OsApplication* app,
                             const OsWindowArgs&) -> OsAppView* {
                              return new GraphEditorWindow(rect, app, false);
                          });
    OsRegisterWindowMaker(GraphEditorWindow::kStatWindowType,
                          [](const GuiRect& rect, OsApplication* app,
                             const OsWindowArgs&) -> OsAppView* {
                              return new GraphEditorWindow(rect, app, true);
                          });
}

}  // namespace tl

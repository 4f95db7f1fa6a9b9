#include "os/os_frames.h"

#include <array>

#include "algebra/kernel/cas_modes.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "os/os_app_table.h"
#include "os/os_app_view.h"
#include "os/os_ending_screen_dialog.h"
#include "os/os_keyboard.h"
#include "os/os_state.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"

namespace tl {

namespace {

namespace SettingCmd = OsSettingsCommand;

// ---- menus ----

namespace R = OsWindowRequestNumber;

namespace Cmd = OsFrameCommand;

constexpr uint16_t kOn = GuiMenuFlag::kEnabled;

constexpr int32_t kKeyboardText = GuiText::kKeyboard;
constexpr int32_t kKeyboardTextGraphs = GuiText::kKeyboardGraphs;
constexpr uint16_t kViewWindowModal = OsWindowRequestNumber::kViewWindow;

// The default settings entries with the window entries (given in display
// order) between "Default Setup" and "Keyboard", set off by separators.
// Stored bottom entry first, as every menu table.
template <std::size_t N>
constexpr std::array<GuiMenuEntry, N + 18> SettingsItems(const std::array<GuiMenuEntry, N>& windows,
                                                         int32_t keyboardText,
                                                         uint16_t viewCommand) {
    std::array<GuiMenuEntry, N + 18> out{};
    std::size_t i = 0;
    out[i++] = GuiMenuMessageEntry(GuiText::kClose, OsMsg::kCloseWindow);
    out[i++] = kGuiMenuSeparator;
    out[i++] = GuiMenuMessageEntry(keyboardText, OsCommand::kKeyboard);
    out[i++] = kGuiMenuSeparator;
    for (std::size_t k = N; k > 0; --k) out[i++] = windows[k - 1];
    out[i++] = kGuiMenuSeparator;
    out[i++] = GuiMenuMessageEntry(GuiText::kDefaultSetup, SettingCmd::kResetSetup);
    out[i++] = GuiMenuMessageEntry(GuiText::kCommunication, SettingCmd::kCommunication);
    out[i++] = GuiMenuMessageEntry(GuiText::kPresentation, SettingCmd::kPresentation);
    out[i++] = GuiMenuMessageEntry(GuiText::kFinancialFormat, SettingCmd::kFinancialFormat);
    out[i++] = GuiMenuMessageEntry(GuiText::kAdvancedFormat, SettingCmd::kAdvancedFormat);
    out[i++] = GuiMenuMessageEntry(GuiText::kGeometryFormat, SettingCmd::kGeometryFormat);
    out[i++] = GuiMenuMessageEntry(GuiText::k3DFormat, SettingCmd::k3DFormat);
    out[i++] = GuiMenuMessageEntry(GuiText::kGraphFormat, SettingCmd::kGraphFormat);
    out[i++] = GuiMenuMessageEntry(GuiText::kBasicFormat, SettingCmd::kBasicFormat);
    out[i++] = kGuiMenuSeparator;
    out[i++] = GuiMenuMessageEntry(GuiText::kViewWindow, viewCommand);
    out[i++] = GuiMenuMessageEntry(GuiText::kVariableManager, SettingCmd::kMemoryUsage);
    out[i++] = kGuiMenuEnd;
    return out;
}

template <std::size_t N>
constexpr auto Items(const std::array<GuiMenuEntry, N>& windows, int32_t keyboardText,
                     uint16_t viewCommand = SettingCmd::kViewWindow) {
    return SettingsItems<N>(windows, keyboardText, viewCommand);
}

constexpr auto kMainItems =
    Items<1>({GuiMenuMessageEntry(GuiText::kMain, R::kMain)}, kKeyboardText);
constexpr auto kSequenceItems =
    Items<5>({GuiMenuMessageEntry(GuiText::kSequenceEditor, R::kSequenceEditor),
              GuiMenuMessageEntry(GuiText::kTable, R::kSequenceTable),
              GuiMenuMessageEntry(GuiText::kGraph, R::kSequenceGraph),
              GuiMenuMessageEntry(GuiText::kSequenceRun, R::kSequenceRun),
              GuiMenuMessageEntry(GuiText::kMain, R::kMain)},
             kKeyboardTextGraphs);
constexpr auto kNumSolveItems =
    Items<4>({GuiMenuMessageEntry(GuiText::kNumSolve, R::kNumSolve),
              GuiMenuMessageEntry(GuiText::kGraphEditorWindow, R::kGraphEditor),
              GuiMenuMessageEntry(GuiText::k3DGraphEditor, R::kGraph3DEditor),
              GuiMenuMessageEntry(GuiText::kMain, R::kMain)},
             kKeyboardTextGraphs);
constexpr auto kConicsItems =
    Items<3>({GuiMenuMessageEntry(GuiText::kConicsEditor, R::kConicsEditor),
              GuiMenuMessageEntry(GuiText::kGraph, R::kConicsGraph),
              GuiMenuMessageEntry(GuiText::kMain, R::kMain)},
             kKeyboardTextGraphs);
constexpr auto k3DGraphItems =
    Items<3>({GuiMenuMessageEntry(GuiText::k3DGraphEditor, R::kGraph3DEditor),
              GuiMenuMessageEntry(GuiText::k3DGraph, R::kGraph3D),
              GuiMenuMessageEntry(GuiText::kMain, R::kMain)},
             kKeyboardTextGraphs, kViewWindowModal);
constexpr auto kGraphTableItems =
    Items<5>({GuiMenuMessageEntry(GuiText::kGraphEditorWindow, R::kGraphEditor),
              GuiMenuMessageEntry(GuiText::kGraph, R::kGraph),
              GuiMenuMessageEntry(GuiText::kTable, R::kAnyTable),
              GuiMenuMessageEntry(GuiText::kStatEditor, R::kStatEditor),
              GuiMenuMessageEntry(GuiText::kMain, R::kMain)},
             kKeyboardTextGraphs);
constexpr auto kStatisticsItems = Items<4>(
    {GuiMenuMessageEntry(GuiText::kStatEditor, R::kStatEditor),
     GuiMenuMessageEntry(GuiText::kMain, R::kMain), GuiMenuMessageEntry(GuiText::kGraph, R::kGraph),
     GuiMenuMessageEntry(GuiText::kGraphEditorWindow, R::kStatGraphEditor)},
    kKeyboardTextGraphs);
constexpr auto kProgramItems =
    Items<5>({GuiMenuMessageEntry(GuiText::kProgramLoader, Cmd::kLoader),
              GuiMenuMessageEntry(GuiText::kProgramEditor, Cmd::kEditor),
              GuiMenuMessageEntry(GuiText::kProgramOutput, Cmd::kOutput),
              GuiMenuMessageEntry(GuiText::kTextFileContents, Cmd::kTextFile),
              GuiMenuMessageEntry(GuiText::kMain, Cmd::kMain)},
             kKeyboardTextGraphs);
constexpr auto kPictureItems =
    Items<3>({GuiMenuMessageEntry(GuiText::kPicture, OsMsg::kBringMainForward), kGuiMenuSeparator,
              GuiMenuMessageEntry(GuiText::kEndingScreen, Cmd::kEndingScreen)},
             kKeyboardText);
constexpr auto kFinancialItems =
    Items<3>({GuiMenuMessageEntry(GuiText::kFinancial, OsMsg::kBringMainForward),
              GuiMenuMessageEntry(GuiText::kSpreadsheetWindow, R::kSpreadsheet),
              GuiMenuMessageEntry(GuiText::kStatEditor, R::kStatEditor)},
             kKeyboardText);
constexpr auto kDiffEqItems =
    Items<1>({GuiMenuMessageEntry(GuiText::kDiffEqGraph, OsMsg::kBringMainForward)}, kKeyboardText);
constexpr auto kGeometryItems = Items<1>(
    {GuiMenuMessageEntry(GuiText::kGeometry, OsMsg::kBringMainForward)}, kKeyboardTextGraphs);
constexpr auto kSpreadsheetItems =
    Items<1>({GuiMenuMessageEntry(GuiText::kSpreadsheet, OsMsg::kBringMainForward)}, kKeyboardText);
constexpr auto kNotefolioItems =
    Items<1>({GuiMenuMessageEntry(GuiText::kNotefolio, OsMsg::kBringMainForward)}, kKeyboardText);

// The top entry is the settings glyph.
constexpr std::array<GuiMenuEntry, 2> Top(const GuiMenuEntry* items) {
    return {GuiMenuEntry{nullptr, GuiText::kSettingsTitle, OsCommand::kSettings, kOn, items},
            kGuiMenuEnd};
}

constexpr auto kMainMenu = Top(kMainItems.data());
constexpr auto kSequenceMenu = Top(kSequenceItems.data());
constexpr auto kNumSolveMenu = Top(kNumSolveItems.data());
constexpr auto kConicsMenu = Top(kConicsItems.data());
constexpr auto k3DGraphMenu = Top(k3DGraphItems.data());
constexpr auto kGraphTableMenu = Top(kGraphTableItems.data());
constexpr auto kStatisticsMenu = Top(kStatisticsItems.data());
constexpr auto kProgramMenu = Top(kProgramItems.data());
constexpr auto kPictureMenu = Top(kPictureItems.data());
constexpr auto kFinancialMenu = Top(kFinancialItems.data());
constexpr auto kDiffEqMenu = Top(kDiffEqItems.data());
constexpr auto kGeometryMenu = Top(kGeometryItems.data());
constexpr auto kSpreadsheetMenu = Top(kSpreadsheetItems.data());
constexpr auto kNotefolioMenu = Top(kNotefolioItems.data());

// ---- event filters ----

enum class Filter : std::uint8_t {
    kOpens,        // the listed commands open their own number
    kGeometry,     // 1913 to a Geometry main window as 1031
    kNotefolio,    // 1913 to a Notefolio main window as 1039
    kForward1913,  // 1913 forwarded to the main window
    kPicture,      // kForward1913, and 2304 the "Ending Screen" dialog
    kProgram,      // the Program application's keys and commands
    kNone,
};

struct FrameRow {
    Filter filter;
    std::array<std::uint16_t, 8> opens;  // zero-terminated
    std::uint16_t remapFrom;             // a command that opens another number
    std::uint16_t remapTo;
    const GuiMenuEntry* menu;
};

constexpr std::array<std::uint16_t, 8> kNoOpens{};

// By application number, 0 to 14.
constexpr FrameRow kFrames[] = {
    {Filter::kNone, kNoOpens, 0, 0, nullptr},
    {Filter::kOpens, {R::kMain}, 0, 0, kMainMenu.data()},
    {Filter::kNotefolio, kNoOpens, 0, 0, kNotefolioMenu.data()},
    {Filter::kOpens,
     {R::kMain, R::kStatEditor, R::kStatGraphEditor, R::kStatTest, R::kStatInterval,
      R::kStatDistribution, R::kStatInvDistribution},
     R::kGraph,
     R::kStatGraph,
     kStatisticsMenu.data()},
    {Filter::kForward1913, kNoOpens, 0, 0, kSpreadsheetMenu.data()},
    {Filter::kOpens,
     {R::kMain, R::kGraph, R::kGraphEditor, R::kStatEditor, R::kAnyTable},
     0,
     0,
     kGraphTableMenu.data()},
    {Filter::kOpens, {R::kMain, R::kGraph3D, R::kGraph3DEditor}, 0, 0, k3DGraphMenu.data()},
    {Filter::kGeometry, kNoOpens, 0, 0, kGeometryMenu.data()},
    {Filter::kOpens, {R::kMain, R::kConicsEditor, R::kConicsGraph}, 0, 0, kConicsMenu.data()},
    {Filter::kForward1913, kNoOpens, 0, 0, kDiffEqMenu.data()},
    {Filter::kOpens,
     {R::kMain, R::kGraphEditor, R::kGraph3DEditor, R::kNumSolve},
     0,
     0,
     kNumSolveMenu.data()},
    {Filter::kOpens,
     {R::kMain, R::kSequenceEditor, R::kSequenceRun, R::kSequenceGraph, R::kSequenceTable},
     0,
     0,
     kSequenceMenu.data()},
    {Filter::kNone, kNoOpens, 0, 0, kFinancialMenu.data()},
    {Filter::kPicture, kNoOpens, 0, 0, kPictureMenu.data()},
    {Filter::kProgram, kNoOpens, 0, 0, kProgramMenu.data()},
};
constexpr int kFrameCount = int(sizeof kFrames / sizeof kFrames[0]);

const FrameRow& Row(int app) {
    return kFrames[(app > 0 && app < kFrameCount) ? app : 0];
}

namespace Type {
constexpr uint8_t kNotefolio = 201;
constexpr uint8_t kGeometry = 206;
constexpr uint8_t kProgramLoader = 213;
constexpr uint8_t kProgramEditor = 214;
constexpr uint8_t kDecorated = 151;
}  // namespace Type

constexpr uint16_t Signal(uint16_t command) {
    return GuiSignalType(command, 8);
}

uint16_t Open(uint16_t number) {
    OsOpenWindowOfType(std::int16_t(number), 0, 1);
    return 0;
}

// The message, retyped, to the window.
uint16_t SendAs(OsAppView* window, GuiMessage message, uint16_t type, GuiObject* source) {
    message.type = type;
    message.target = window;
    message.source = source;
    return window->Message(message);
}

}  // namespace

std::uint16_t OsCommandOf(const GuiMessage& message) {
    // Read unsigned: commands from 2040 up (the wizards' 3200, the editors'
    // 3001) have types past 32767.
    const std::uint16_t t = message.type;
    if (t < GuiSignalType(0, 8) || (t & 15) != 8) return 0;
    return std::uint16_t((t >> 4) - 8);
}

const GuiMenuEntry* OsFrameMenu(int appNumber) {
    if (appNumber <= 0 || appNumber >= kFrameCount) return nullptr;
    return kFrames[appNumber].menu;
}

OsFrame::OsFrame(const GuiRect& frame, int appNumber) : OsApplication(frame, 0), app_(appNumber) {}

NfoApplication::NfoApplication(const GuiRect& frame) : OsFrame(frame, OsApp::kNotefolio) {}

const GuiMenuEntry* OsFrame::MenuDescription() {
    const GuiMenuEntry* menu = OsFrameMenu(app_);
    return menu ? menu : OsApplication::MenuDescription();
}

uint16_t OsFrame::Message(GuiMessage& m) {
    const FrameRow& row = Row(app_);
    const uint16_t command = OsCommandOf(m);
    OsAppView* main = MainWindow();
    switch (row.filter) {
        case Filter::kOpens:
            if (command == 0) break;
            if (command == row.remapFrom) return Open(row.remapTo);
            for (uint16_t n : row.opens)
                if (n != 0 && n == command) return Open(n);
            break;
        case Filter::kGeometry:
        case Filter::kNotefolio: {
            const bool geometry = row.filter == Filter::kGeometry;
            if (command == Cmd::kHandOver && main &&
                main->TypeCode() == (geometry ? Type::kGeometry : Type::kNotefolio))
                return SendAs(main, m, Signal(geometry ? 1031 : 1039), m.source);
            break;
        }
        case Filter::kPicture:
            if (command == Cmd::kEndingScreen) {
                OsOpenEndingScreenDialog();
                return 0;
            }
            [[fallthrough]];
        case Filter::kForward1913:
            if (command == Cmd::kHandOver && main) {
                // The application's own copy came back: it goes no further.
                if (m.source == this) return 0;
                return SendAs(main, m, m.type, this);
            }
            break;
        case Filter::kProgram: {
            bool handled = false;
            const uint16_t answer = ProgramMessage(m, command, handled);
            if (handled) return answer;
            break;
        }
        case Filter::kNone:
            break;
    }
    return OsApplication::Message(m);
}

uint16_t OsFrame::ProgramKey48(GuiMessage& m) {
    const auto& running = OsGlobals().windows.programRunning;
    bool blocked = !(running && running());
    if (GuiPresentationManager* pm = GuiGetPresentationManager())
        for (GuiObject* o = pm->KeyOwner(); o && !blocked; o = o->Parent())
            blocked = o->TypeCode() == Type::kDecorated || o->TypeCode() == GuiType::kMessageWindow;
    if (blocked) return 0;
    OsAppView* main = MainWindow();
    if (!main || main == ActiveWindow()) return OsApplication::Message(m);
    m.target = main;
    return main->Message(m);
}

uint16_t OsFrame::ProgramMessage(GuiMessage& m, uint16_t command, bool& handled) {
    handled = true;
    switch (m.type) {
        case GuiMsg::kCloseApplication:
        case GuiMsg::kPowerOff:
            // A program's decimal results end with the application.
            CasSetDecimalResult(0);
            handled = false;
            return 0;
        case 48:
            return ProgramKey48(m);
        default:
            break;
    }
    OsAppView* active = ActiveWindow();
    OsAppView* main = MainWindow();
    switch (command) {
        case Cmd::kLoader: {
            if (!active || active->TypeCode() == Type::kProgramLoader) return 0;
            if (!ActivePartner()) {
                GuiMessage close;
                close.type = OsMsg::kCloseWindow;
                close.target = active;
                close.source = this;
                if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(close);
                return 0;
            }
            if (main) ShowWindowInHalf(active, main, true);
            return 0;
        }
        case Cmd::kEditor: {
            if (active && active->TypeCode() == Type::kProgramEditor) {
                OsKeyboardShow();
                return 0;
            }
            OsAppView* partner = ActivePartner();
            if (partner && partner->TypeCode() == Type::kProgramEditor) {
                ActivateWindow(partner);
                if (GuiPresentationManager* pm = GuiGetPresentationManager())
                    pm->MoveFocusTo(partner);
                OsKeyboardShow();
                return 0;
            }
            return main ? SendAs(main, m, Signal(Cmd::kEditorCommand), this) : 0;
        }
        case Cmd::kOutput:
        case Cmd::kTextFile: {
            const auto& commands = OsGlobals().windows.programCommands;
            if (auto it = commands.find(command); it != commands.end() && it->second) it->second();
            return 0;
        }
        case Cmd::kMain:
            return Open(R::kMain);
        default:
            handled = false;
            return 0;
    }
}

}  // namespace tl

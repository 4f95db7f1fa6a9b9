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

constexpr uint16_t kOn = GuiMenuFlag::kEnabled;

constexpr GuiMenuEntry Item(int32_t message, uint16_t command) {
    return GuiMenuEntry{nullptr, message, command, kOn, nullptr};
}
constexpr GuiMenuEntry kSeparator{nullptr, -1, 0, GuiMenuFlag::kSeparator, nullptr};
constexpr GuiMenuEntry kEnd{nullptr, -1, 0, 0, nullptr};

constexpr int32_t kKeyboardText = 984;
constexpr int32_t kKeyboardTextGraphs = 51;
constexpr uint16_t kViewWindowModal = 3004;

// The default settings entries with the window entries (given in display
// order) between "Default Setup" and "Keyboard", set off by separators.
// Stored bottom entry first, as every menu table.
template <std::size_t N>
constexpr std::array<GuiMenuEntry, N + 18> SettingsItems(const std::array<GuiMenuEntry, N>& windows,
                                                         int32_t keyboardText,
                                                         uint16_t viewCommand) {
    std::array<GuiMenuEntry, N + 18> out{};
    std::size_t i = 0;
    out[i++] = Item(40, OsMsg::kCloseWindow);  // Close
    out[i++] = kSeparator;
    out[i++] = Item(keyboardText, 46);  // Keyboard
    out[i++] = kSeparator;
    for (std::size_t k = N; k > 0; --k) out[i++] = windows[k - 1];
    out[i++] = kSeparator;
    out[i++] = Item(223, SettingCmd::kResetSetup);        // Default Setup
    out[i++] = Item(11, SettingCmd::kCommunication);      // Communication
    out[i++] = Item(10, SettingCmd::kPresentation);       // Presentation
    out[i++] = Item(1568, SettingCmd::kFinancialFormat);  // Financial Format
    out[i++] = Item(1631, SettingCmd::kAdvancedFormat);   // Advanced Format
    out[i++] = Item(1679, SettingCmd::kGeometryFormat);   // Geometry Format
    out[i++] = Item(222, SettingCmd::k3DFormat);          // 3D Format
    out[i++] = Item(221, SettingCmd::kGraphFormat);       // Graph Format
    out[i++] = Item(220, SettingCmd::kBasicFormat);       // Basic Format
    out[i++] = kSeparator;
    out[i++] = Item(155, viewCommand);  // View Window
    out[i++] = Item(154, SettingCmd::kMemoryUsage);  // Variable Manager
    out[i++] = kEnd;
    return out;
}

template <std::size_t N>
constexpr auto Items(const std::array<GuiMenuEntry, N>& windows, int32_t keyboardText,
                     uint16_t viewCommand = SettingCmd::kViewWindow) {
    return SettingsItems<N>(windows, keyboardText, viewCommand);
}

constexpr auto kMainItems = Items<1>({Item(1, 203)}, kKeyboardText);
constexpr auto kSequenceItems =
    Items<5>({Item(24, 210), Item(21, 3003), Item(19, 3000), Item(30, 216), Item(1, 203)},
             kKeyboardTextGraphs);
constexpr auto kNumSolveItems =
    Items<4>({Item(7, 217), Item(22, 208), Item(23, 209), Item(1, 203)}, kKeyboardTextGraphs);
constexpr auto kConicsItems =
    Items<3>({Item(25, 211), Item(19, 3001), Item(1, 203)}, kKeyboardTextGraphs);
constexpr auto k3DGraphItems =
    Items<3>({Item(23, 209), Item(20, 207), Item(1, 203)}, kKeyboardTextGraphs, kViewWindowModal);
constexpr auto kGraphTableItems =
    Items<5>({Item(22, 208), Item(19, 204), Item(21, 3198), Item(26, 212), Item(1, 203)},
             kKeyboardTextGraphs);
constexpr auto kStatisticsItems =
    Items<4>({Item(26, 212), Item(1, 203), Item(19, 204), Item(22, 3204)}, kKeyboardTextGraphs);
constexpr auto kProgramItems =
    Items<5>({Item(27, 500), Item(28, 501), Item(29, 502), Item(34, 503), Item(1, 504)},
             kKeyboardTextGraphs);
constexpr auto kPictureItems =
    Items<3>({Item(1580, 3884), kSeparator, Item(986, 2304)}, kKeyboardText);
constexpr auto kFinancialItems =
    Items<3>({Item(1567, 3884), Item(1512, 228), Item(26, 212)}, kKeyboardText);
constexpr auto kDiffEqItems = Items<1>({Item(1581, 3884)}, kKeyboardText);
constexpr auto kGeometryItems = Items<1>({Item(9, 3884)}, kKeyboardTextGraphs);
constexpr auto kSpreadsheetItems = Items<1>({Item(1416, 3884)}, kKeyboardText);
constexpr auto kNotefolioItems = Items<1>({Item(0, 3884)}, kKeyboardText);

// The top entry is the settings glyph.
constexpr std::array<GuiMenuEntry, 2> Top(const GuiMenuEntry* items) {
    return {GuiMenuEntry{nullptr, GuiText::kSettingsTitle, OsCommand::kSettings, kOn, items}, kEnd};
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
    {Filter::kOpens, {203}, 0, 0, kMainMenu.data()},
    {Filter::kNotefolio, kNoOpens, 0, 0, kNotefolioMenu.data()},
    {Filter::kOpens, {203, 212, 3204, 3200, 3201, 3202, 3211}, 204, 3002, kStatisticsMenu.data()},
    {Filter::kForward1913, kNoOpens, 0, 0, kSpreadsheetMenu.data()},
    {Filter::kOpens, {203, 204, 208, 212, 3198}, 0, 0, kGraphTableMenu.data()},
    {Filter::kOpens, {203, 207, 209}, 0, 0, k3DGraphMenu.data()},
    {Filter::kGeometry, kNoOpens, 0, 0, kGeometryMenu.data()},
    {Filter::kOpens, {203, 211, 3001}, 0, 0, kConicsMenu.data()},
    {Filter::kForward1913, kNoOpens, 0, 0, kDiffEqMenu.data()},
    {Filter::kOpens, {203, 208, 209, 217}, 0, 0, kNumSolveMenu.data()},
    {Filter::kOpens, {203, 210, 216, 3000, 3003}, 0, 0, kSequenceMenu.data()},
    {Filter::kNone, kNoOpens, 0, 0, kFinancialMenu.data()},
    {Filter::kPicture, kNoOpens, 0, 0, kPictureMenu.data()},
    {Filter::kProgram, kNoOpens, 0, 0, kProgramMenu.data()},
};
constexpr int kFrameCount = int(sizeof kFrames / sizeof kFrames[0]);

const FrameRow& Row(int app) {
    return kFrames[(app > 0 && app < kFrameCount) ? app : 0];
}

namespace Cmd {
constexpr uint16_t kHandOver = 1913;
constexpr uint16_t kEndingScreen = 2304;
constexpr uint16_t kLoader = 500;
constexpr uint16_t kEditor = 501;
constexpr uint16_t kOutput = 502;
constexpr uint16_t kTextFile = 503;
constexpr uint16_t kMain = 504;
constexpr uint16_t kEditorCommand = 3001;
}  // namespace Cmd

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
            return Open(203);
        default:
            handled = false;
            return 0;
    }
}

}  // namespace tl

#include "os/os_launcher.h"

#include "gui/gui_app_handover.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_app_table.h"
#include "os/os_app_view.h"
#include "os/os_frames.h"
#include "os/os_icon_menu.h"
#include "os/os_keyboard.h"
#include "os/os_screen_halves.h"
#include "os/os_state.h"

namespace tl {

namespace {

enum class Area : std::uint8_t { kFull, kUpper };
// Whether the application is added before its main window is named.
enum class Order : std::uint8_t { kAddThenMain, kMainThenAdd };

struct LaunchRow {
    std::uint16_t mainKey;
    Area area;
    Order order;
    std::int32_t arg0, arg1, arg2;
    std::uint16_t lowerKey;  // 0: none
};

namespace Key {
constexpr std::uint16_t kNotefolio = 201;
constexpr std::uint16_t kMain = 203;
constexpr std::uint16_t kGraph = 204;
constexpr std::uint16_t kGeometry = 206;
constexpr std::uint16_t k3DGraph = 207;
constexpr std::uint16_t kGraphEditor = 208;
constexpr std::uint16_t k3DEditor = 209;
constexpr std::uint16_t kSequenceEditor = 210;
constexpr std::uint16_t kConicsEditor = 211;
constexpr std::uint16_t kStatistics = 212;
constexpr std::uint16_t kProgramLoader = 213;
constexpr std::uint16_t kNumSolve = 217;
constexpr std::uint16_t kPresentation = 220;
constexpr std::uint16_t kSpreadsheet = 228;
constexpr std::uint16_t kPicture = 232;
constexpr std::uint16_t kDiffEqEquations = 235;
constexpr std::uint16_t kFinancial = 236;
constexpr std::uint16_t kDiffEqGraph = 239;
constexpr std::uint16_t kConicsGraph = 3001;
constexpr std::uint16_t kSequenceTable = 3003;
}  // namespace Key

// Applications 1 to 14 and 15 (Presentation's window), by number.
constexpr LaunchRow kLaunchRows[] = {
    {},
    {Key::kMain, Area::kFull, Order::kAddThenMain, 0, 0, 0, 0},
    {Key::kNotefolio, Area::kFull, Order::kMainThenAdd, 0, 0, 0, 0},
    {Key::kStatistics, Area::kUpper, Order::kAddThenMain, 0, 1, 1, 0},
    {Key::kSpreadsheet, Area::kFull, Order::kMainThenAdd, 1, 0, 0, 0},
    {Key::kGraphEditor, Area::kUpper, Order::kAddThenMain, 0, 0, 0, Key::kGraph},
    {Key::k3DEditor, Area::kUpper, Order::kAddThenMain, 0, 0, 0, Key::k3DGraph},
    {Key::kGeometry, Area::kFull, Order::kMainThenAdd, 0, 1, 0, 0},
    {Key::kConicsEditor, Area::kUpper, Order::kAddThenMain, 0, 0, 0, Key::kConicsGraph},
    {Key::kDiffEqGraph, Area::kFull, Order::kMainThenAdd, 1, 0, 0, 0},
    {Key::kNumSolve, Area::kFull, Order::kAddThenMain, 0, 0, 0, 0},
    {Key::kSequenceEditor, Area::kUpper, Order::kAddThenMain, 0, 0, 0, Key::kSequenceTable},
    {Key::kFinancial, Area::kFull, Order::kMainThenAdd, 0, 0, 0, 0},
    {Key::kPicture, Area::kFull, Order::kMainThenAdd, 1, 0, 0, 0},
    {Key::kProgramLoader, Area::kFull, Order::kAddThenMain, 0, 0, 0, 0},
    {Key::kPresentation, Area::kUpper, Order::kAddThenMain, 0, 0, 0, 0},
};

GuiRect ScreenRect() {
    return GuiRect(0, 0, std::int16_t(OsLcdWidth() - 1), std::int16_t(OsLcdHeight() - 1));
}

bool HasMaker(std::uint16_t key) {
    const auto& makers = OsWindows().windows;
    const auto it = makers.find(key);
    return it != makers.end() && it->second;
}

bool HasApplication(int number) {
    const auto& apps = OsWindows().applications;
    const auto it = apps.find(number);
    return it != apps.end() && it->second;
}

OsAppView* Make(std::uint16_t key, const GuiRect& rect, OsApplication* app, std::int32_t a0 = 0,
                std::int32_t a1 = 0, std::int32_t a2 = 0) {
    if (!HasMaker(key)) return nullptr;
    OsWindowArgs args;
    args.request = std::int16_t(key);
    args.variant = key;
    args.arg0 = a0;
    args.arg1 = a1;
    args.arg2 = a2;
    return OsWindows().windows.at(key)(rect, app, args);
}

// The frame or the registered application object of the number.
OsApplication* MakeApplication(int number) {
    if (number >= OsApp::kPresentation) {
        if (!HasApplication(number)) return nullptr;
        return OsWindows().applications.at(number)(ScreenRect());
    }
    if (number == OsApp::kNotefolio) return new NfoApplication(ScreenRect());
    return new OsFrame(ScreenRect(), number);
}

// The application with its main window (and lower window) placed; none when
// the main window cannot be built.
OsApplication* Build(int number) {
    const LaunchRow& row = kLaunchRows[number];
    if (!HasMaker(row.mainKey)) return nullptr;
    OsApplication* app = MakeApplication(number);
    if (!app) return nullptr;
    const GuiRect rect = row.area == Area::kUpper ? OsUpperHalfRect() : OsFullAppRect();
    OsAppView* main = Make(row.mainKey, rect, app, row.arg0, row.arg1, row.arg2);
    if (!main) {
        delete app;
        return nullptr;
    }
    if (row.order == Order::kAddThenMain) {
        app->AddWindow(main, true);
        app->SetMainWindow(main);
    } else {
        app->SetMainWindow(main);
        app->AddWindow(main, true);
    }
    if (row.lowerKey)
        if (OsAppView* lower = Make(row.lowerKey, OsLowerHalfRect(), app))
            app->AddLowerWindow(lower, true);
    return app;
}

int AddToManager(GuiPresentationManager* pm, OsApplication* app) {
    if (!app) return 0;
    if (!pm) {
        delete app;
        return 0;
    }
    pm->Add(app, true);
    return 1;
}

int LaunchNumber(GuiPresentationManager* pm, int number) {
    return AddToManager(pm, Build(number));
}

void SelectKeyboardTab(int tab) {
    OsKeyboardWindow();
    if (OsKeyboardController* keyboard = OsKeyboardControllerGet()) keyboard->SelectTab(tab);
}

constexpr OsLauncher kLaunchers[kOsAppRecordCount] = {
    OsLaunchIconMenu,      OsLaunchMain,        OsLaunchNotefolio, OsLaunchStatistics,
    OsLaunchSpreadsheet,   OsLaunchGraphTable,  OsLaunch3DGraph,   OsLaunchGeometry,
    OsLaunchConics,        OsLaunchDiffEqGraph, OsLaunchNumSolve,  OsLaunchSequence,
    OsLaunchFinancial,     OsLaunchPicture,     OsLaunchProgram,   OsLaunchPresentation,
    OsLaunchCommunication, OsLaunchSystem,
};

}  // namespace

int OsLaunchIconMenu(GuiPresentationManager* pm) {
    if (!pm) return 0;
    pm->Add(new OsIconMenu(ScreenRect()), true);
    return 1;
}

int OsLaunchMain(GuiPresentationManager* pm) {
    return LaunchNumber(pm, OsApp::kMain);
}

int OsLaunchNotefolio(GuiPresentationManager* pm) {
    return LaunchNumber(pm, OsApp::kNotefolio);
}

int OsLaunchStatistics(GuiPresentationManager* pm) {
    return LaunchNumber(pm, OsApp::kStatistics);
}

int OsLaunchSpreadsheet(GuiPresentationManager* pm) {
    return LaunchNumber(pm, OsApp::kSpreadsheet);
}

int OsLaunchGraphTable(GuiPresentationManager* pm) {
    return LaunchNumber(pm, OsApp::kGraphTable);
}

int OsLaunch3DGraph(GuiPresentationManager* pm) {
    return LaunchNumber(pm, OsApp::k3DGraph);
}

int OsLaunchGeometry(GuiPresentationManager* pm) {
    return LaunchNumber(pm, OsApp::kGeometry);
}

int OsLaunchConics(GuiPresentationManager* pm) {
    return LaunchNumber(pm, OsApp::kConics);
}

int OsLaunchDiffEqGraph(GuiPresentationManager* pm) {
    OsApplication* app = Build(OsApp::kDiffEqGraph);
    if (!app) return 0;
    // The graph opens its equations beside it; they end up above it.
    OsAppView* graph = app->MainWindow();
    if (OsAppView* equations = Make(Key::kDiffEqEquations, OsLowerHalfRect(), app, 1)) {
        app->AddLowerWindow(equations, true);
        app->SwapHalves();
    }
    if (!AddToManager(pm, app)) return 0;
    if (OsAppView* partner = app->OtherWindow(graph)) {
        app->ActivateWindow(partner);
        pm->MoveFocusTo(partner);
    }
    return 1;
}

int OsLaunchNumSolve(GuiPresentationManager* pm) {
    return LaunchNumber(pm, OsApp::kNumSolve);
}

int OsLaunchSequence(GuiPresentationManager* pm) {
    return LaunchNumber(pm, OsApp::kSequence);
}

int OsLaunchFinancial(GuiPresentationManager* pm) {
    return LaunchNumber(pm, OsApp::kFinancial);
}

int OsLaunchPicture(GuiPresentationManager* pm) {
    return LaunchNumber(pm, OsApp::kPicture);
}

int OsLaunchProgram(GuiPresentationManager* pm) {
    OsApplication* app = Build(OsApp::kProgram);
    if (!app) return 0;
    SelectKeyboardTab(1);
    return AddToManager(pm, app);
}

int OsLaunchPresentation(GuiPresentationManager* pm) {
    if (!AddToManager(pm, Build(OsApp::kPresentation))) return 0;
    OsKeyboardShow();
    SelectKeyboardTab(1);
    if (OsApplication* app = OsCurrentApplication()) {
        GuiScreen* screen = GuiGetScreen();
        if (screen) screen->BeginDraw(app);
        app->InvalidateClient();
        app->Draw();
        if (screen) screen->EndDraw();
    }
    return 1;
}

int OsLaunchCommunication(GuiPresentationManager* pm) {
    return AddToManager(pm, MakeApplication(OsApp::kCommunication));
}

int OsLaunchSystem(GuiPresentationManager* pm) {
    return AddToManager(pm, MakeApplication(OsApp::kSystem));
}

OsLauncher OsLauncherFor(int number) {
    if (number < 0 || number >= kOsAppRecordCount) return nullptr;
    return kLaunchers[number];
}

bool OsApplicationAvailable(int number) {
    if (number == OsApp::kIconMenu) return true;
    if (number < 0 || number >= kOsAppRecordCount) return false;
    if (number >= OsApp::kPresentation) {
        if (!HasApplication(number)) return false;
        return number != OsApp::kPresentation || HasMaker(kLaunchRows[number].mainKey);
    }
    return HasMaker(kLaunchRows[number].mainKey);
}

int OsSetCurrentAppNumber(int number) {
    OsGlobals().currentAppNumber = number;
    return number;
}

int OsCurrentAppNumber() {
    return OsGlobals().currentAppNumber;
}

void OsLaunchApplication(GuiPresentationManager* pm) {
    OsLauncher launcher = OsLauncherFor(OsCurrentAppNumber());
    if (!launcher || !launcher(pm)) {
        // Nothing could be built: the home screen rather than an empty one.
        OsSetCurrentAppNumber(OsApp::kIconMenu);
        launcher = OsLaunchIconMenu;
        launcher(pm);
    }
    OsRememberLauncher(launcher);
}

}  // namespace tl

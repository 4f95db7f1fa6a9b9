#include "host/qt/host_boot.h"

#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <utility>

#include "algebra/text/cas_service_frame.h"
#include "base/host_bridge.h"
#include "gui/gui_state.h"
#include "documents/host_state.h"
#include "host/qt/calculator_window.h"
#include "host/qt/desktop_host.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_keyboard.h"
#include "host/qt/host_lcd_size.h"
#include "host/qt/host_screen.h"
#include "host/qt/resizable_lcd_window.h"
#include "host/qt/tallimor_document.h"
#include "os/os_keyboard.h"
#include "os/os_messages.h"

namespace tl {

namespace {

int RoundUp32(int n) {
    return (n + 31) & ~31;
}

void ScreenRectangle(HostBootContext& c) {
    if (c.desktop.isEmpty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        c.desktop = screen ? screen->geometry().size() : QSize(1024, 768);
    }
    c.screenRect =
        HostScreenRectFor(c.desktop.width(), c.desktop.height(), HostBridgeGlobals().windowKind);
}

void Screen(HostBootContext& c) {
    c.screen = std::make_unique<HostScreen>(c.screenRect);
    GuiSetScreen(c.screen.get());
    if (c.frame)
        for (HostLcdTarget* view : c.frame->LcdViews()) c.screen->AddView(view);
}

// The document opens the last document path. Without one the run starts on
// a fresh virtual handheld (or the one the last run left).
void Document(HostBootContext&) {
    if (CQTallimorDocument* document = HostGetDocument()) {
        document->StartRun();
        document->ShowTitle();
        return;
    }
    CFlashStore& store = HostGetFlashStore();
    if (store.Image())
        store.ActivateImage();
    else
        store.Reset();
    HostClearRestartPosted();
}

void ShowFrame(HostBootContext& c) {
    if (!c.frame) return;
    c.frame->ShowFrame();
    c.frame->Widget()->raise();
    c.frame->Widget()->activateWindow();
}

// The handheld's own steps (HandheldBootSteps) on the frame buffer's
// rectangle and the LCD's size; the document opens at their main-memory step.
void HandheldSteps(HostBootContext& c) {
    HandheldRun& run = c.handheld;
    run.screen = c.screenRect;
    const HostSize lcd = HostLcdSize();
    run.lcd = GuiRect(0, 0, int16_t(lcd.width - 1), int16_t(lcd.height - 1));
    run.openMemory = [&c] { Document(c); };
    HandheldBoot(run);
}

void EventLoop(HostBootContext& c) {
    HandheldEventLoop(c.handheld);
}

// Pending resets, then the save.
void EndOfRun(HostBootContext&) {
    if (CQTallimorDocument* document = HostGetDocument()) document->EndRun();
}

void HideFrame(HostBootContext& c) {
    if (c.frame && (!HostIsRunning() || HostGetRunMode() == 1)) c.frame->Widget()->hide();
}

void Teardown(HostBootContext& c) {
    HostTeardownHandheld(c);
}

}  // namespace

GuiRect HostScreenRectFor(int desktopWidth, int desktopHeight, int windowKind) {
    // The rounding goes by the desktop's own height.
    const int w = RoundUp32(desktopWidth);
    const int h =
        desktopHeight + (windowKind == 1 ? 98 : 0) + (RoundUp32(desktopHeight) - desktopHeight);
    return GuiRect(0, 0, int16_t(w - 1), int16_t(h - 1));
}

const std::vector<HostBootStep>& HostBootSteps() {
    static const std::vector<HostBootStep> steps = {
        {"screen rectangle", ScreenRectangle},
        {"screen", Screen},
        {"handheld boot", HandheldSteps},
        {"show frame", ShowFrame},
        {"event loop", EventLoop},
        {"end of run", EndOfRun},
        {"hide frame", HideFrame},
        {"teardown", Teardown},
    };
    return steps;
}

void HostBootHandheld(CHostFrame* frame) {
    HostBootContext context;
    context.frame = frame;
    HostBootContext* const outer = std::exchange(HostGlobals().boot, &context);
    for (const HostBootStep& step : HostBootSteps()) step.run(context);
    HostGlobals().boot = outer;
}

HostBootContext* HostCurrentBootContext() {
    return HostGlobals().boot;
}

void HostTeardownHandheld(HostBootContext& c) {
    HandheldEnd(c.handheld);
    if (c.screen) {
        if (c.frame)
            for (HostLcdTarget* view : c.frame->LcdViews()) c.screen->RemoveView(view);
        c.screen.reset();
        GuiSetScreen(nullptr);
    }
}

// ---- run modes ----

CHandheldRunMode::CHandheldRunMode() : lastWindow_(kSettingsFile, "App", "LastActiveWindow", 0) {
    HostBridgeGlobals().windowKind = lastWindow_.Get();
    // Any other stored kind installs no factory: the default one comes when
    // the soft keyboard is first needed.
    if (HostBridgeGlobals().windowKind == 0) OsInstallKeyboardFactory();
    if (HostBridgeGlobals().windowKind == 1) OsSetKeyboardFactory(new HostKeyboardFactory);
    HostGlobals().handheldMode = this;
}

CHandheldRunMode::~CHandheldRunMode() {
    lastWindow_.Set(HostBridgeGlobals().windowKind);
    if (HostGlobals().handheldMode == this) HostGlobals().handheldMode = nullptr;
}

CHandheldRunMode* HostHandheldMode() {
    return HostGlobals().handheldMode;
}

QWidget* CHandheldRunMode::MainWidget() {
    return GetMainWindow()->Widget();
}

CHostFrame* CHandheldRunMode::GetMainWindow() {
    if (!frame_) {
        if (HostBridgeGlobals().windowKind == 1)
            frame_ = std::make_unique<CQResizableLCDWindow>();
        else
            frame_ = std::make_unique<CQCalculatorWindow>();
        HostSetMainFrame(frame_.get());
        frame_->LoadHostFrame();
    }
    return frame_.get();
}

void CHandheldRunMode::Run() {
    replaced_.reset();
    HostBootHandheld(GetMainWindow());
}

void CHandheldRunMode::Leave() {
    if (frame_) frame_->Widget()->hide();
}

void HostRunModeLoop(CHandheldRunMode& handheld) {
    CSettingsInt language(kSettingsFile, "App", "Language", 1);
    OsSetLanguage(language.Get() < 0 || language.Get() > 4 ? 1 : language.Get());
    std::unique_ptr<CHostRunMode> exchange;
    CHostRunMode* previous = &handheld;
    do {
        // Without the Exchange library the run mode never becomes 1.
        CHostRunMode* current = &handheld;
        if (HostGetRunMode() == 1 && HostHasExchangeMode()) {
            if (!exchange) exchange = HostMakeExchangeMode();
            if (exchange) current = exchange.get();
        }
        current->MainWidget();
        if (previous != current) previous->Leave();
        previous = current;
        current->Run();
        if (current == &handheld) continue;
        // A quit noted while the Exchange window was open ends the program;
        // the handheld's runs take theirs themselves.
        if (DesktopHost* host = HostDesktop(); host && host->TakeQuitRequest()) HostSetRunning(0);
        if (CQTallimorDocument* document = HostGetDocument()) document->EndExchange();
    } while (HostIsRunning());
    previous->Leave();
    OsReleaseKeyboardController();
    OsDeleteKeyboardFactory();
    language.Set(OsGetLanguage());
}

HostTextSession::HostTextSession() {
    CasProgramTextSession().Acquire();
}

HostTextSession::~HostTextSession() {
    CasProgramTextSession().Release();
}

}  // namespace tl

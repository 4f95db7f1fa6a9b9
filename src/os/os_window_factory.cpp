#include "os/os_window_factory.h"

#include <cstring>

#include "base/os_var_services.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_keyboard.h"
#include "os/os_state.h"
#include "os/os_window_command.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr std::uint16_t kGraph = 204;
constexpr std::uint16_t kTable = 205;
constexpr std::uint16_t kGeometry = 206;
constexpr std::uint16_t kSummaryTable = 218;
constexpr std::uint16_t kStatWizard = 242;
constexpr std::int16_t kAnyTable = 3198;
constexpr std::int16_t kKeepsChangeBit = 3090;
constexpr std::uint16_t kGeometryStart = 52;
constexpr std::uint16_t kTableInputDone = 1914;

// Requests whose reused or new graph window gets a command first.
struct FollowUp {
    std::int16_t request;
    std::uint16_t command;
};
constexpr FollowUp kFollowUps[] = {{3009, 3109}, {3011, 3097}};

// The texts and system numbers of the sequence range dialog.
constexpr int kRangeTitle = 801;
constexpr int kRangeStart = 717;
constexpr int kRangeEnd = 715;
constexpr char kRangeStartName[] = "\xE4\x45";
constexpr char kRangeEndName[] = "\xE4\x46";

bool In(std::int16_t r, std::initializer_list<int> list) {
    for (int v : list)
        if (r == v) return true;
    return false;
}

OsWindowRequest Plain(std::uint16_t type, std::int32_t a0 = 0, std::int32_t a1 = 0,
                      std::int32_t a2 = 0) {
    return {type, type, type, a0, a1, a2};
}

// Windows whose variant decides whether an open one can answer a request.
// A calculation wizard opened for another category (Test, Interval,
// Distribution) would show that category's pages and its last result.
bool HasVariants(std::uint16_t canonical) {
    return canonical == kGraph || canonical == kTable || canonical == kStatWizard;
}

// The window fits the request: its type, and for graphs, tables and wizards
// its variant (variant 0 asks for any table).
bool Fits(const OsAppView* w, const OsWindowRequest& q) {
    if (!w || w->TypeCode() != q.canonical) return false;
    if (q.canonical == kGraph || q.canonical == kStatWizard) return w->WindowVariant() == q.variant;
    if (q.canonical == kTable) return q.variant == 0 || w->WindowVariant() == q.variant;
    return true;
}

// A table asked for over a summary table, or a summary table over a table.
bool TableSwap(const OsAppView* w, std::int16_t request, const OsWindowRequest& q) {
    if (!w || request == kAnyTable) return false;
    return (q.canonical == kTable && w->TypeCode() == kSummaryTable) ||
           (q.canonical == kSummaryTable && w->TypeCode() == kTable);
}

void PostCommand(GuiObject* window, std::uint16_t command, std::uint32_t value) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue || !window) return;
    GuiMessage m;
    m.type = GuiSignalType(command, 8);
    m.data = command;
    m.target = window;
    m.SetWord0(value);
    queue->Push(m);
}

void PostFollowUp(std::int16_t request, OsAppView* window) {
    for (const FollowUp& f : kFollowUps)
        if (f.request == request) PostCommand(window, f.command, 0);
}

void PostAfterLoopTo(OsAppView* window, std::uint16_t code) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue) return;
    GuiMessage m;
    m.type = OsMsg::kAfterLoop;
    m.data = code;
    m.target = window;
    queue->Push(m);
}

void FocusTo(OsApplication* app, OsAppView* window) {
    if (!window) return;
    app->ActivateWindow(window);
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(window);
}

std::uint16_t RunDialog(GuiWindow* dialog) {
    if (!dialog) return 0;
    OsWindowHolder holder(dialog);
    return holder.Execute();
}

void RunModalRequest(std::int16_t request, OsAppView* active) {
    OsWindowRegistry& r = OsGlobals().windows;
    switch (request) {
        case OsWindowRequestNumber::kViewWindow:
            if (RunDialog(OsViewWindowDialog(1)) == GuiButtonId::kOk)
                PostAfterLoopTo(active, OsSettingsCommand::kViewWindow);
            return;
        case OsWindowRequestNumber::kTableInput:
            if (r.tableInputDialog && RunDialog(r.tableInputDialog()) == GuiButtonId::kOk)
                PostAfterLoopTo(active, kTableInputDone);
            return;
        case OsWindowRequestNumber::kSequenceRange: {
            if (!r.twoValueDialog) return;
            OsTwoValues values;
            values.title = GuiOsMessageText(kRangeTitle);
            values.firstLabel = GuiOsMessageText(kRangeStart);
            values.secondLabel = GuiOsMessageText(kRangeEnd);
            OsReadSystemNumber(kRangeStartName, values.first);
            OsReadSystemNumber(kRangeEndName, values.second);
            if (RunDialog(r.twoValueDialog(values)) != GuiButtonId::kOk) return;
            // Stored, not written: a range that was never set is made.
            OsStoreSystemNumber(kRangeStartName, values.first);
            OsStoreSystemNumber(kRangeEndName, values.second);
            PostAfterLoopTo(active, kTableInputDone);
            return;
        }
        default:
            return;
    }
}

OsAppView* Build(std::int16_t request, const OsWindowRequest& q, const GuiRect& rect,
                 OsApplication* app, OsAppView* active) {
    const auto& makers = OsGlobals().windows.windows;
    const auto it = makers.find(q.makerKey);
    if (it == makers.end() || !it->second) return nullptr;
    OsWindowArgs args;
    args.request = request;
    args.variant = q.variant;
    args.arg0 = q.arg0;
    args.arg1 = q.arg1;
    args.arg2 = q.arg2;
    args.active = active;
    OsAppView* window = it->second(rect, app, args);
    if (!window) return nullptr;
    window->SetWindowVariant(q.variant);
    if (q.canonical == kGeometry) {
        GuiMessage start;
        start.type = kGeometryStart;
        start.target = window;
        window->Message(start);
    }
    return window;
}

}  // namespace

OsWindowRegistry& OsWindows() {
    return OsGlobals().windows;
}

void OsRegisterWindowMaker(std::uint16_t key, OsWindowMaker maker) {
    OsGlobals().windows.windows[key] = std::move(maker);
}

bool OsMapWindowRequest(std::int16_t r, OsWindowRequest& out) {
    if (r == 203) {
        out = Plain(203);
    } else if (In(r, {204, 3009, 3011, 3089, 3090, 3097, 3109, 3110, 3197})) {
        out = Plain(kGraph);
    } else if (In(r, {3000, 3010, 3111, 3112, 3189})) {
        out = {kGraph, 3000, 3000, 0, 0, 0};
    } else if (In(r, {222, 3001, 3098})) {
        out = {kGraph, 3001, 3001, 0, 0, 0};
    } else if (In(r, {3002, 3091, 3093, 3209})) {
        out = {kGraph, 3002, 3002, 0, 0, 0};
    } else if (In(r, {205, 3102})) {
        out = Plain(kTable, kTable);
    } else if (r == 3003 || (r >= OsWindowRequestNumber::kSequenceDerivedFirst && r <= OsWindowRequestNumber::kSequenceDerivedLast)) {
        out = {kTable, 3003, 3003, 0, 0, 0};
    } else if (r == kAnyTable) {
        out = {kTable, 0, kTable, kTable, 0, 0};
    } else if (r == kGeometry) {
        out = Plain(kGeometry, 0, 1);
    } else if (r == 207 || r == 3101) {
        out = {207, r, 207, 0, 0, 0};
    } else if (In(r, {208, 209, 210, 211, 216, 217, 230, 231, 236})) {
        out = Plain(std::uint16_t(r));
    } else if (r == 3204) {
        out = {208, 3204, 3204, 0, 0, 0};
    } else if (r == 229) {
        // The Spreadsheet's cell viewer.
        out = Plain(229);
    } else if (r == 212) {
        out = Plain(212, 0, 1, 1);
    } else if (r == kSummaryTable || r == 3103) {
        out = {kSummaryTable, r, kSummaryTable, 0, 0, 0};
    } else if (In(r, {228, 235, 239})) {
        out = Plain(std::uint16_t(r), 1);
    } else if (In(r, {3200, 3201, 3202, 3211})) {
        out = {242, r, 3200, r == 3211 ? 3 : r - 3200, 0, 0};
    } else if (r == 3208 || r == 3210) {
        out = {std::uint16_t(r), r, 3208, r == 3208 ? 0 : 1, 0, 0};
    } else {
        return false;
    }
    return true;
}

OsAppView* OsOpenWindowOfType(std::int16_t request, std::uint32_t value, std::uint8_t focus) {
    OsApplication* app = OsCurrentApplication();
    if (!app) return nullptr;
    OsAppView* active = app->ActiveWindow();
    const GuiWatch entryPartner(app->ActivePartner());
    auto partner = [&] { return static_cast<OsAppView*>(entryPartner.Get()); };

    if (request >= OsWindowRequestNumber::kViewWindow &&
        request <= OsWindowRequestNumber::kSequenceRange) {
        RunModalRequest(request, active);
        return nullptr;
    }
    OsWindowRequest q;
    if (!OsMapWindowRequest(request, q)) return nullptr;

    // The active window answers when it fits; one of the wrong variant, or a
    // table where a summary table is wanted (or the reverse), gives way.
    if (active && active->TypeCode() == q.canonical) {
        if (Fits(active, q) || !HasVariants(q.canonical)) return active;
    }
    if (request == kAnyTable && active && active->TypeCode() == kSummaryTable) return active;
    if (active && (active->TypeCode() == q.canonical || TableSwap(active, request, q))) {
        app->CloseToOwner(active);
        if (partner() && partner() != app->ActiveWindow()) FocusTo(app, partner());
    }

    OsKeyboardHide();
    active = app->ActiveWindow();
    const GuiRect rect = app->PartnerRect(active);

    OsAppView* window = nullptr;
    bool placed = true;
    if (Fits(partner(), q) ||
        (request == kAnyTable && partner() && partner()->TypeCode() == kSummaryTable)) {
        window = partner();
        PostFollowUp(request, window);
    } else if (partner() &&
               (partner()->TypeCode() == q.canonical || TableSwap(partner(), request, q))) {
        app->CloseToOwner(partner());
        FocusTo(app, active);
    } else if (app->MainWindow() && app->MainWindow()->TypeCode() == q.canonical &&
               app->ActivePartner()) {
        app->CloseToOwner(app->ActivePartner());
        window = app->MainWindow();
        placed = false;
    }
    if (!window) {
        window = Build(request, q, rect, app, active);
        if (!window) return nullptr;
        PostFollowUp(request, window);
    }
    if (placed && window != active) app->ShowWindowInHalf(active, window, false);

    if (request != q.canonical && request != kKeepsChangeBit) OsTestChanged(q.canonical);

    if (placed) {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        // A window that put the focus on a field of its own while it was
        // shown (the Graph Editor's first row) keeps it there: typing goes to
        // that field, not to the window around it.
        GuiObject* owner = pm != nullptr ? pm->KeyOwner() : nullptr;
        if (focus && pm && (owner == nullptr || owner == window || !window->Contains(owner)))
            pm->MoveFocusTo(window);
        if (GuiScreen* screen = GuiGetScreen()) screen->Invalidate(window->Frame());
        window->Draw();
    }
    if ((request >= 3004 && request <= 3197) || request == 3209)
        PostCommand(window, std::uint16_t(request), value);
    return window;
}

}  // namespace tl

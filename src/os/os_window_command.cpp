#include "os/os_window_command.h"

#include "base/mcs_store.h"
#include "base/setup_snapshot.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_state.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_state.h"
#include "os/os_tool_panel.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

namespace Msg {
constexpr std::uint16_t kScrollIntoView = 59;
constexpr std::uint16_t kScrollToSource1 = 3848;
constexpr std::uint16_t kScrollToSource2 = 3850;
constexpr std::uint16_t kScrollToSource3 = 3851;
}  // namespace Msg

constexpr int kAutoScrollBand = 7;
constexpr std::uint16_t kGraphWindowType = 204;

constexpr std::uint16_t Command(std::uint16_t id) {
    return GuiSignalType(id, 8);
}

void KillAutoScroll(GuiWindow& window) {
    if (GuiMessageQueue* queue = GuiGetMessageQueue())
        queue->KillTimer(&window, OsTimerId::kAutoScroll);
}

// Sends the arrow's command to its scroll bar, as a press of the arrow would.
void PressArrow(GuiObject* scroller, std::uint16_t arrowId) {
    GuiObject* arrow = scroller->Find(arrowId, false);
    if (!arrow) return;
    GuiMessage press;
    press.type = GuiSignalType(arrowId, 8);
    press.data = arrowId;
    press.target = scroller;
    press.source = arrow;
    scroller->Message(press);
}

// While the pen is held near the top or the bottom of the scrolled area, one
// line per tick; elsewhere, or with the pen up, the timer stops.
void AutoScroll(GuiWindow& window) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm || !pm->PenIsDown()) {
        KillAutoScroll(window);
        return;
    }
    GuiObject* scroller = OsWindowScroller(window);
    if (!scroller || !scroller->Parent()) {
        KillAutoScroll(window);
        return;
    }
    const GuiScrollInfo& range = static_cast<GuiScrollBar*>(scroller)->Range();
    const GuiRect& area = scroller->Parent()->Frame();
    const std::uint32_t point = pm->LastPenPoint();
    const int y = GuiPackedY(point);
    const bool nearBottom = y <= area.bottom && y >= area.bottom - kAutoScrollBand;
    const bool nearTop = y >= area.top && y <= area.top + kAutoScrollBand;
    if (!nearBottom && !nearTop) {
        KillAutoScroll(window);
        return;
    }
    if (nearBottom && range.position < range.maximum - range.visible) {
        PressArrow(scroller, GuiScrollBar::kSecondArrowId);
    } else if (nearTop && range.position > range.minimum) {
        PressArrow(scroller, GuiScrollBar::kFirstArrowId);
    }
    GuiMessage move;
    move.type = GuiMsg::kPenMove;
    move.SetWord0(point);
    pm->DispatchMessage(pm, move);
}

void RunSetupCommand(std::uint16_t command) {
    const auto& makers = OsGlobals().windows.setupDialogs;
    const auto it = makers.find(command);
    OsRunSetupDialog(it != makers.end() && it->second ? it->second() : nullptr, command);
}

// The settings-menu commands; false for any other message.
bool SettingsCommand(std::uint16_t type) {
    using namespace OsSettingsCommand;
    switch (type) {
        case Command(kMemoryUsage):
            OsOpenMemoryUsage();
            return true;
        case Command(kViewWindow): {
            // Without a graph window's dialog the command goes on to the
            // window, which may have a View Window of its own.
            GuiWindow* dialog = OsViewWindowDialog(0);
            if (!dialog) return false;
            OsRunSetupDialog(dialog, kViewWindow);
            return true;
        }
        case Command(kResetSetup):
            if (OsResetSetupData() == GuiButtonId::kOk) OsPostAfterLoop(kResetSetup);
            return true;
        case Command(kPresentation):
        case Command(k3DFormat):
        case Command(kGraphFormat):
        case Command(kBasicFormat):
        case Command(kCommunication):
        case Command(kFinancialFormat):
        case Command(kAdvancedFormat):
        case Command(kGeometryFormat):
            RunSetupCommand(std::uint16_t(type / 16 - 8));
            return true;
        default:
            return false;
    }
}

}  // namespace

void OsWindowSetScroller(GuiWindow& window, GuiObject* scroller) {
    auto& list = OsGlobals().scrollers;
    // Entries of windows that are gone go first.
    std::erase_if(list,
                  [&window](const auto& e) { return !*e.first || e.first->Get() == &window; });
    if (scroller)
        list.emplace_back(std::make_unique<GuiWatch>(&window),
                          std::make_unique<GuiWatch>(scroller));
}

GuiObject* OsWindowScroller(GuiWindow& window) {
    for (const auto& e : OsGlobals().scrollers)
        if (e.first->Get() == &window && *e.second) return e.second->Get();
    if (GuiObject* bar = window.VerticalBar()) return bar;
    return OsFindVerticalScroller(&window);
}

std::uint16_t OsCommonWindowCommand(GuiWindow& window, GuiMessage& m) {
    auto* view = dynamic_cast<OsAppView*>(&window);
    switch (m.type) {
        case GuiMsg::kPenMove:
        case GuiMsg::kPenDown:
        case GuiMsg::kPenUp: {
            if (!view) return 0;
            const std::uint32_t point = window.ScreenToClient(m);
            if (m.type == GuiMsg::kPenMove) view->PenMove(point);
            if (m.type == GuiMsg::kPenDown) view->PenDown(point);
            if (m.type == GuiMsg::kPenUp) view->PenUp(point);
            return 0;
        }
        case GuiMsg::kTimer:
            if (m.data != OsTimerId::kAutoScroll) break;
            AutoScroll(window);
            return 0;
        case GuiMsg::kKey:
            return view ? view->HandleKey(m) : window.GuiWindow::Message(m);
        case Msg::kScrollIntoView:
            if (m.source && window.Contains(m.source) && m.source->IsShown())
                window.ScrollIntoView(m.PayloadRect());
            return 0;
        case Msg::kScrollToSource1:
        case Msg::kScrollToSource2:
        case Msg::kScrollToSource3:
            OsScrollToObject(window, m.source);
            return 0;
        default:
            break;
    }
    // Tool pages and panels hand the settings commands to their parent.
    const std::uint8_t type = window.TypeCode();
    if (type != GuiType::kToolPage && type != GuiType::kToolPanelBuilding &&
        SettingsCommand(m.type))
        return 0;
    return window.GuiWindow::Message(m);
}

int OsRunSetupDialog(GuiWindow* dialog, std::uint16_t command) {
    if (!dialog) return 0;
    OsWindowHolder holder(dialog);
    const std::uint16_t result = holder.Execute();
    switch (result) {
        case GuiButtonId::kClose:
        case GuiButtonId::kCancel:
        case GuiButtonId::kAbort:
        case GuiButtonId::kNo:
        case GuiButtonId::kEsc:
            break;
        default:
            OsPostAfterLoop(command);
            break;
    }
    return int(result) - GuiButtonId::kClose;
}

void OsOpenMemoryUsage() {
    const auto& make = OsGlobals().windows.variableManager;
    GuiWindow* manager = make ? make() : nullptr;
    if (!manager) return;
    OsWindowHolder holder(manager);
    const McsChangeGuard before;
    McsClearChanged();
    const McsChangeGuard cleared;
    holder.Execute();
    holder.DestroyWindow();
    const McsChangeGuard after;
    if (!after.Equals(cleared)) OsPostAfterLoop(OsSettingsCommand::kMemoryUsage);
    // Changes that were pending before keep their bits for their observers.
    if (!before.Equals(cleared)) before.Restore();
}

GuiWindow* OsViewWindowDialog(int mode) {
    const auto& make = OsGlobals().windows.viewWindowDialog;
    OsApplication* app = OsCurrentApplication();
    if (!make || !app) return nullptr;
    OsAppView* graph = nullptr;
    for (OsAppView* w : {app->ActiveWindow(), app->ActivePartner()}) {
        if (w && w->TypeCode() == kGraphWindowType) {
            graph = w;
            break;
        }
    }
    return graph ? make(graph, mode) : nullptr;
}

std::uint16_t OsResetSetupData() {
    const auto& reset = OsGlobals().windows.resetSetupData;
    return reset ? reset() : 0;
}

}  // namespace tl

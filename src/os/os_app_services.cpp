// The free functions around the running application: finding it, closing
// modal objects, the low-memory reset, synthetic taps and menu lookups.
#include <functional>
#include <vector>

#include "base/ref_counted.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_screen_halves.h"

namespace tl {

OsApplication* OsCurrentApplication() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm) return nullptr;
    for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
        if (c->TypeCode() == GuiType::kApplication) return static_cast<OsApplication*>(c);
    return nullptr;
}

void OsCloseAllModals() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm) return;
    while (GuiObject* top = pm->TopModal()) {
        pm->PopModal(top);
        GuiMessage close;
        close.type = GuiMsg::kClose;
        close.target = top;
        top->Message(close);
        if (pm->TopModal() == top) break;
    }
}

void OsCancelAppInput() {
    OsApplication* app = OsCurrentApplication();
    if (!app) return;
    app->SetInputHandler(nullptr);
    app->SetClipboard(nullptr);
}

void OsPostAppReset(int posted) {
    OsCloseAllModals();
    OsApplication* app = OsCurrentApplication();
    if (!app) return;
    if (!posted) {
        app->ShowLowMemoryBox();
        return;
    }
    if (GuiMessageQueue* q = GuiGetMessageQueue()) {
        GuiMessage m;
        m.type = OsMsg::kLowMemory;
        m.target = app;
        q->PushOrMerge(m);
    }
}

void OsPostAfterLoop(uint16_t code) {
    OsDrainQueue();
    if (GuiMessageQueue* q = GuiGetMessageQueue()) {
        GuiMessage m;
        m.type = OsMsg::kAfterLoop;
        m.data = code;
        q->PushReplace(m);
    }
}

int OsCheckFreeMemory(int32_t size, int report, int posted) {
    if (size >= 0) return 1;
    if (report) OsPostAppReset(posted);
    return 0;
}

void OsFlushFocusClip() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    // The answer's clip object goes with the returned holder.
    if (pm) GuiRequestDraggedClip(pm->KeyOwner(), nullptr);
}

void OsRepaintArea() {
    if (GuiScreen* screen = GuiGetScreen())
        screen->Invalidate(GuiRect(0, 32, int16_t(OsLcdWidth() - 1), int16_t(OsLcdHeight() - 12)));
}

void OsBeginDraw(GuiObject* object) {
    if (GuiScreen* screen = GuiGetScreen()) screen->BeginDraw(object);
}

void OsInvalidate(const GuiRect& rect) {
    if (GuiScreen* screen = GuiGetScreen()) screen->Invalidate(rect);
}

void OsDrawRectWrap(GuiObject* object, const GuiRect& rect, const GuiPen& pen, int width,
                    int mode) {
    if (GuiScreen* screen = GuiGetScreen()) screen->DrawRectangle(object, rect, pen, width, mode);
}

void OsTapAt(uint32_t point, bool queued) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiMessageQueue* q = GuiGetMessageQueue();
    for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
        GuiMessage m;
        m.type = type;
        m.SetWord0(point);
        if (queued && q) {
            q->Push(m);
            OsDrainQueue();
        } else if (pm) {
            pm->DispatchMessage(pm, m);
        }
    }
}

void OsTapObject(GuiObject* object, bool queued) {
    if (!object) return;
    const GuiRect& f = object->Frame();
    OsTapAt(GuiPackPoint(int16_t((f.left + f.right) / 2), int16_t((f.top + f.bottom) / 2)), queued);
}

void OsTapInRect(const GuiRect& rect, uint32_t point, bool queued) {
    auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; };
    int x = clamp(GuiPackedX(point), rect.left, rect.right);
    int y = clamp(GuiPackedY(point), rect.top, rect.bottom);
    x = clamp(x, 0, OsLcdWidth() - 1);
    y = clamp(y, 0, OsLcdHeight() - 1);
    OsTapAt(GuiPackPoint(int16_t(x), int16_t(y)), queued);
}

namespace {

// Visits every entry with the id, depth first; stops when visit answers true.
bool ForEachMenuEntry(GuiObject* menu, uint16_t id,
                      const std::function<bool(GuiMenuItem*)>& visit) {
    if (!menu) return false;
    const uint8_t type = menu->TypeCode();
    if (type != GuiType::kMenu && type != GuiType::kMenuBar && type != GuiType::kCompactMenuBar)
        return false;
    for (GuiObject* c = menu->FirstChild(); c; c = c->NextSibling()) {
        GuiMenuItem* item = GuiAsMenuItem(c);
        if (!item) continue;
        if (item->Id() == id && visit(item)) return true;
        if (ForEachMenuEntry(item->Submenu(), id, visit)) return true;
    }
    return false;
}

}  // namespace

GuiObject* OsFindMenuEntry(GuiObject* menu, uint16_t id) {
    GuiObject* found = nullptr;
    ForEachMenuEntry(menu, id, [&found](GuiMenuItem* item) {
        found = item;
        return true;
    });
    return found;
}

int OsTapMenuEntry(GuiObject* menu, uint16_t id) {
    // Found first: a tap may open or close menus.
    std::vector<GuiObject*> entries;
    ForEachMenuEntry(menu, id, [&entries](GuiMenuItem* item) {
        entries.push_back(item);
        return false;
    });
    for (GuiObject* entry : entries) OsTapObject(entry, false);
    return entries.empty() ? 0 : 1;
}

RefObject* OsGetMathContext() {
    return RefHandle::NullObject();
}

}  // namespace tl

// Drives the System dialogs through the event loop: find the window of a
// kind among the presentation manager's children and press its buttons with
// the pen.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"

namespace tl {

// The last child of the manager that is a T.
template <typename T>
T* TopOf(GuiPresentationManager* pm) {
    T* found = nullptr;
    for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
        if (auto* t = dynamic_cast<T*>(c)) found = t;
    return found;
}

// Queues a pen tap on the centre of the object.
inline void TapObject(GuiObject* object) {
    ASSERT_NE(object, nullptr);
    const GuiRect& f = object->Frame();
    for (std::uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
        GuiMessage pen;
        pen.type = type;
        pen.SetWord0(GuiPackPoint(std::int16_t((f.left + f.right) / 2), std::int16_t((f.top + f.bottom) / 2)));
        GuiGetMessageQueue()->Push(pen);
    }
}

// Queues a tap on the button of the top window of kind T.
template <typename T>
void Press(GuiPresentationManager* pm, std::uint16_t id) {
    T* window = TopOf<T>(pm);
    ASSERT_NE(window, nullptr) << "no such window is open";
    TapObject(window->Find(id, true));
}

}  // namespace tl

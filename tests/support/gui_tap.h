// A pen tap queued at the centre of an object, as the desktop posts one:
// pen down and pen up, for the loop that runs next.
#pragma once

#include <cstdint>

#include "base/gui_point.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object.h"
#include "gui/gui_state.h"

namespace tl::test {

inline void QueueTapOn(const GuiObject& object) {
    const GuiRect& f = object.Frame();
    for (std::uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
        GuiMessage m;
        m.type = type;
        m.SetWord0(GuiPackPoint(std::int16_t((f.left + f.right) / 2), std::int16_t((f.top + f.bottom) / 2)));
        GuiGetMessageQueue()->Push(m);
    }
}

}  // namespace tl::test

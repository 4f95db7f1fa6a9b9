// The System and Communication applications' message texts.
#pragma once

#include "os/os_messages.h"

namespace tl {

// The message's text; "" for a message without one.
inline const char* SysMessage(int id) {
    const char* text = OsGetMessage(id);
    return text ? text : "";
}

}  // namespace tl

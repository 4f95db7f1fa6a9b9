// The desktop's own registrations on Qt. The handheld's libraries register
// through HandheldRegisterAll (src/handheld), which has no Qt; what needs a
// display library registers here, after it.
#pragma once

namespace tl {

// The Exchange's dialogs and message pump on Qt.
void HostRegisterDesktop();

}  // namespace tl

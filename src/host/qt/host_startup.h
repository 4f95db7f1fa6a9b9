// The desktop's registrations on Qt. The handheld's libraries register through
// HandheldRegisterAll (src/handheld) and the desktop's Qt-free ones through
// DesktopRegisterAll (src/desktop), which this calls first; what needs Qt (the
// Exchange's windows, dialogs and message pump, the program's boxes and
// commands) registers here, after them.
#pragma once

namespace tl {

// The Exchange's exported data for the host, its messages as the program's
// boxes, handheld characters through the conversion table, and its dialogs
// and message pump on Qt.
void HostRegisterDesktop();
// What HostRegisterDesktop filled back to program start: the desktop
// libraries' state (DesktopResetAll), the Exchange's Qt user interface and
// commands, and the host's Exchange hooks and mode.
void HostResetDesktop();
// Text dropped on or dragged out of the LCD through the conversion tables.
void HostRegisterTextConverters();

}  // namespace tl

// The desktop's own registrations. The handheld's libraries register through
// HandheldRegisterAll (src/handheld), which has no Qt and no desktop library;
// the desktop libraries (Exchange, conversion, host) register here, after it.
#pragma once

namespace tl {

// The Exchange's exported data for the host, its messages as the program's
// boxes, handheld characters through the conversion table, and its dialogs
// and message pump on Qt.
void HostRegisterDesktop();
// Text dropped on or dragged out of the LCD through the conversion tables.
void HostRegisterTextConverters();

}  // namespace tl

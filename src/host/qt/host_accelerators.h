// The PC keyboard's shortcuts of the handheld windows (accelerator table 141):
// keys that reach the same commands as the keypad, and the handheld's
// editing shortcuts.
#pragma once

#include <QString>
#include <Qt>
#include <cstdint>

namespace tl {

// The command of a key press, 0 when none. Keys of the numeric pad come with
// the keypad modifier; character entries match the typed text when neither
// Ctrl nor Alt is held.
uint32_t HostAcceleratorCommand(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
// The first key that reaches the command, as menus show it; empty when none.
QString HostAcceleratorText(uint32_t command);

}  // namespace tl

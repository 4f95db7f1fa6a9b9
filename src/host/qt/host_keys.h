// The PC keyboard in the PC's virtual-key numbering that the handheld's key
// pairs use.
#pragma once

#include <Qt>

namespace tl {

// The virtual key of a Qt key, 0 for keys the pairs never name. Keys of the
// numeric pad come with the keypad modifier.
int HostVirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace tl

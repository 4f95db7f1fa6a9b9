// Resetting the main memory from the handheld: what the user chose for the
// boot icon, the keyboard layout and the font set outlives the reset.
#pragma once

namespace tl {

// Reads the three, has the host's flash store make a fresh main memory,
// writes them back (the boot-icon record marked as after a reset) and asks
// the host to restart the handheld. The host's answer to the restart.
int OsResetMainMemory();

}  // namespace tl

// Start-up: the link library makes the Exchange window's back-ends.
#pragma once

namespace tl {

// Fills the Exchange library's maker table with every kind of back-end.
void LnkRegisterBackends();

}  // namespace tl

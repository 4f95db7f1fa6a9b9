// The Statistics application's registration and process-wide state.
#pragma once

namespace tl {

// Fills the list editor's hooks: the redefine question and the
// hexadecimal/decimal tool.
void StatRegisterAppServices();
// Puts the application's state back: the hooks and the linear-regression page.
void StatResetAppState();

}  // namespace tl

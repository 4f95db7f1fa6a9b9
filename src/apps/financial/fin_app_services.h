// Registration of the Financial window with the OS: its maker for window
// type 236 (the launcher and the window factory build it through it) and the
// list chooser of the Cash Flow page.
#pragma once

namespace tl {

void FinRegisterAppServices();
void FinResetAppState();

}  // namespace tl

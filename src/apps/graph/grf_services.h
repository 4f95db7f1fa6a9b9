// The graph library's registration at start-up: the View Window, Table
// Input and two-value dialogs that the OS opens (the window command 1905 and
// the factory's requests 3004 to 3006).
#pragma once

namespace tl {

void GrfRegisterServices();

}  // namespace tl

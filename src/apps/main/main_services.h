// The Main application group's registration at start-up: the windows the OS
// opens by number.
#pragma once

namespace tl {

void MainRegisterServices();

}  // namespace tl

// Installs the OS services into the hooks of the base library and the
// toolkit. The program's start-up calls it once after the lower libraries
// registered theirs; fixtures call it after resetting those libraries.
#pragma once

namespace tl {

void OsRegisterServices();

}  // namespace tl

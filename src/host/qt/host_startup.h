// The program's start-up: every landed library registers its services into
// the layers below it, in subsystem order.
#pragma once

namespace tl {

void HostRegisterLibraries();

}  // namespace tl

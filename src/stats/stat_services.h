// The statistics library's registration at start-up: the resets and sizes
// the OS's application-data registry asks for.
#pragma once

namespace tl {

void StatRegisterServices();

}  // namespace tl

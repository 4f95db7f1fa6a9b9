// Registration of the System and Communication applications with the OS
// and of the shift-key cache with the toolkit.
#pragma once

namespace tl {

void SysRegisterServices();

}  // namespace tl

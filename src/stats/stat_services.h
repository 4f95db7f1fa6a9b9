// The statistics library's registration at start-up: the inverse normal the
// algebra asks for and the fits built on the equation solver. What the OS
// asks of the statistics variables the application fills
// (apps/statistics/stat_os_services.h).
#pragma once

namespace tl {

void StatRegisterServices();

}  // namespace tl

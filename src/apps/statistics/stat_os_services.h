// What the statistics application fills in the OS at start-up: the resets
// and sizes the OS's application-data registry asks of the statistics
// variables, and the fitting of cell texts to the list editor's font.
#pragma once

namespace tl {

void StatRegisterOsServices();

}  // namespace tl

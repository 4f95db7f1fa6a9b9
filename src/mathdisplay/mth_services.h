// Start-up of the natural display: the empty text run becomes the shared null
// object that empty box handles read as.
#pragma once

namespace tl {

// Installs the empty-run factory and makes the null object; the program's
// start-up and the test fixtures call it once.
void MthRegisterServices();

}  // namespace tl

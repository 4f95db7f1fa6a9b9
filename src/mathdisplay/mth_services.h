// Start-up of the natural display: the empty text run becomes the shared null
// object that empty box handles read as, and the algebra gets the maker of
// the boxes it shows results in.
#pragma once

namespace tl {

// Installs the empty-run factory, makes the null object and registers the
// box maker; the program's start-up and the test fixtures call it once.
void MthRegisterServices();

}  // namespace tl

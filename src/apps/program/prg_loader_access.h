// The Program Loader's access words: three texts run one after the other
// from its parameter line open the credits window.
#pragma once

namespace tl {

class PrgLoaderWindow;

// Follows one submitted parameter text; the third word in order runs the
// credits window modally. Answers 1 when the credits window was shown.
int PrgLoaderCheckAccessWord(PrgLoaderWindow* loader, const char* text);

}  // namespace tl

#include "convert/rtf/offscreen_screen.h"

namespace tl {

// Out of line so that the class has one home for its virtual table.
OffscreenScreen::~OffscreenScreen() = default;

}  // namespace tl

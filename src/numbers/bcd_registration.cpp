#include "numbers/bcd_registration.h"

#include "base/base_state.h"
#include "base/mb_string.h"
#include "numbers/bcd_text.h"

namespace tl {

void BcdMbStringText(const BcdReal& x, int mode, MbString& out) {
    char text[kBcdTextCapacity];
    BcdToText(x, text, mode);
    out = MbString(text);
}

void BcdRegisterServices() {
    BaseGlobals().bcdText = BcdMbStringText;
}

}  // namespace tl

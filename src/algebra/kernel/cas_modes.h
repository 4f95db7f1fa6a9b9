// The kernel's mode words that the parts built so far read: the call context
// and the plain-number-text switch. The rest of the mode words join them with
// the kernel modes.
#pragma once

namespace tl {

// 0, or 1 to 3 while applications and entry points run their own calls
// (3 changes how input folds symbol characters). Kept as a signed byte.
void CasSetCallContext(int context);
int CasGetCallContext();

// While set, decimal reals are written in the plain normal form, whatever the
// display setup.
int CasPlainNumberText();
void CasSetPlainNumberText(int on);

}  // namespace tl

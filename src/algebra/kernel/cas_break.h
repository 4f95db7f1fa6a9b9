#pragma once

namespace tl {

// Asks the host's break check; a nonzero answer (1 for a break key) is raised
// as that result code. With no error level active the break is ignored.
void CasPollBreak();

}  // namespace tl

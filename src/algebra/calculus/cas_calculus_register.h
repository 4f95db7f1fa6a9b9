// Joins the calculus library to the kernel and to the equation library at
// start-up.
#pragma once

namespace tl {

// Registers the handlers and services this library provides; after
// CasSolveRegister.
void CasCalculusRegister();
// Empties the integration stage table this library filled and the rest of
// its state.
void CasCalculusResetState();

}  // namespace tl

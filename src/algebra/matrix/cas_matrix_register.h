// Joins the matrix library to the kernel at start-up.
#pragma once

namespace tl {

// Registers the handlers and services this library provides; after
// CasCalculusRegister.
void CasMatrixRegister();
// The library's process-wide state back to its start.
void CasMatrixResetState();

}  // namespace tl

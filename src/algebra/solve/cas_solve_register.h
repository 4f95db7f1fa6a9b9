// Joins the equation library to the kernel at start-up.
#pragma once

namespace tl {

// Fills the kernel's outside-services entries this library provides.
void CasSolveRegister();

}  // namespace tl

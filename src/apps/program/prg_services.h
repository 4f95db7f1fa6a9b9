// The program language's registration at start-up: the block compiler and
// program hooks of the text layer, the statement runner of command lines
// and the algebra's call of user functions with statements.
#pragma once

namespace tl {

void PrgRegisterServices();

}  // namespace tl

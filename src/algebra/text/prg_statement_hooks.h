// What command-line evaluation needs of the program language: the runner of
// one statement and the notice that a Define changed stored functions. The
// program language registers both at start-up; until then the runner
// evaluates expression statements itself (an interpreter does nothing else
// with them) and refuses statements that need the interpreter.
#pragma once

#include <cstdint>

namespace tl {

// Size of the value buffer a statement runner writes into.
inline constexpr int kPrgValueBytes = 15360;

struct PrgStatementHooks {
    // Runs one statement of token text at *tokens (NUL-terminated) and moves
    // *tokens past it. 0 with the statement's value written into `value`
    // (kPrgValueBytes) as a stored expression; 18, 106, 201, 246 or 247 for
    // the results No Solution, done, Undefined, TRUE and FALSE; else an error
    // code.
    int (*runOneStatement)(const char** tokens, std::uint8_t* value);
    // Tells the graph editors that stored functions changed.
    void (*notifyDefine)();
};

// The runner used until the program language registers its own: a statement
// whose first token is a program command, or that stores with the arrow,
// gives 41; any other statement is evaluated as a program line and its value
// written as a stored expression.
int PrgDefaultRunOneStatement(const char** tokens, std::uint8_t* value);
PrgStatementHooks PrgDefaultStatementHooks();

const PrgStatementHooks& PrgGetStatementHooks();
// A null member leaves that hook as it is.
void PrgSetStatementHooks(const PrgStatementHooks& hooks);

// Through the hooks.
int PrgRunOneStatement(const char** tokens, std::uint8_t* value);
// The notice, then the kernel's Define flag cleared.
void PrgNotifyDefine();

}  // namespace tl

// Main-memory variables as the kernel sees them: finding a variable in the
// kernel's folder order, its value converted into a stored expression in
// kernel memory, expression variables written back, and the text of the
// "Answer" variable.
#pragma once

#include <cstddef>
#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "base/mcs_store.h"

namespace tl {

inline constexpr std::uint8_t kCasVarTypeReal = 1;
inline constexpr std::uint8_t kCasVarTypeComplex = 2;
inline constexpr std::uint8_t kCasVarTypeString = 5;
inline constexpr std::uint8_t kCasVarTypeList = 10;
inline constexpr std::uint8_t kCasVarTypeMatrix = 12;
inline constexpr std::uint8_t kCasVarTypeExpr = 18;
inline constexpr std::uint8_t kCasVarTypeProgram = 71;
inline constexpr std::uint8_t kCasVarTypeFunction = 72;
inline constexpr int kCasUnknownVarType = 58;
// The code of a name that stays a symbol.
inline constexpr int kCasKeepName = 1;

// Finds a variable: in `folder` when one is given (not empty), else a system
// variable in "system", else the current "@LOCAL" level, the current folder and
// "library". 0 when found, -1 when found in an "@LOCAL" folder, else the main
// memory's code (48 when there is no such variable). `folder` and `name` are
// 9-byte buffers; the folder searched and the stored name are left in them.
int CasFindVarInFolders(char folder[9], char name[9], std::uint8_t* type, McsAddr* data,
                        std::uint32_t* size);

// The variable's value as a stored expression in a new CasAlloc block of
// *size bytes, or null with *code set: 1 when the name stays a symbol (no such
// variable, or a sequence variable kept as a name), 33 for a missing system
// variable, 8 for programs and functions (and when no stored-expression writer
// is installed), 58 for another type, or a number-engine code. *local is 1
// when the variable lies in an "@LOCAL" folder. A folder of null or "" means
// no folder. Raises 65 for an undefined name while symbolic work is blocked
// outside an application call.
std::uint8_t* CasResolveVariable(const char* name, const char* folder, int* code, int* local,
                                 std::size_t* size);

// One stored element (`size` bytes at `value`) as a node: reals, complex
// numbers, strings (unless noStrings), stored expressions; the error node 201
// for anything else. Null with *code set for a real holding an engine error.
ExprNode* CasNumberToNode(const std::uint8_t* value, int type, std::uint32_t size, bool noStrings,
                          int* code);

// A stored expression read into a tree; null for a stored null tree (kind 0),
// which is no value.
ExprNode* CasStoredValue(const std::uint8_t* data, std::size_t size);

// Stores `size` bytes of stored expression as an expression variable: 0, 47
// when the variable is locked or protected, 4 for any other failure.
int CasWriteVariable(const std::uint8_t* data, const char* folder, const char* name,
                     std::uint32_t size);
// The same in the "@LOCAL" folder where the name resolves to one, otherwise in
// the current folder.
int CasWriteVariableResolved(const std::uint8_t* data, const char* name, std::uint32_t size);

// Copies the Answer text into `buffer`, which has room for
// kCasTextBufferSize bytes and a terminator: 0, -1 when there is no Answer
// text, 4 when it is longer than kCasTextBufferSize bytes.
int CasReadAnswerText(char* buffer);
// Replaces the Answer variable by `text`; the main memory's code.
int CasSetAnswerText(const char* text);

}  // namespace tl

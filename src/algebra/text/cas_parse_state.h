// The expression parser's per-run state: the input routine's counters and
// flags, the scanner's buffers, the recorded error and the parse result. One
// parse runs at a time; every CasParse sets this up anew.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The longest token the scanner takes; one more byte holds its terminator.
inline constexpr int kCasTokenBufferBytes = 15361;

struct CasParseRun {
    // Input routine.
    const std::uint8_t* text = nullptr;
    std::int32_t consumed = 0;  // bytes consumed; the error position
    int depth = 0;              // open brackets outside strings
    bool previousLead = false;  // the previous byte was a lead byte (not a second byte)
    bool inString = false;
    int endStage = 0;           // 0 reading, 1 the final ";" sent
    bool lastSupplied = false;  // the last byte returned was made up at the end
    // Scanner: the token text, and the bytes read ahead of the token that are
    // put back for the next call (a stack; a supplied end byte carries 0x100).
    char* tokenText = nullptr;
    std::uint16_t* putBack = nullptr;
    int putBackCount = 0;
    int previousByte = '\n';
    int lineCount = 1;
    // Outcome.
    int errorCode = 0;
    std::int32_t errorPos = 0;
    ExprNode* result = nullptr;
};

// Outside services the parser calls. Null members mean the owner has not
// registered: see cas_parse_hooks.cpp for what happens then.
struct CasParseHooks {
    // Converts the degree-minute-second literals of a parsed tree; may return
    // a new tree. The default leaves the tree as it is.
    ExprNode* (*convertDmsLiterals)(ExprNode* tree) = nullptr;
    // Reads a variable reference ("name" or "folder\name", at most 18 bytes)
    // into folder and name (9 bytes each); 0 or an error code.
    int (*parseVarRef)(const char* text, char folder[9], char name[9]) = nullptr;
    // The stored value of a variable as a tree (folder may be empty): null
    // with *code 65 when there is none, or another failure code.
    ExprNode* (*fetchVariable)(const char* folder, const char* name, int* code) = nullptr;
};

}  // namespace tl

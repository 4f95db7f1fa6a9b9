// Residues modulo a prime for the factoring code: 16-bit residues of primes
// below 32768 (products formed in 32 bits), and integers of whole
// expressions reduced modulo an integer.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// Residues a, b in 0 .. p-1 of a prime p below 32768.
std::uint16_t CasAddModP16(std::uint16_t a, std::uint16_t b, std::uint16_t p);
std::uint16_t CasSubModP16(std::uint16_t a, std::uint16_t b, std::uint16_t p);
std::uint16_t CasMulModP16(std::uint16_t a, std::uint16_t b, std::uint16_t p);
// Any a to its residue in 0 .. p-1.
std::uint16_t CasReduceModP16(std::int32_t a, std::uint16_t p);
// The inverse of a residue modulo a prime: a table below 32, the big-integer
// extended gcd above. 0 gives 0; a non-invertible a raises 16.
std::uint16_t CasInvModP(std::uint16_t a, std::uint16_t p);

// Every integer of expr reduced to 0 .. m-1, in place; names, decimals,
// strings, rationals and held subtrees stay, exponents are kept (the base
// reduced, the power built again); what changed is evaluated again. Both are
// taken over; m must be a positive integer node.
ExprNode* CasReduceModP(ExprNode* expr, ExprNode* m);
// The same with symmetric residues: a residue above m/2 less m.
ExprNode* CasSymmetricModP(ExprNode* expr, ExprNode* m);

// 1 when two numbers of the same kind have equal absolute values: integers by
// magnitude, decimals by absolute value, rationals part by part, complex
// numbers equal or opposite. Both borrowed.
int CasSameMagnitude(const ExprNode* a, const ExprNode* b);

}  // namespace tl

// The working form shared by the integer term-list operations: coefficients
// gathered by degree, then written back as a term list.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

// A degree record as a machine number; beyond 2^31 - 1 raises 4 (no such
// polynomial fits in algebra memory).
std::int32_t CasIntDegree(const BigInt* degree);

// Sums of coefficients by degree. Records added are taken over; whatever is
// still held when it goes is freed, so a raise leaks nothing.
class CasIntTermAccumulator {
public:
    CasIntTermAccumulator() = default;
    CasIntTermAccumulator(const CasIntTermAccumulator&) = delete;
    CasIntTermAccumulator& operator=(const CasIntTermAccumulator&) = delete;
    ~CasIntTermAccumulator();

    void Add(std::int32_t degree, BigInt* c);
    // Copies of every pair of an integer term list.
    void AddList(const ExprNode* list);
    // The sums as a term list in decreasing degree, zeros dropped; the
    // accumulator is left empty.
    ExprNode* TakeList();

private:
    std::map<std::int32_t, BigInt*, std::greater<>> terms_;
};

}  // namespace tl

// The terms of the sequence table: the matrix "SqResult" of n and, per
// displayed sequence, its term, running sum and derived columns, computed
// step by step through the sequence state variables; and the sum of one
// sequence's terms over an index range for the run window.
#pragma once

#include <array>
#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

// The token name of the sequence table's matrix ("SqResult").
inline constexpr const char* kSeqResultName = "\xE4\x47";

// The running-sum and next-n variables of "@APLWORK" by code 0-6 ("rec_as",
// "rec_bs", "rec_cs", "rec_eas", "rec_ebs", "rec_ecs", "rec_n"); any other
// code is the two-byte token of a system number.
namespace SeqRec {
constexpr int kSumA = 0;
constexpr int kExplicitSumA = 3;
constexpr int kNextN = 6;
}  // namespace SeqRec
// Writes the variable (made when missing): 0 or the store's code.
int SeqRecVariableAccess(int code, const BcdReal& value);
// Reads it: missing "@APLWORK" variables read 0, a missing SqEnd 5 and any
// other missing system number 0 (both made).
BcdReal SeqRecVariableRead(int code);

// Columns per displayed sequence for the derived setting (0-4) with or
// without the sum column.
int SeqGroupWidth(int derived, bool sums);

// What one generation works with.
struct SeqTableRun {
    int type = 3136;
    bool sums = false;
    int derived = 0;
    // Bit i (0-5): compute sequence i (a, b, c recursive; a, b, c explicit);
    // bit 6 + i: display it; the marks of the sequences a definition uses.
    std::uint32_t flags = 0;
    int rows = 0;
    int displayed = 0;
};

// Builds "SqResult" for the current type, settings and selection: 0, or 118
// for a bad range or too many rows, 4 when nothing is displayed or memory
// fails, 1 on a break, or the evaluation's code. Nothing of a failed
// generation is left.
int SeqTableGenerate(int derived, bool sums);
// One row of the table: n, and per slot (a, b, c recursive, then a, b, c
// explicit) the term and its running sum.
struct SeqStepRow {
    BcdReal n{};
    std::array<BcdReal, 6> term{};
    std::array<BcdReal, 6> sum{};
};
// One step of the recursion at "rec_n": evaluates the sequences the run
// computes into the row, grows their sums, shifts the state and advances
// "rec_n". 1 when the row lies at or after SqStart (to be stored), 0 when
// before it, or the negated code of an evaluation that failed.
int SeqComputeStep(const SeqTableRun& run, SeqStepRow& row);
// The sum of sequence 1-3 (recursive) or 4-6 (explicit, also for 1-3 in
// explicit mode) over first..last (-1 keeps SqStart or SqEnd as stored):
// 0 or an error code.
int SeqSumTerms(int sequence, BcdReal& sum, int first, int last, int type);

}  // namespace tl

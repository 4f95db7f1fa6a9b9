// The least-squares machinery of the two-way analysis of variance: the two
// factors coded into level numbers, one effect-coded design row, a
// Householder factorization that works column range by column range on a
// matrix variable of "@APLWORK", the stored reflectors applied to a
// right-hand side, an overflow-safe column norm and a stable index sort.
// Everything is read and written element by element in the main memory, and
// every loop polls the break key.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/bcd_types.h"
#include "numbers/bcd_value.h"
#include "stats/stat_list_ref.h"

namespace tl {

// Element `index` (from 0) of a list of reals read and written as numbers of
// the tests; 4 when the list does not give or take it.
int StatReadListNum(const StatListRef& list, int index, BcdValue& out);
int StatWriteListNum(const StatListRef& list, int index, const BcdValue& v);

// The three data lists of a two-way design.
struct StatAnova2Data {
    StatListRef factorA{};
    StatListRef factorB{};
    StatListRef values{};
};

// Names (in "@APLWORK") of the five lists StatAnova2Levels makes: the
// distinct A values ascending, the distinct B values ascending, the A and the
// B level number (from 1) of every observation in A-sorted order, and the
// observations in that order.
struct StatAnova2LevelNames {
    const char* aValues;
    const char* bValues;
    const char* aNumbers;
    const char* bNumbers;
    const char* data;
};

// 0 with the five lists kept; 4, 9 (counts 0 or unequal) or 53 (a factor of
// one level, a combination of levels without observation) with none left.
int StatAnova2Levels(const StatAnova2Data& data, const StatAnova2LevelNames& names);

// The a·b effect codes of an observation at level i of A and j of B (from
// 1): the intercept 1, then the (a-1)(b-1) interaction codes, the a-1 codes of
// A and the b-1 codes of B, each -1, 0 or 1. Always 0.
int StatAnova2DesignRow(int i, int j, int a, int b, std::int32_t* row);

// Factorizes columns first..last (from 1) of the matrix in place, after
// applying the reflectors already stored in columns 1..first-1: on and below
// the diagonal each column then holds its unit Householder vector, above it
// R; R's diagonal goes to element column-1 of the diagonal list. 0, 4, 9 (a
// bad column range), an error code of the arithmetic or the break code.
int StatHouseholderQR(const char* matrix, const char* diagonal, int first, int last);

// What StatLeastSquaresApply is asked for besides the transformed values.
struct StatLeastSquaresWork {
    BcdReal* rss = nullptr;          // with wantRss: the residual sum of squares
    bool solve = false;              // back substitution into `solution`
    const char* solution = nullptr;  // list of at least `last` reals
    bool copyBack = false;           // the transformed values replace the list
    bool wantRss = false;
};

// Applies the reflectors of columns first..last to a copy of the list (the
// work list "sta_clap", deleted on every exit). 0, 4, 9, an error code of the
// arithmetic or the break code.
int StatLeastSquaresApply(const char* matrix, const char* diagonal, const char* values, int first,
                          int last, StatLeastSquaresWork work);

// The Euclidean norm of `count` elements of a column (from 0) from
// `firstRow` down, scaled so that neither tiny nor huge elements are lost.
// 0, 4, 9 (a negative count, with the error value in result) or the break
// code.
int StatScaledNorm(const char* folder, const char* matrix, int firstRow, int column, int count,
                   BcdReal& result);

// Sorts the indices by the list values they point at, ascending; equal
// values keep their order. 0, 4 or the break code.
int StatSortIndexByList(const StatListRef& list, std::vector<std::int32_t>& index);

}  // namespace tl

// Element-level reads and writes of list variables for the Stat List editor,
// the statistics calculations and the statistics program commands, and the
// whole-list clear, create and delete. Positions count from 1. Nothing here
// keeps state; each function reports by its result.
#pragma once

#include "numbers/bcd_types.h"
#include "stats/stat_cell_value.h"

namespace tl {

// Element count; -1 when the variable is missing or not a list.
int StatListLength(const char* folder, const char* name);
// 0 with the real; 33 when the element cannot be read (missing list, n out of
// range); 17 for a complex element; 32 for any other kind.
int StatReadListElement(const char* folder, const char* name, int n, BcdReal& out);
bool StatIsListVar(const char* folder, const char* name);
// Element n into the cell value by kind (1, 2, 5, 18); false when it cannot
// be read or has another kind.
bool StatReadCellValue(const char* folder, const char* name, int n, StatCellValue& cell);
// Writes the cell value as element n, first appending Undefined reals until
// the list has n elements. False when the list cannot be read or extended.
bool StatWriteListValue(const char* folder, const char* name, int n, const StatCellValue& cell);
// As StatWriteListValue for a real; a missing list is first created with one
// element (so that only n = 1 succeeds then).
bool StatWriteListReal(const char* folder, const char* name, int n, const BcdReal& value);
// Inserts a real at position n, shifting the later elements; when no variable
// of the name exists and n is 1, a one-element list is created instead.
bool StatInsertListReal(const char* folder, const char* name, int n, const BcdReal& value);
bool StatDeleteListElement(const char* folder, const char* name, int n);
// An empty real list; refused in folder "system".
bool StatCreateEmptyList(const char* folder, const char* name);
// The variable stored anew as an empty real list: 0; 47 when it is locked;
// 4 otherwise.
int StatClearListVar(const char* folder, const char* name);
// 47 in folder "system"; else the delete: 0, 47 when locked, 4 otherwise.
int StatDeleteListVar(const char* folder, const char* name);

}  // namespace tl

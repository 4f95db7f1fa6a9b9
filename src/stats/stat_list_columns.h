// The Stat List editor's columns: "LISTSYS" names the list variable shown in
// each of the 99 columns, "LISTCAL" holds each column's formula text. Both
// live in folder "system". Plain functions on the main memory; they report by
// their results and show no message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "stats/stat_cell_value.h"

namespace tl {

inline constexpr const char* kStatListSysName = "LISTSYS";
inline constexpr const char* kStatListCalName = "LISTCAL";
inline constexpr int kStatColumnCount = 99;
inline constexpr std::uint32_t kStatListSysBytes = 1588;

// ---- "LISTSYS": a count word, then folder and name of columns 1 to 99 ----

// True at once when "LISTSYS" exists with its 1588 bytes; otherwise stores
// it anew with the defaults (count 6, columns 1 to 6 the default lists of
// "system"); false when that store fails.
bool StatEnsureListSys();
// Deletes "LISTSYS" and makes it anew.
bool ListSysReset();
// The count word: the highest column that holds a list; 0 when missing.
int StatColumnCount();

// The list of column c (1 to 99) into two 9-byte buffers, and when asked
// whether the editor may change it. False when the column has no valid
// reference (an empty name or folder, a folder that does not exist) or,
// with the read-only question, when the variable is missing. A missing or
// damaged "LISTSYS" is made anew first; when that fails, the column's default
// reference is given.
bool StatGetColumnList(int c, char folder[9], char name[9], bool* readOnly = nullptr);
// In "system" (any letter case) every list but the six default lists is
// read-only; elsewhere the variable's lock bit decides. 1 or 0.
int StatListIsReadOnly(const char* folder, const char* name);
bool StatListIsReadOnlyFlag(const char* folder, const char* name);
bool StatColumnIsReadOnly(int c);
// Names the column's list, raising the count to c when it is lower. False for
// a c outside 1 to 99 or a missing "LISTSYS".
bool StatSetColumnList(int c, const char* folder, const char* name);
// Empties column c when it is not above the count; closing the last column
// lowers the count to the highest valid column below it (0 when none). The
// last main-memory status.
int StatCloseColumn(int c);
// Closes every column whose list is missing or not a list; true when any was.
bool StatCloseDeadColumns();
// Element count of the column's list; -1 when it cannot be read; 0 without a
// valid reference.
int StatColumnLength(int c);
// Element r (from 1) of the column's list; false without a valid reference.
bool StatReadColumnCell(int c, int r, StatCellValue& value);
bool StatWriteColumnCell(int c, int r, const StatCellValue& value);
// The column's list replaced by an empty real list: 0, 47 when it is locked,
// 4 on any other failure or without a valid reference.
int StatClearColumnList(int c);
// The column's list deleted (47 in "system" or when locked, 4 otherwise or
// without a valid reference), and on success the column closed.
int StatDeleteColumnList(int c);
// A stored-expression element evaluated to a number and put in its place as
// a real (or a complex number): 0 (also for an element of another kind);
// 4 when the element cannot be read; the algebra's code when evaluation
// fails; 32 when the result is not a number; 23 when it cannot be put back.
int StatEvaluateColumnCell(int c, int r);

// ---- "LISTCAL": element c - 1 the formula text of column c ----

// Stores the text (none: the empty text) for column c, creating "LISTCAL" and
// padding it with empty texts as needed. False for a c outside 1 to 99 or
// any failure.
bool StatSetColumnFormula(int c, const char* text);
// None when c is outside 1 to 99 or the element is missing or not a text.
std::optional<std::string> StatGetColumnFormula(int c);
int StatDeleteListCal();

}  // namespace tl

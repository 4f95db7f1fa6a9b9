// Calculating cells with their dependencies: references pull the cells they
// need first, depth first, on an explicit work stack (a chain of formulas
// may run through every cell of the sheet), with cycles marked "#REF".
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

class SheetCell;
class SheetDocument;

// Calc state of the cell afterwards. A null cell gives 1; states 0 and 2
// are calculated; a cell met again while its own dependencies are
// calculated is circular.
int SheetEnsureCalculated(SheetCell* cell);
void SheetMarkCircular(SheetCell* cell);
void SheetMarkBadReference(SheetCell* cell);
// Every cell brought up to date; a break stops the walk and makes the next
// one full.
void SheetRecalcAll(SheetDocument* document);

}  // namespace tl

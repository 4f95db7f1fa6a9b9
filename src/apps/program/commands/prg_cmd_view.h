// The graph settings commands: the view windows and zoom factors, the graph
// type, the selection and line style of graph functions with their tangent,
// normal and inverse drawings, and the sheets of the plane and 3D editors.
#pragma once

#include <cstdint>
#include <span>

#include "apps/program/commands/prg_cmd_args.h"

namespace tl {

std::span<const PrgCommandEntry> PrgViewCommands();

// Before Define stores graph function `number` (1 to 100) of the kind (0 x,
// 1 y, 2 r, 3 xt, 4 yt, 5 z, 6 Xst, 7 Yst, 8 Zst): its sheet becomes the
// current one, the functions of that number it replaces are deleted, and
// *word gets its definition word (the type by the graph type setting,
// style normal, selected). 0, or 16 for a kind or number out of range.
int PrgPrepareGraphFunction(int kind, int number, std::uint32_t* word);

// Sets (on) or clears the selection of the sequence term named by its
// two-byte token (a, b or c with subscript n+1, n+2 or n), whose variable
// exists in "system", and sets the sequence mode (explicit for the n
// terms). 0; 1 when the name is none of the nine (nothing changes); 0 with
// nothing changed for a term without a variable.
int PrgSelectSequenceTerm(const char* name, int on);

}  // namespace tl

// Reading the stored form of box trees. A tree is a self-delimiting run of
// kind bytes and contents inside another record; MthBox::Write writes it.
// Stored trees are outside input: nesting and text lengths are bounded so
// that a hostile record fails with an error instead of exhausting memory.
#pragma once

#include "base/ref_counted.h"

namespace tl {

class DataInStream;

// Deepest nesting of boxes a reader follows; a deeper record fails with 415.
inline constexpr int kMthMaxReadDepth = 1000;

// The box read, or an empty handle with the stream's error set (415 for an
// invalid kind byte, which also yields an empty run so that the caller still
// has a box; 25 for a negative text length; 95 when nothing could be made).
RefHandle MthReadBox(DataInStream& in);
// MthReadBox, and error 95 when no box was read.
RefHandle MthReadBoxChecked(DataInStream& in);

}  // namespace tl

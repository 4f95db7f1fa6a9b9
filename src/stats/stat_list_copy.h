// The check and copy of a data list before a calculation: a list of finite
// reals is checked in place; a list with stored expressions is copied into a
// target list with every expression evaluated to a finite real.
#pragma once

#include "stats/stat_list_ref.h"

namespace tl {

// When the source is not a list: 43 when a variable of another type has the
// name, 65 when none does (copied 0). Otherwise StatCopyListElements over
// the source's element count.
int StatCopyListVar(const StatListRef& source, const StatListRef& target, int& copied);

// 0 with copied 1 when the target now holds the evaluated numbers, 0 with
// copied 0 when the source holds only finite reals (nothing written). Codes:
// 1 break, 4 memory or unreadable element, 9 empty list, 16 complex data,
// 23 an evaluated element could not be written, 32 string or other
// elements, 43 a value that is not finite, 65 no source; an evaluation's own
// code. On any failure the target is deleted and copied is 0.
int StatCopyListElements(const StatListRef& source, const StatListRef& target, int& copied,
                         int count);

}  // namespace tl

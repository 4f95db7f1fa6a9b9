// The Sequence run window's own forms: the sum of a sequence over an index
// range (the sum sign before a sequence name) and rSolve applied to the
// stored recursions, rewritten into plain algebra text before an entry is
// evaluated.
#pragma once

#include <string>

namespace tl {

// 0 with out the rewritten display text when a form was rewritten; 1 with
// out the entry unchanged otherwise (also when it does not tokenize).
int SeqParseDefinition(const std::string& entry, std::string& out);

}  // namespace tl

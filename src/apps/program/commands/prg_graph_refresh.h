// What the set-up commands ask of the graph side after a setting changed:
// the open graph editors reread their data, and a pending table or sequence
// graph of the graph window is posted again.
#pragma once

namespace tl {

// Tells the graph editors and clears the algebra's mark that a graph
// function changed.
void PrgRefreshGraphEditors();
void PrgRepostTableGraph();
void PrgRepostSequenceGraph();

}  // namespace tl

// The program language's small services around the graph window: what the
// set-up commands ask of the graph side after a setting changed (the open
// graph editors reread their data, a pending table or sequence graph is
// posted again), the pass of the user interface after each statement, and
// the pixel tests that the algebra's plotTest and pxlTest answer with.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

// Tells the graph editors and clears the algebra's mark that a graph
// function changed.
void PrgRefreshGraphEditors();
void PrgRepostTableGraph();
void PrgRepostSequenceGraph();

// Dispatches the messages waiting in the toolkit's queue and returns when it
// is empty, so that windows a statement opened draw and take input while the
// program runs. Nothing without a queue or a presentation.
void PrgPumpGuiOnce();

// The graph window of the current application (its active window or the
// other one, of type 204; none is opened): its pixel at (column, row
// counted from 1) and the pixel of the world point (x, y): 1 set, 0 clear,
// -2 outside the view, -1 without a graph window.
int PrgGraphPixelTest(int column, int row);
int PrgGraphPointToPixel(const BcdReal& x, const BcdReal& y);

}  // namespace tl

// The graph editor's pictures, drawn by tools/gen_graph_editor_pictures.py:
// a row's check box (8 x 7), the six line styles (31 x 9), the graph-type
// chooser's entries (19 x 13) and the draw-graph button (19 x 13).
#pragma once

namespace tl {

struct GuiBitmap;

const GuiBitmap& GrfCheckPicture(bool checked);
// Styles 0 to 5; any other gives the Normal line.
const GuiBitmap& GrfLineStylePicture(int style);
// The chooser's entries in the type menu's order: y=, r=, ParamType, x=,
// y>, y<, y>=, y<=, x>, x<, x>=, x<=, ShadeType.
int GrfTypeChoiceCount();
// The type code of an entry (0 for none).
int GrfTypeChoiceCode(int index);
// Null for an index out of range.
const GuiBitmap* GrfTypeChoicePicture(int index);
const GuiBitmap* GrfDrawGraphPicture();

}  // namespace tl

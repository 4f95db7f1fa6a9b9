// The graph window's entry points for the program language's drawing
// commands, the statistics application and the conics: each opens or finds
// the graph window, replots it when the settings changed, and draws through
// the window's sketches or a temporary graph item. They answer the
// handheld's error codes (0 success; 135 when the picture could not be
// replotted).
#pragma once

#include <cstdint>
#include <string>

#include "numbers/bcd_types.h"

namespace tl {

class GraphController;
class GraphWindow;

// The graph window the program commands draw on (a sequence or statistics
// graph window that is open is reused); null only without a running
// application.
GraphWindow* GrfGraphWindowForProgram();

// The item flags of a graph-editor type command; other values unchanged.
std::uint32_t GrfItemFlagsOfType(std::uint32_t type);

// ---- drawing at world coordinates ----
int GrfCmdCircle(const BcdReal& x, const BcdReal& y, const BcdReal& r);
int GrfCmdPlot(const BcdReal& x, const BcdReal& y);
int GrfDrawSegmentCommand(const BcdReal& x1, const BcdReal& y1, const BcdReal& x2,
                          const BcdReal& y2);
int GrfCmdHorizontal(const BcdReal& y);
int GrfCmdVertical(const BcdReal& x);
int GrfCmdDistance(const BcdReal& x1, const BcdReal& y1, const BcdReal& x2, const BcdReal& y2);
int GrfCmdPlotOn(const BcdReal& x, const BcdReal& y);
int GrfCmdPlotOff(const BcdReal& x, const BcdReal& y);
int GrfCmdPlotChg(const BcdReal& x, const BcdReal& y);
// ---- drawing at pixels (rows counted from 1) ----
int GrfCmdPxlOn(std::int32_t column, std::int32_t row);
int GrfCmdPxlOff(std::int32_t column, std::int32_t row);
int GrfCmdPxlChg(std::int32_t column, std::int32_t row);
int GrfCmdText(std::int32_t column, std::int32_t row, const char* text);

// ---- graph-item commands on editor row n ----
int GrfCmdInverse(int row);
int GrfCmdTangent(int row, const BcdReal& value);
int GrfCmdNormal(int row, const BcdReal& value);

// ---- whole pictures ----
// DrawGraph: the text as a temporary graph, or every selected graph.
int GrfShowGraphAndPlot(const char* text);
// DrawShade: the shade of the relation between the bounds (null: none).
int GrfShowGraphAndDrawFunction(const char* text, const BcdReal* lower, const BcdReal* upper,
                                int pattern);
int GrfCmdDrawStat();
// A relation in x and y as conic items of the controller: 0, else 1 (the
// error shown).
int GrfPlotConicText(const std::string& text, GraphController& controller);
// The conics of a dropped relation, only the new items drawn.
int GrfPlotDroppedRelation(GraphWindow& window, const std::string& text);

// ---- pictures and view windows ----
// The graph layer (with the overlay) as a picture variable: 16 bytes of the
// bitmap record, then its rows, padded with zeros to a multiple of 4 bytes.
int GrfStorePicture(const char* folder, const char* name, GraphWindow* window);
int GrfRecallPicture(const char* folder, const char* name, GraphWindow* window);
int GrfStoreViewWindow(const char* folder, const char* name);
int GrfRecallViewWindow(const char* folder, const char* name);

// ---- read-outs of the statistics results ----
int GrfOpenWindowAndDraw(const char* label1, const BcdReal& value1, const char* label2,
                         const BcdReal& value2, int windowType);
int GrfOpenWindowAndShowValue(const char* label, const BcdReal& value, int windowType);
int GrfOpenWindowAndShowValueUpper(const char* label, const BcdReal& value, int windowType);
// The scatter plot of two lists of folder "system" in the statistics graph
// window, the second StatGraph and setup flag 24 restored afterwards.
int GrfShowTwoListStatGraph(const char* xList, const char* yList);

// After a setting changed: the graph window's pending graph from a table
// (3109, 3110) or from the sequences (3135, 3183 to 3185) is posted to it
// again, so that it is drawn with the new setting; nothing otherwise.
void GrfRepostTableGraphCommand();
void GrfRepostSequenceGraphCommand();

// The "Type" question of a sequence plot: 0 the sequence, 1 its sum, -1
// cancelled.
int GrfAskSequenceType();

}  // namespace tl

// GrfGraphSelection: the choice of the graph a trace, G-Solve or sketch
// command works on, over a graph controller's items and session: which
// items the command may choose, the steps of the choice through the graphs
// (list items graph by graph) and the first visible point of a graph.
#pragma once

#include <cstdint>

namespace tl {

class GraphController;
struct GraphItem;

class GrfGraphSelection {
public:
    explicit GrfGraphSelection(GraphController& controller) : c_(controller) {}
    GrfGraphSelection(const GrfGraphSelection&) = delete;
    GrfGraphSelection& operator=(const GrfGraphSelection&) = delete;

    // The flag bits an item needs one of (include) and may have none of
    // (exclude) to be chosen for the session's command.
    void CommandItemMask(std::uint32_t& include, std::uint32_t& exclude) const;
    // The first item the command may choose: 0 with found 1, else 1.
    int FindFirstSelectableItem(int& index, int& found) const;
    int AllItemsAreFunctionsOfX() const;
    // One step of the session's Item and SubItem through the graphs (up
    // with the up key, else down); non-zero when the step wrapped around.
    int StepGraphSelection(int key);
    // Steps until a graph the command may choose; non-zero when wrapped.
    int SelectNextGraph(int key);
    // The first point of the graph inside the plot area (its column, row
    // and out-code): 0; when none is inside 0 if some point was defined,
    // else 1; -1 when an evaluation failed (the error shown).
    int FindFirstVisiblePoint(int& column, int& row, int& code, GraphItem& item, int listIndex);

private:
    bool ItemSelectable(int index) const;

    GraphController& c_;
};

}  // namespace tl

// GeoValueWidgets: while an expression is being typed, every expression and
// measurement figure on the Geometry sheet shows its name and value in a small
// text widget over its place, so that the user sees which name to refer to.
#pragma once

#include <vector>

#include "base/gui_point.h"

namespace tl {

class GeoTextFigure;
class GeoWindow;
class GuiPrompt;
class PlotCanvas;

class GeoValueWidgets {
public:
    explicit GeoValueWidgets(GeoWindow& window) : window_(window) {}
    GeoValueWidgets(const GeoValueWidgets&) = delete;
    GeoValueWidgets& operator=(const GeoValueWidgets&) = delete;

    // Whether the current measurement is an expression's text (code 2068).
    bool TypingExpression() const;
    // A widget with the name and value of every visible expression and
    // measurement figure, at its place in the graph view.
    void LayOutValueWidgets();
    void ClearValueWidgets();
    // Without the redraw that covers their pixels (the window's end).
    void DropValueWidgets();
    // Laid out while an expression is typed, else cleared.
    void FollowValueWidgets();
    // After the graph view drew: the widgets laid out again where their
    // figures now are, with their values (cleared once no expression is
    // typed).
    void ValueWidgetsAfterDraw();
    // Owned here, shown as children of the graph view.
    const std::vector<GuiPrompt*>& ValueWidgets() const { return widgets_; }
    // The screen point where a figure's widget begins.
    static GuiPoint WidgetPlace(const PlotCanvas& canvas, const GeoTextFigure& figure);

private:
    GeoWindow& window_;
    std::vector<GuiPrompt*> widgets_;
};

}  // namespace tl

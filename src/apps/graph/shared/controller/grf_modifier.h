// GrfModifier: Modify (a graph's formula edited or one of its numbers
// stepped, redrawn over a saved picture of the others) and Dynamic Graph
// (two coefficients stepped between their ranges with all graphs replotted)
// on a graph controller's items and session.
#pragma once

#include <string>

#include "numbers/bcd_types.h"

namespace tl {

class GraphController;

class GrfModifier {
public:
    explicit GrfModifier(GraphController& controller) : c_(controller) {}
    GrfModifier(const GrfModifier&) = delete;
    GrfModifier& operator=(const GrfModifier&) = delete;

    // Modify on the first graph it may choose: 0 running, 2 nothing to do
    // or the error shown, 3 the plot failed (the items cleared).
    int ModifyStart();
    // 0, 2 leave, 3 failure (the items cleared).
    int ModifyKey(int key);
    // The saved picture back and the text drawn as the temporary graph.
    int ModifyRedraw(const std::string& text);
    // 0, 2 (error shown or refused), 3 (the drawing failed).
    int DynamicStart();
    int DynamicKey(int key);

private:
    int PlotTemporaryGraph(const std::string& tokens, bool showFormula);
    void ShowCoefficients();
    // One step of a coefficient: 0, 1 when the run ends, 3 or the plot's
    // code when it failed.
    int DynamicStep(bool first, bool up, bool manual, BcdReal& step, int& passes);

    GraphController& c_;
};

}  // namespace tl

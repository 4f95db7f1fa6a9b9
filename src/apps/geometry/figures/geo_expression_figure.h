// GeoExpressionFigure: a text on the sheet that shows the value of a
// calculation over measurements and other expressions, named "@" + label.
// The typed text is kept split into runs: plain text, and reference runs
// that hold the figure they name, so that a recompute reads current values.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/figures/os_ref_object.h"
#include "base/mb_string.h"

namespace tl {

class FigureList;

// One run of an expression's text: "@" + digits (+ "X" or "Y") names a
// figure, anything else is taken as it stands.
struct GeoExprRun {
    MbString text;
    OsRefHandle figure;

    bool IsReference() const { return text.ByteLength() > 0 && text.Text()[0] == '@'; }
    // 'X' or 'Y' when the reference asks for one coordinate, else 0.
    char Suffix() const;
    // The label the reference names (without "@" and the suffix).
    MbString Name() const;
};
using GeoExprRunList = std::vector<GeoExprRun>;

class GeoExpressionFigure : public GeoTextFigure {
public:
    // The caption every new expression figure shows.
    static constexpr int kCaptionMessage = 2193;

    // The reader's (pinned) and a new one at a place (not pinned).
    using GeoTextFigure::GeoTextFigure;
    ~GeoExpressionFigure() override;

    int TypeCode() const override { return GeoType::kExpression; }
    // The text figure's record, then the current runs: their count, and
    // each run's text, a 32-bit has-figure flag and the figure's reference.
    void Write(DataOutStream& out) override;
    // A record whose references would make a loop is damaged data.
    void Read(DataInStream& in) override;
    // Marked for deletion with any figure one of its runs names.
    void InheritDeletion() override;
    // The copy is a fixed math text showing the current value.
    GeoFigure* CopyInto(FigureList& list) override;
    // The base copy, then (from an expression) a copy of every current run.
    void CopyFrom(const GeoTextFigure& other) override;
    void SaveValue() override;
    void SwapValue() override;
    // Drawing shows a fresh value.
    void RebuildText() override { Evaluate(); }
    MbString DisplayText() const override { return valueText_; }

    // Splits, checks and stores a new text against the figures of list:
    // -1 when accepted, else the 0-based character position of the fault
    // with its message in error. On a fault the previous text stays.
    int SetText(const FigureList& list, const MbString& text, MbString& error);
    // Recomputes the value text in the Geometry number format and angle unit.
    void Evaluate();
    // The text handed to the algebra: "approx(...)" of the runs' display
    // texts, or empty.
    MbString CalculationText() const;
    // The runs' display texts joined.
    MbString RunTexts() const;
    // The text as it was typed.
    MbString PlainText() const;
    // Whether this figure has the label or refers to it through other
    // expressions. A loop of references answers true rather than run on.
    bool RefersTo(const MbString& label) const;
    using OsRefObject::RefersTo;

    const GeoExprRunList& Runs() const { return lists_[current_]; }
    // For readers and tests that assemble runs themselves.
    GeoExprRunList& MutableRuns() { return lists_[current_]; }
    const MbString& ValueText() const { return valueText_; }

private:
    bool RefersToGuarded(const MbString& label,
                         std::vector<const GeoExpressionFigure*>& visited) const;
    // Finds and holds the figure a reference run names; false with the
    // error text when none may be used.
    bool Resolve(GeoExprRun& run, const FigureList& list, MbString& error) const;

    MbString valueText_;
    std::size_t current_ = 0;
    GeoExprRunList lists_[2];
    GeoExprRunList undo_;
};

}  // namespace tl

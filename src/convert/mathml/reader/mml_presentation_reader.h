// The presentation-markup reader: presentation MathML turned straight into a
// natural-display box tree. Token elements push text runs; a layout element
// collects its children's boxes on a level of its own and, at its end, pushes
// the one box it makes of them onto the enclosing level.
#pragma once

#include <string_view>
#include <vector>

#include "convert/mathml/reader/mml_reader.h"

namespace tl {

class CMmlPresentationReader : public CMmlReader {
public:
    void BuildElementMap() override;

    void PushBox(const RefHandle& box) { children_.push_back(box); }
    void OpenLevel();
    void CloseLevel();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // A new empty text run for an index outside the level.
    RefHandle ChildAt(int index) const;
    // Nothing, the one child, or a row of them all.
    RefHandle JoinChildren() const;
    // The children from first to last (downwards when last < first), joined.
    RefHandle JoinChildRange(int first, int last) const;
    // A grid of one row holding the children.
    RefHandle ChildrenAsGridRow();
    // The children with separator character i - 1 before child i, the last
    // separator repeating.
    RefHandle JoinWithSeparators(std::u16string_view separators) const;

private:
    std::vector<RefHandle> children_;
    std::vector<std::vector<RefHandle>> levels_;
};

}  // namespace tl

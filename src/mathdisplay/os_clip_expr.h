// The clipboard object of a 2D math expression. It lives with the boxes; at
// start-up it gives the clipboard objects of the lower libraries the linear
// text, the tree check, the stored form and the picture of an expression.
#pragma once

#include "base/os_clip_data.h"
#include "base/ref_counted.h"

namespace tl {

class OsClipExpr : public OsClipData {
public:
    // Holds the tree (shared, not copied).
    explicit OsClipExpr(const RefHandle& tree) : tree_(tree) {}

    // Text, expression and picture always; kind 2 with an attached object;
    // the line-break kinds 8 and 9 when a text run reached through rows ends
    // with a carriage return.
    bool IsKind(int kind) const override;
    void GetExpr(RefHandle& out) const override;
    const RefHandle& Tree() const { return tree_; }

private:
    RefHandle tree_;
};

// Fills the expression entries of OsClipHooks().
void OsClipExprRegister();

}  // namespace tl

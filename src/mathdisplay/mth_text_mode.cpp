#include "mathdisplay/mth_text_mode.h"

#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_text_box.h"

namespace tl {

int MthTextRunModeVisitor::Visit(MthBox* box) {
    if (box == nullptr) return 0;
    Apply(box);
    const int kind = box->Kind();
    const bool intoChildren = mode_ == MthTextMode::kCompact || descendAll_ != 0 ||
                              kind == MthKind::kRowCode || kind == MthKind::kWrapRow ||
                              kind == MthKind::kRow;
    // A leaf's VisitChildren only checks the leaf, which tests nothing here.
    if (intoChildren) box->VisitChildren(*this);
    return 0;
}

void MthTextRunModeVisitor::Apply(MthBox* box) {
    if (box->Kind() == MthKind::kText) static_cast<MthTextBox*>(box)->SetMode(mode_);
}

void MthSetTextMode(RefHandle root, int mode, bool descendAll) {
    MthBox* box = MthBoxOf(root);
    if (box == nullptr) return;
    if (descendAll && mode == MthTextMode::kDisplay) {
        MthTextRunModeVisitor(MthTextMode::kEditing, true).Visit(box);
        MthTextRunModeVisitor(MthTextMode::kDisplay, false).Visit(box);
        return;
    }
    MthTextRunModeVisitor(mode, descendAll).Visit(box);
}

}  // namespace tl

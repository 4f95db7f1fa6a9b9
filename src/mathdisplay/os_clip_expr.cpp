#include "mathdisplay/os_clip_expr.h"

#include "base/data_in_stream.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_check.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_stored.h"

namespace tl {

bool OsClipExpr::IsKind(int kind) const {
    switch (kind) {
        case OsClipKind::kText:
        case OsClipKind::kExpr:
        case OsClipKind::kPicture:
            return true;
        case OsClipKind::kTextWithLineBreak:
        case OsClipKind::kExprWithLineBreak:
            return MthHasLineBreak(MthBoxOf(tree_));
        default:
            return OsClipData::IsKind(kind);
    }
}

void OsClipExpr::GetExpr(RefHandle& out) const {
    out = tree_;
}

namespace {

void LinearText(const RefHandle& tree, MbString& out) {
    const MthBox* box = MthBoxOf(tree);
    out = box ? box->GetLinearText(nullptr) : MbString();
}

int CheckTree(const RefHandle& tree) {
    return MthCheckTree(tree);
}

void WriteTree(const RefHandle& tree, DataOutStream& out) {
    if (const MthBox* box = MthBoxOf(tree)) box->Write(out);
}

std::unique_ptr<OsClipData> ReadExprClip(DataInStream& in) {
    RefHandle tree = MthReadBoxChecked(in);
    if (in.HasError() || !tree.IsSet()) return nullptr;
    return std::make_unique<OsClipExpr>(tree);
}

}  // namespace

void OsClipExprRegister() {
    OsClipServices& hooks = OsClipHooks();
    hooks.linearText = LinearText;
    hooks.checkTree = CheckTree;
    hooks.writeTree = WriteTree;
    hooks.readExprClip = ReadExprClip;
}

}  // namespace tl

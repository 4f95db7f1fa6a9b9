#include "base/os_clip_data.h"

namespace tl {

OsClipServices& OsClipHooks() {
    return BaseGlobals().clip;
}

bool OsClipData::IsKind(int kind) const {
    return kind == OsClipKind::kHoldsData && attached_ != nullptr;
}

int OsClipData::Dispatch(void* arg, int op) const {
    switch (op) {
        case OsClipKind::kText:
        case OsClipKind::kTextWithLineBreak:
            if (arg) GetText(*static_cast<MbString*>(arg));
            return 0;
        case OsClipKind::kExpr:
        case OsClipKind::kExprWithLineBreak:
            if (arg) GetExpr(*static_cast<RefHandle*>(arg));
            return 0;
        case OsClipKind::kHoldsData:
            GetAttached(arg);
            return 0;
        case OsClipKind::kPicture:
            if (arg) RenderToPicture(*static_cast<GuiPicture*>(arg));
            return 0;
        default:
            return op > OsClipKind::kPicture ? op : 0;
    }
}

void OsClipData::GetText(MbString& out) const {
    out = MbString();
    RefHandle tree;
    if (IsKind(OsClipKind::kExprWithLineBreak))
        Dispatch(&tree, OsClipKind::kExprWithLineBreak);
    else if (IsKind(OsClipKind::kExpr))
        GetExpr(tree);
    if (!tree.IsSet()) return;
    const OsClipServices& hooks = OsClipHooks();
    if (hooks.linearText) hooks.linearText(tree, out);
    // A tree the 2D checker refuses has no trustworthy linear text: its
    // evaluated result's text stands in, or nothing at all.
    if (!hooks.checkTree || !hooks.checkTree(tree)) {
        if (hooks.evalToText)
            hooks.evalToText(out);
        else
            out = MbString();
    }
}

void OsClipData::GetPlainText(MbString& out) const {
    GetText(out);
    out.ReplaceAll('\t', ' ');
}

void OsClipData::GetExpr(RefHandle&) const {}

void OsClipData::GetAttached(void* out) const {
    if (attached_ && out) attached_->GetValue(out);
}

void OsClipData::RenderToPicture(GuiPicture& picture) const {
    if (OsClipHooks().renderToPicture) OsClipHooks().renderToPicture(*this, picture);
}

OsClipText::OsClipText(const char* text) : text_(text ? text : "") {}

std::unique_ptr<OsClipText> OsClipText::OsClipTextFromString(const MbString& text) {
    return std::make_unique<OsClipText>(text.Text());
}

bool OsClipText::IsKind(int kind) const {
    switch (kind) {
        case OsClipKind::kText:
            return true;
        case OsClipKind::kTextWithLineBreak:
            // By characters: the second byte of a two-byte character may be 10 or 13.
            return text_.FindChar('\r') || text_.FindChar('\n');
        default:
            return OsClipData::IsKind(kind);
    }
}

void OsClipText::GetText(MbString& out) const {
    out = text_;
}

}  // namespace tl

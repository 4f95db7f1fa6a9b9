#include "convert/mathml/mml_converter.h"

#include "base/os_clip_data.h"
#include "convert/mathml/mml_presentation_writer.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_box.h"
#include "os/os_request_paste.h"

namespace tl {

namespace {

constexpr std::u16string_view kMathStart = u"<math>\n";
constexpr std::u16string_view kMathStartWithNamespace =
    u"<math xmlns='http://www.w3.org/1998/Math/MathML'>\n";
constexpr std::u16string_view kMathEnd = u"</math>\n";
constexpr std::u16string_view kSemanticsStart = u"<semantics>\n";
constexpr std::u16string_view kAnnotationStart =
    u"<annotation-xml encoding=\"MathML-Presentation\">\n";
constexpr std::u16string_view kCombinedEnd = u"</annotation-xml>\n</semantics>\n";

}  // namespace

bool CMathMLConverter::WriteClipboardObject(std::u16string& out, int flags, bool withNamespace) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm == nullptr || GuiGetMessageQueue() == nullptr) return false;
    const OsRequestPaste request;
    const OsClipData* clip = pm->GetClipboard();
    if (clip == nullptr) return false;
    RefHandle box;
    if (clip->IsKind(OsClipKind::kExprWithLineBreak))
        clip->Dispatch(&box, OsClipKind::kExprWithLineBreak);
    else if (clip->IsKind(OsClipKind::kExpr))
        clip->GetExpr(box);
    else
        return false;
    if (!box.IsSet()) return false;
    return WriteDocument(box, out, flags, withNamespace);
}

bool CMathMLConverter::WriteDocument(const RefHandle& box, std::u16string& out, int flags,
                                     bool withNamespace) {
    MthBox* root = MthBoxOf(box);
    if (root == nullptr) return false;
    ExprRef expression;
    if ((flags & MmlMarkup::kContent) != 0) {
        const MbString linear = root->GetLinearText(nullptr);
        int code = 0;
        if (linear.ByteLength() > 0)
            expression = ExprRef::ExprRefFromMbStringErr(linear, &code, 0, nullptr, 1);
        if (linear.ByteLength() == 0 || code != 0 || expression.IsEmpty())
            flags &= ~MmlMarkup::kContent;
    }
    // Content alone of a text that does not parse: no document, so that the
    // copy falls back to plain text and the export writes no file.
    if ((flags & MmlMarkup::kCombined) == 0) return false;
    const bool combined = (flags & MmlMarkup::kCombined) == MmlMarkup::kCombined;

    MmlXmlWriter writer(withNamespace ? MmlEntityStyle::kNamed : MmlEntityStyle::kNumeric);
    writer.AppendRaw(withNamespace ? kMathStartWithNamespace : kMathStart);
    if (combined) writer.AppendRaw(kSemanticsStart);
    if ((flags & MmlMarkup::kContent) != 0) WriteExpression(expression, writer);
    if (combined) writer.AppendRaw(kAnnotationStart);
    if ((flags & MmlMarkup::kPresentation) != 0)
        MmlPresentationWriter(writer).Run(root);
    if (combined) writer.AppendRaw(kCombinedEnd);
    writer.AppendRaw(kMathEnd);
    out = writer.Text();
    return true;
}

}  // namespace tl

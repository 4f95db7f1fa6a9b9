#include "apps/geometry/figures/geo_expr_text_link.h"

#include <new>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/os_clip_data.h"
#include "base/stream_errors.h"
#include "gui/gui_message.h"
#include "mathdisplay/mth_box.h"
#include "os/dialogs/kit/gui_progress.h"
#include "os/os_app_view.h"
#include "os/os_application.h"

namespace tl {

GeoExprTextLink::GeoExprTextLink(StoredCollection* owner, GeoExprTextValue* value) : value_(value) {
    Init(owner, nullptr);
}

void GeoExprTextLink::Write(DataOutStream& out) {
    OsRefLink::Write(out);
    out.WriteObject(Value());
}

void GeoExprTextLink::Read(DataInStream& in) {
    OsRefLink::Read(in);
    if (in.HasError()) return;
    StoredObject* object = in.ReadObject();
    if (in.HasError()) return;
    auto* value = dynamic_cast<GeoExprTextValue*>(object);
    if (object != nullptr && value == nullptr) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    value_ = ObjRef(value);
}

bool GeoExprTextLink::SourceExpression(ExprRef& out) const {
    const OsClipData* source = Source();
    if (source == nullptr) return false;
    MbString text;
    if (source->IsKind(OsClipKind::kExpr)) {
        RefHandle box;
        source->GetExpr(box);
        const auto* math = dynamic_cast<const MthBox*>(box.Raw());
        if (math == nullptr) return false;
        text = math->GetLinearText(nullptr);
    } else if (source->IsKind(OsClipKind::kText)) {
        source->GetText(text);
    } else {
        return false;
    }
    out = ExprRef::ExprRefFromMbString(text, 0);
    return true;
}

int GeoExprTextLink::RefreshFromSource() {
    GeoExprTextValue* value = Value();
    ExprRef expression;
    if (value == nullptr || !SourceExpression(expression)) return 1;
    if (expression.CompareCode(value->GetExpr()) == 0) return 2;
    value->SetFromExpr(expression);
    return 0;
}

std::unique_ptr<OsClipData> GeoExprTextLink::Export() const {
    const GeoExprTextValue* value = Value();
    return OsClipText::OsClipTextFromString(value != nullptr ? value->GetText() : MbString());
}

bool GeoExprTextLink::IsCurrent() const {
    const GeoExprTextValue* value = Value();
    const OsClipData* source = Source();
    if (value == nullptr || source == nullptr || !source->IsKind(OsClipKind::kText)) return false;
    ExprRef expression;
    return SourceExpression(expression) && expression.CompareCode(value->GetExpr()) == 0;
}

GeoExprTextLink* GeoExprTextLink::Clone() const {
    return new (std::nothrow) GeoExprTextLink(LinkOwner(), Value());
}

OsRefItem* GeoExprTextLink::Produce() {
    const GeoExprTextValue* value = Value();
    return new (std::nothrow) GeoExprTextItem(value != nullptr ? value->GetText() : MbString());
}

int GeoExprTextLink::Accept() {
    const auto* item =
        dynamic_cast<const GeoExprTextItem*>(Channel() != nullptr ? Channel()->Current() : nullptr);
    GeoExprTextValue* value = Value();
    if (item == nullptr || value == nullptr) return 1;
    value->SetText(item->text);
    return 0;
}

int GeoExprTextLink::OwnerPropagate() {
    StoredCollection* owner = LinkOwner();
    OsApplication* app = OsCurrentApplication();
    if (owner == nullptr || app == nullptr) return 0;
    GuiMessage changed;
    changed.type = OsMsg::kDocumentChanged;
    changed.SetPointer0(owner);
    changed.target = app;
    GuiSendOrPost(changed, true);
    return 0;
}

StoredObject* GeoMakeExprTextLink() {
    return new (std::nothrow) GeoExprTextLink;
}

}  // namespace tl

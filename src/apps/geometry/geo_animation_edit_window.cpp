#include "apps/geometry/geo_animation_edit_window.h"

#include <string>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/geo_animation_edits.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_button.h"
#include "gui/gui_message.h"
#include "gui/gui_prompt.h"
#include "gui/gui_widget_paint.h"
#include "os/dialogs/kit/gui_dialog_rows.h"
#include "os/dialogs/kit/gui_row_fields.h"
#include "os/os_application.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kMsgSteps = 1229;
constexpr int kMsgAnimations = 1231;
constexpr int kMsgTraces = 1232;
constexpr int kMsgRemove = 1375;
constexpr int kFieldWidth = 40;
constexpr int kBlockHeight = 28;
constexpr int kSecondLine = 14;

bool DecodeSignal(std::uint16_t type, std::uint16_t& id, std::uint16_t& n) {
    if (type < GuiMsg::kFirstSignal) return false;
    id = static_cast<std::uint16_t>((type - GuiMsg::kFirstSignal) >> 4);
    n = static_cast<std::uint16_t>(type & 15);
    return true;
}

// The figure's label ("C"), or its kind's name when it has none.
MbString LabelOf(const GeoFigure& figure) {
    MbString name = figure.GetLabel();
    if (name.ByteLength() == 0) figure.GetName(name);
    return name;
}

std::string Text(const GuiEditLine* field) {
    return field != nullptr && field->Text() != nullptr ? field->Text() : "";
}

}  // namespace

GeoAnimationEditWindow::GeoAnimationEditWindow(const GuiRect& rect, OsApplication* app, GeoDocument* document)
    : OsAppView(rect, nullptr, document, app) {
    type_ = kWindowType;
    // New, Open and Clear All of the sheet close it.
    SetDependent(true);
    SetScrollMode(GuiScrollMode::kAutoVertical);
    Doc().Animation().CheckCounts();
    Doc().Animation().ClearChanged();
    BuildRows();
}

GeoDocument& GeoAnimationEditWindow::Doc() const { return *static_cast<GeoDocument*>(Document()); }

GuiEditLine* GeoAnimationEditWindow::StartField(int animation) const {
    const auto i = static_cast<std::size_t>(2 * animation);
    return animation >= 0 && i < ranges_.size() ? ranges_[i] : nullptr;
}

GuiEditLine* GeoAnimationEditWindow::EndField(int animation) const {
    const auto i = static_cast<std::size_t>(2 * animation + 1);
    return animation >= 0 && i < ranges_.size() ? ranges_[i] : nullptr;
}

void GeoAnimationEditWindow::RemoveRows() {
    while (GuiObject* child = FirstChild()) {
        Remove(child, false);
        delete child;
    }
    steps_ = nullptr;
    names_.clear();
    ranges_.clear();
    traceEntries_.clear();
}

const char* GeoAnimationEditWindow::KeepName(const MbString& name) {
    names_.emplace_back(name.Text() != nullptr ? name.Text() : "");
    return names_.back().c_str();
}

void GeoAnimationEditWindow::BuildRows() {
    const GuiRect c = Client();
    const auto at = [&c](GuiObject* object, int x, int y) {
        object->ShiftAll(c.left + x - object->Frame().left, c.top + y - object->Frame().top);
        return object;
    };
    const auto prompt = [&](int x, int y, const char* text) {
        GuiObject::Add(GuiPrompt::GuiPromptAt(c.left + x, c.top + y, text, 0, GuiDialogRows::kPromptStyle, nullptr),
                       false);
    };
    const auto field = [&](int x, int y, const MbString& text, std::uint16_t id) {
        auto* f = new GuiTextField(kFieldWidth, text.Text() != nullptr ? text.Text() : "", id, GuiRowField::kStyle,
                                   GuiRowField::kSize);
        GuiObject::Add(at(f, x, y), false);
        return f;
    };
    const auto remove = [&](int x, int y, std::uint16_t id) {
        GuiObject::Add(GuiTextButton::GuiTextButtonAt(c.left + x, c.top + y, OsMessageText(kMsgRemove), id,
                                                      GuiButtonStyle::kEnabled),
                       false);
    };
    GeoAnimation& animation = Doc().Animation();
    int y = 1;
    auto* stepsLabel = GuiPrompt::GuiPromptAt(c.left, c.top + y, OsMessageText(kMsgSteps), 0,
                                              GuiDialogRows::kPromptStyle, nullptr);
    GuiObject::Add(stepsLabel, false);
    steps_ = field(60, y, MbString(std::to_string(animation.Steps()).c_str()), kStepsId);
    const int rowHeight = stepsLabel->Frame().Height() + 1;
    y += rowHeight + 7;
    prompt(0, y, OsMessageText(kMsgAnimations));
    y += rowHeight;
    std::uint16_t id = kFirstAnimationId;
    for (GeoDependent53* relation : animation.Relations()) {
        MbString name;
        if (GeoFigure* point = relation->ParentA()) name = LabelOf(*point);
        prompt(2, y, KeepName(name));
        prompt(32, y, "t0");
        prompt(32, y + kSecondLine, "t1");
        ranges_.push_back(field(52, y, relation->StartText(), id));
        ranges_.push_back(field(52, y + kSecondLine, relation->EndText(), static_cast<std::uint16_t>(id + 1)));
        remove(92, y, static_cast<std::uint16_t>(id + 2));
        id = static_cast<std::uint16_t>(id + 3);
        y += kBlockHeight;
    }
    prompt(0, y, OsMessageText(kMsgTraces));
    y += rowHeight;
    firstTraceId_ = id;
    const std::vector<GeoTraceEntry>& traces = animation.Traces();
    for (std::size_t i = 0; i < traces.size(); ++i) {
        if (!GeoAnimation::IsShownEntry(traces[i])) continue;
        auto* figure = static_cast<GeoFigure*>(traces[i].figure.Get());
        if (!figure->IsVisible()) continue;
        prompt(2, y, KeepName(LabelOf(*figure)));
        remove(32, y, id);
        traceEntries_.push_back(static_cast<int>(i));
        id = static_cast<std::uint16_t>(id + 1);
        y += kBlockHeight;
    }
    lastId_ = static_cast<std::uint16_t>(id - 1);
    if (steps_ != nullptr) SetFocusChild(steps_);
}

void GeoAnimationEditWindow::Refresh() {
    GeoAnimation& animation = Doc().Animation();
    if (!animation.CheckCounts()) return;
    animation.ClearChanged();
    RemoveRows();
    BuildRows();
    CheckScrollBars();
    GuiRepaint(this);
}

void GeoAnimationEditWindow::Apply() {
    std::vector<GeoAnimationRangeTexts> ranges;
    for (std::size_t i = 0; i + 1 < ranges_.size(); i += 2)
        ranges.push_back({MbString(Text(ranges_[i]).c_str()), MbString(Text(ranges_[i + 1]).c_str())});
    const MbString steps = GeoApplyAnimationEdits(Doc().Animation(), MbString(Text(steps_).c_str()), ranges);
    if (steps_ != nullptr) steps_->SetText(steps.Text());
    Refresh();
}

void GeoAnimationEditWindow::MarkInactive() {
    const bool wasActive = IsActiveView();
    OsAppView::MarkInactive();
    if (wasActive) Apply();
}

void GeoAnimationEditWindow::AfterRemoval() {
    if (OsApplication* app = App())
        if (OsAppView* geometry = app->WindowOfType(GeoWindow::kWindowType)) {
            Doc().Store().Rebuild();
            static_cast<GeoWindow*>(geometry)->Redraw();
        }
    Refresh();
}

bool GeoAnimationEditWindow::RowCommand(std::uint16_t id) {
    if (id < kFirstAnimationId || id > lastId_) return false;
    GeoDocument& doc = Doc();
    if (id < firstTraceId_) {
        const int a = id - kFirstAnimationId;
        if (a % 3 != 2) return true;  // the edit lines act when left
        doc.BeginOperation();
        doc.Animation().RemoveAnimated(a / 3, doc.Store());
    } else {
        const auto row = static_cast<std::size_t>(id - firstTraceId_);
        if (row >= traceEntries_.size()) return true;
        doc.BeginOperation();
        doc.Animation().RemoveTrace(traceEntries_[row], doc.Store());
    }
    AfterRemoval();
    return true;
}

std::uint16_t GeoAnimationEditWindow::Message(GuiMessage& m) {
    std::uint16_t id = 0;
    std::uint16_t n = 0;
    if (DecodeSignal(m.type, id, n) && n == 8) {
        if (RowCommand(id)) return 0;
        if (id == GeoCmd::kViewWindow) {
            if (OsApplication* app = App())
                if (OsAppView* geometry = app->WindowOfType(GeoWindow::kWindowType)) return geometry->Message(m);
            return 0;
        }
    }
    return OsAppView::Message(m);
}

}  // namespace tl

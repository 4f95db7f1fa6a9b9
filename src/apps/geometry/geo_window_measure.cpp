// The measurement bar of the Geometry window: the value of the selection's
// measurement in the value box, a typed value applied to the figures, and
// the lock box that holds or frees it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_selection_measurer.h"
#include "base/base_state.h"
#include "apps/geometry/geo_figure_store.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_screen.h"
#include "gui/gui_toggle_button.h"

namespace tl {

namespace {

constexpr std::uint16_t kLockBoxStyle = 64;
constexpr int kNothingKind = 0;
constexpr int kPointKind = 7;
constexpr int kMathTextKind = 24;

bool IsBlank(const MbString& text) {
    const char* t = text.Text();
    if (t == nullptr) return true;
    for (; *t != '\0'; ++t)
        if (*t != ' ') return false;
    return true;
}

// The box's mark without its signals 9 and 10, which would apply the value
// once more.
void ShowLock(GuiCheckBox& box, bool enabled, bool on) {
    std::uint16_t style = kLockBoxStyle;
    if (enabled) style |= GuiButtonStyle::kEnabled;
    if (on) style |= GuiButtonStyle::kPressed;
    box.SetStyle(style);
}

constexpr int kMsgErrorTitle = 340;

// What a measurement asks of the window while it recomputes for it: the
// sheet, the Text dialog for a math text, a redraw, a new selector.
class GeoBarMeasureWindow : public GeoMeasureWindow {
public:
    explicit GeoBarMeasureWindow(GeoWindow& window) : window_(window) {}
    GeoSheetServices* Sheet() override { return &window_.Doc().Store(); }
    int EditMathBox(RefHandle& box) override { return window_.TextDialog(box); }
    void Redraw() override { window_.Redraw(); }
    void RemakePropertyButton() override { remake = true; }
    bool remake = false;

private:
    GeoWindow& window_;
};

}  // namespace

void GeoWindow::RecomputeMeasurement() {
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr) return;
    const bool wasInternal = internalFocus_;
    GeoBarMeasureWindow host(*this);
    MbString error;
    m->EditInDialog(host, error);
    if (error.ByteLength() != 0) {
        if (auto box = BaseGlobals().os.messageBox) {
            const MbString title = GeoMessage(kMsgErrorTitle);
            box(title.Text() != nullptr ? title.Text() : "", error.Text(), 1);
        }
        if (wasInternal) internalFocus_ = true;
    }
    // A figure the dialog changed may leave figures marked for deletion.
    constexpr std::uint8_t kReported = OsRefObject::kChanged | OsRefObject::kSettled;
    if (GeoFigure* measured = m->Operand(0); measured != nullptr && (measured->BaseFlags() & kReported) != 0) {
        Doc().Store().PropagateDeletion();
        Doc().Store().Rebuild();
        Redraw();
    }
    if (host.remake) PlaceCodeSelector();
}

void GeoWindow::RefreshSelection() {
    measurement_.Release();
    GeoSelectionMeasurer measurer(&Doc().Store().List1(), kGeoPickAll);
    if (GeoMeasurement* made = measurer.GeoMakeMeasurementForSelection()) {
        PlotObjectRef held;
        held.Attach(made);
        // A mixed selection measures nothing: the window has no measurement.
        if (made->Kind() != kNothingKind) {
            measurement_ = held;
            const GeoProp shown = GeoShownProperty(*made);
            if (shown != GeoProp::None) made->SetProperty(shown);
        }
    }
    LayOutToolBarRight();
    PlaceCodeSelector();
    UpdateMeasureBar(false);
    // A selection that types no expression has no use for the widgets.
    if (!TypingExpression()) ClearValueWidgets();
}

void GeoWindow::PlaceCodeSelector() {
    GuiObject* holder = valueBox_ != nullptr ? BarHolder() : nullptr;
    GuiIconButton* made = nullptr;
    GeoMeasurement* m = measurement_.Get();
    if (holder != nullptr && m != nullptr && !animationBarShown_) made = m->MakePropertyButton();
    if (made != nullptr) {
        const int index = made->FindIndex(static_cast<std::uint16_t>(m->Property()));
        if (index >= 0) made->ClampIndex(index);
        // The measurement takes what the selector shows.
        if (made->CurrentId() != 0) m->SetProperty(static_cast<GeoProp>(made->CurrentId()));
        // It ends where the value box begins, so that neither covers the
        // other.
        const GuiRect f = made->Frame();
        const GuiRect origin = holder->Client();
        const int right = std::min<int>(origin.left + f.right - f.left, valueBox_->Frame().left);
        made->Resize(GuiRect(origin.left, origin.top, static_cast<std::int16_t>(right),
                             static_cast<std::int16_t>(origin.top + f.bottom - f.top)));
    }
    if (selector_ != nullptr) {
        if (GuiObject* parent = selector_->Parent()) parent->Remove(selector_, false);
        delete selector_;
        selector_ = nullptr;
    }
    // The axes button shares the selector's place on the bar's page: it
    // steps aside while a selector is shown.
    if (axesButton_ != nullptr && holder != nullptr) {
        const GuiRect a = axesButton_->Frame();
        const bool overlaps = made != nullptr && GuiRect::Overlaps(a, made->Frame());
        if (overlaps && axesButton_->Parent() == holder) {
            holder->Remove(axesButton_, false);
            axesParked_ = true;
        } else if (!overlaps && axesParked_) {
            holder->Add(axesButton_, false);
            axesParked_ = false;
        }
    }
    if (made != nullptr) {
        selector_ = made;
        holder->Add(selector_, false);
    } else if (holder != nullptr && holder->IsShown()) {
        // What the old selector covered; a new one is drawn with the bar.
        holder->Draw();
    }
    EnableMeasurementItems();
}

void GeoWindow::EnableMeasurementItems() {
    for (std::uint16_t item = GeoCmd::kFirstMeasureItem; item <= GeoCmd::kLastMeasureItem; ++item) {
        const auto code = static_cast<std::uint16_t>(item - GeoCmd::kMeasureItemOffset);
        SetMenuItemState(item, selector_ != nullptr && selector_->FindIndex(code) >= 0);
    }
}

void GeoWindow::ShowSelectionText() {
    MbString text;
    if (GeoMeasurement* m = measurement_.Get()) m->Caption(text, m->Property());
    ShowPromptText(text);
    if (!TypingExpression()) ClearValueWidgets();
}

void GeoWindow::UpdateMeasureBar(bool apply) {
    if (valueBox_ == nullptr || lockBox_ == nullptr || barUpdateGuard_) return;
    barUpdateGuard_ = true;
    if (apply) RecomputeMeasurement();
    GeoMeasurement* m = measurement_.Get();
    // Only a measurement with a property has a value to show or type.
    const bool live = m != nullptr && m->Property() != GeoProp::None;
    MbString text;
    if (live) m->CurrentText(text);
    valueBox_->SetStyle(live ? GuiEditLine::kEditable : 0);
    if (live)
        valueBox_->AddStatus(GuiStatus::kCanFocus);
    else
        valueBox_->RemoveStatus(GuiStatus::kCanFocus);
    // The box was made pointing at a literal; the value texts are ours and
    // short-lived, so it keeps copies from now on.
    if (!valueBox_->OwnsCopy()) {
        valueBox_->SetText(" ");
        valueBox_->MakeOwnCopy();
    }
    valueBox_->SetText(text.Text() != nullptr ? text.Text() : "");
    ShowLock(*lockBox_, live, live && m->IsFixed(Doc().Store()));
    TakeInputHandler();
    UpdatePropertiesMenu();
    GuiObject* drawn[] = {selector_, valueBox_, tableButton_, lockBox_};
    for (GuiObject* o : drawn)
        if (o != nullptr && o->IsShown()) o->Draw();
    // Drawn at once it is overdrawn by the value box that still ends its
    // entry; a posted redraw comes after that.
    GuiPostRedraw(lockBox_);
    barUpdateGuard_ = false;
}

void GeoWindow::ApplyValueText(const MbString& text, bool begin) {
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr) {
        UpdateMeasureBar(false);
        return;
    }
    if (ApplyExpressionText(text, begin)) return;
    GeoDocument& doc = Doc();
    if (begin) doc.BeginOperation();
    if (m->Apply(doc.Store(), text)) {
        NoteSheetChanged();
        Redraw();
        ShowSelectionText();
        if (m->Kind() == kPointKind && m->Property() == GeoProp::Name) doc.Animation().MarkChanged();
        if (m->Kind() == kMathTextKind && m->Property() == GeoProp::Contents && IsBlank(text)) {
            // Emptying a math text's contents deletes the math text.
            doc.Store().DeleteSelection();
            DeselectAll();
            doc.Store().Rebuild();
            RefreshSelection();
            Redraw();
        }
        NotifyDocument();
    }
    // A refused text leaves the figures as they were; the box shows their
    // value again.
    UpdateMeasureBar(false);
    TakeInputHandler();
}

void GeoWindow::CodeChosen(std::uint16_t code) {
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr) return;
    if (static_cast<std::uint16_t>(m->Property()) == code) {
        MakeMeasureFigure(code, FreeTextPosition());
        return;
    }
    m->SetProperty(static_cast<GeoProp>(code));
    ShowSelectionText();
    UpdateMeasureBar(true);
    FollowValueWidgets();
    FocusValueBoxFor(*m);
    // The selector's pop-up closes around this choice and puts the box back
    // on the screen as it stood before it: the box is drawn again after
    // that, then the selector, whose edge lies on the box's first column.
    if (valueBox_ != nullptr) GuiPostRedraw(valueBox_);
    if (selector_ != nullptr && selector_->IsShown()) GuiPostRedraw(selector_);
}

void GeoWindow::FocusValueBoxFor(GeoMeasurement& m) {
    if (valueBox_ == nullptr) return;
    if (m.Property() == GeoProp::Expression || m.Property() == GeoProp::Name) SetFocusChild(valueBox_);
}

void GeoWindow::ValueEntered() {
    ClearPrompt();
    if (valueBox_ == nullptr) return;
    const MbString text(valueBox_->Text() != nullptr ? valueBox_->Text() : "");
    GeoMeasurement* m = measurement_.Get();
    if (m != nullptr && m->IsFixed(Doc().Store())) {
        // The old lock goes in the same operation as the new value.
        Doc().BeginOperation();
        m->Unfix(Doc().Store());
        if (lockBox_ != nullptr) ShowLock(*lockBox_, true, true);
        ApplyValueText(text, false);
        return;
    }
    if (lockBox_ != nullptr) ShowLock(*lockBox_, true, true);
    ApplyValueText(text, true);
}

void GeoWindow::LockBoxChanged(bool on) {
    if (on) {
        ApplyValueText(MbString(valueBox_ != nullptr && valueBox_->Text() != nullptr ? valueBox_->Text() : ""), true);
        return;
    }
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr) {
        UpdateMeasureBar(false);
        return;
    }
    Doc().BeginOperation();
    m->Unfix(Doc().Store());
    Doc().Store().Rebuild();
    Redraw();
    UpdateMeasureBar(false);
    TakeInputHandler();
}

}  // namespace tl

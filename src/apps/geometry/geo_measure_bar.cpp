// The measurement bar of the Geometry window: the value of the selection's
// measurement in the value box, a typed value applied to the figures, and
// the lock box that holds or frees it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_selection_measurer.h"
#include "apps/geometry/geo_figure_store.h"
#include "apps/geometry/geo_measure_bar.h"
#include "apps/geometry/geo_tool_pictures.h"
#include "apps/geometry/geo_window.h"
#include "base/base_state.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_toggle_button.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"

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

// Rectangles include their right column: each widget of the measurement bar
// ends one column before the next one begins, so that a redraw of one never
// wipes the edge of its neighbour (the lock box's left edge at 132).
constexpr std::int16_t kLockBoxStart = 132;
constexpr std::int16_t kValueBoxEnd = kLockBoxStart - 1;
constexpr std::int16_t kTableButtonStart = 112;
constexpr int kMsgSelectAnItem = 2214;

GuiRect Shifted(const GuiRect& r, const GuiRect& origin) {
    return GuiRect(static_cast<std::int16_t>(r.left + origin.left), static_cast<std::int16_t>(r.top + origin.top),
                   static_cast<std::int16_t>(r.right + origin.left),
                   static_cast<std::int16_t>(r.bottom + origin.top));
}

void Take(GuiObject* holder, GuiObject* widget) {
    if (widget != nullptr && widget->Parent() == holder) holder->Remove(widget, false);
}

// What a measurement asks of the window while it recomputes for it: the
// sheet, the Text dialog for a math text, a redraw, a new selector.
class GeoBarMeasureWindow : public GeoMeasureWindow {
public:
    explicit GeoBarMeasureWindow(GeoWindow& window) : window_(window) {}
    GeoSheetServices* Sheet() override { return &window_.Doc().Store(); }
    int EditMathBox(RefHandle& box) override { return window_.Texts().TextDialog(box); }
    void Redraw() override { window_.Redraw(); }
    void RemakePropertyButton() override { remake = true; }
    bool remake = false;

private:
    GeoWindow& window_;
};

}  // namespace

GuiObject* GeoMeasureBar::BarHolder() const {
    OsAppToolPanel* panel = window_.IconPanel();
    if (panel == nullptr) return nullptr;
    OsToolPage* page = panel->Page2();
    return page != nullptr ? static_cast<GuiObject*>(page) : static_cast<GuiObject*>(panel);
}

void GeoMeasureBar::MakeWidgets(GuiObject* holder) {
    const GuiRect origin = holder->Client();
    lockBox_ = new GuiCheckBox(Shifted(GuiRect(kLockBoxStart, 0, 147, 14), origin), "", GeoCmd::kLockBox, 64);
    // Made editable, so that it can take the focus and signal an entry;
    // the bar greys it while there is nothing to measure.
    valueBox_ = new GuiEditLineEx(Shifted(GuiRect(31, 0, kValueBoxEnd, 14), origin), "", GeoCmd::kValueBox,
                                  GuiEditLine::kEditable, -1);
    holder->Add(valueBox_, false);
    holder->Add(lockBox_, false);
    LayOutToolBarRight();
    UpdateMeasureBar(false);
}

void GeoMeasureBar::ForgetWidgets() {
    for (GuiObject* widget : {static_cast<GuiObject*>(valueBox_), static_cast<GuiObject*>(lockBox_),
                              static_cast<GuiObject*>(tableButton_), static_cast<GuiObject*>(selector_)})
        if (widget != nullptr && widget->Parent() == nullptr) delete widget;
    axesParked_ = false;
    selector_ = nullptr;
    valueBox_ = nullptr;
    lockBox_ = nullptr;
    tableButton_ = nullptr;
}

void GeoMeasureBar::LeaveHolder(GuiObject* holder) {
    if (!valueBox_->OwnsCopy()) {
        valueBox_->SetText(" ");
        valueBox_->MakeOwnCopy();
    }
    valueBox_->SetText("");
    // The code selector goes while the animation bar is shown.
    PlaceCodeSelector();
    Take(holder, valueBox_);
    Take(holder, lockBox_);
    if (tableButton_ != nullptr) {
        Take(holder, tableButton_);
        delete tableButton_;
        tableButton_ = nullptr;
    }
}

void GeoMeasureBar::ReturnToHolder(GuiObject* holder) {
    holder->Add(valueBox_, false);
    holder->Add(lockBox_, false);
}

void GeoMeasureBar::LayOutToolBarRight() {
    if (window_.AnimationBar().AnimationBarShown() || valueBox_ == nullptr) return;
    GuiObject* holder = valueBox_->Parent();
    if (holder == nullptr) return;
    const GuiRect origin = holder->Client();
    if (window_.Doc().Animation().Count() == 0) {
        if (tableButton_ != nullptr) {
            holder->Remove(tableButton_, false);
            delete tableButton_;
            tableButton_ = nullptr;
        }
        valueBox_->Resize(Shifted(GuiRect(31, 0, kValueBoxEnd, 14), origin));
    } else {
        if (tableButton_ == nullptr) {
            tableButton_ = new GuiBitmapButton(Shifted(GuiRect(kTableButtonStart, 0, kValueBoxEnd, 14), origin), GeoToolPicture(GeoCmd::kTable),
                                               GeoCmd::kTable, 0x8000, GuiType::kToolBarButton, true);
            holder->Add(tableButton_, false);
        }
        valueBox_->Resize(Shifted(GuiRect(31, 0, kTableButtonStart - 1, 14), origin));
    }
    if (lockBox_ != nullptr) lockBox_->Resize(Shifted(GuiRect(kLockBoxStart, 0, 147, 14), origin));
}

void GeoMeasureBar::ToolBarPageShown() {
    // The page holds the animation controls instead.
    if (window_.AnimationBar().AnimationBarShown()) return;
    window_.Tools().RestoreTool();
    RefreshSelection();
    window_.Widgets().FollowValueWidgets();
    LayOutToolBarRight();
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr) {
        window_.ShowPrompt(kMsgSelectAnItem);
        return;
    }
    FocusValueBoxFor(*m);
}

void GeoMeasureBar::RecomputeMeasurement() {
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr) return;
    const bool wasInternal = window_.InternalFocus();
    GeoBarMeasureWindow host(window_);
    MbString error;
    m->EditInDialog(host, error);
    if (error.ByteLength() != 0) {
        if (auto box = BaseGlobals().os.messageBox) {
            const MbString title = GeoMessage(kOsErrorTitleMessageId);
            box(title.Text() != nullptr ? title.Text() : "", error.Text(), 1);
        }
        if (wasInternal) window_.SetInternalFocus(true);
    }
    // A figure the dialog changed may leave figures marked for deletion.
    constexpr std::uint8_t kReported = OsRefObject::kChanged | OsRefObject::kSettled;
    if (GeoFigure* measured = m->Operand(0); measured != nullptr && (measured->BaseFlags() & kReported) != 0) {
        window_.Doc().Store().PropagateDeletion();
        window_.Doc().Store().Rebuild();
        window_.Redraw();
    }
    if (host.remake) PlaceCodeSelector();
}

void GeoMeasureBar::RefreshSelection() {
    measurement_.Release();
    GeoSelectionMeasurer measurer(&window_.Doc().Store().List1(), kGeoPickAll);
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
    if (!window_.Widgets().TypingExpression()) window_.Widgets().ClearValueWidgets();
}

void GeoMeasureBar::PlaceCodeSelector() {
    GuiObject* holder = valueBox_ != nullptr ? BarHolder() : nullptr;
    GuiIconButton* made = nullptr;
    GeoMeasurement* m = measurement_.Get();
    if (holder != nullptr && m != nullptr && !window_.AnimationBar().AnimationBarShown()) made = m->MakePropertyButton();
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
    if (GuiBitmapButton* axes = window_.Tools().AxesButton(); axes != nullptr && holder != nullptr) {
        const GuiRect a = axes->Frame();
        const bool overlaps = made != nullptr && GuiRect::Overlaps(a, made->Frame());
        if (overlaps && axes->Parent() == holder) {
            holder->Remove(axes, false);
            axesParked_ = true;
        } else if (!overlaps && axesParked_) {
            holder->Add(axes, false);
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

void GeoMeasureBar::EnableMeasurementItems() {
    for (std::uint16_t item = GeoCmd::kFirstMeasureItem; item <= GeoCmd::kLastMeasureItem; ++item) {
        const auto code = static_cast<std::uint16_t>(item - GeoCmd::kMeasureItemOffset);
        window_.SetMenuItemState(item, selector_ != nullptr && selector_->FindIndex(code) >= 0);
    }
}

MbString GeoMeasureBar::SelectionText() const {
    MbString text;
    if (GeoMeasurement* m = measurement_.Get()) m->Caption(text, m->Property());
    return text;
}

void GeoMeasureBar::ShowSelectionText() {
    window_.ShowPromptText(SelectionText());
    if (!window_.Widgets().TypingExpression()) window_.Widgets().ClearValueWidgets();
}

void GeoMeasureBar::UpdateMeasureBar(bool apply) {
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
    // Setting the text puts the caret before it; after an entry the next
    // keys add to the value, so the caret goes after it.
    valueBox_->SetCursorChars(text.CharCount());
    ShowLock(*lockBox_, live, live && m->IsFixed(window_.Doc().Store()));
    // The window, not the value box, holds the input handler: Edit's
    // Undo/Redo runs the handler, and the box's would swap its own text
    // where the user undoes the sheet after a tap, or redoes after an Undo.
    // The box takes the handler itself once it is typed in.
    window_.TakeInputHandler();
    window_.Properties().UpdatePropertiesMenu();
    // Drawn now, and once more when the queue has run: a menu that closes
    // around the command puts back the bar as it stood under it, and a value
    // box that still ends its entry draws over the lock box. The box goes
    // before the selector, whose edge lies on the box's first column.
    GuiObject* drawn[] = {valueBox_, selector_, tableButton_, lockBox_};
    if (GuiScreen* screen = GuiGetScreen()) {
        GuiDrawBracket update(valueBox_);
        for (GuiObject* o : drawn)
            if (o != nullptr && o->IsShown()) {
                screen->Invalidate(o->Frame());
                o->Draw();
            }
    }
    for (GuiObject* o : drawn)
        if (o != nullptr && o->IsShown()) GuiPostRedraw(o);
    barUpdateGuard_ = false;
}

void GeoMeasureBar::ApplyValueText(const MbString& text, bool begin) {
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr) {
        UpdateMeasureBar(false);
        return;
    }
    if (ApplyExpressionText(text, begin)) return;
    GeoDocument& doc = window_.Doc();
    if (begin) doc.BeginOperation();
    if (m->Apply(doc.Store(), text)) {
        window_.Files().NoteSheetChanged();
        window_.Redraw();
        ShowSelectionText();
        if (m->Kind() == kPointKind && m->Property() == GeoProp::Name) doc.Animation().MarkChanged();
        if (m->Kind() == kMathTextKind && m->Property() == GeoProp::Contents && IsBlank(text)) {
            // Emptying a math text's contents deletes the math text.
            doc.Store().DeleteSelection();
            window_.DeselectAll();
            doc.Store().Rebuild();
            RefreshSelection();
            window_.Redraw();
        }
        window_.NotifyDocument();
    }
    // A refused text leaves the figures as they were; the box shows their
    // value again.
    UpdateMeasureBar(false);
    window_.TakeInputHandler();
}

void GeoMeasureBar::CodeChosen(std::uint16_t code) {
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr) return;
    if (static_cast<std::uint16_t>(m->Property()) == code) {
        MakeMeasureFigure(code, window_.Texts().FreeTextPosition());
        return;
    }
    m->SetProperty(static_cast<GeoProp>(code));
    ShowSelectionText();
    UpdateMeasureBar(true);
    window_.Widgets().FollowValueWidgets();
    FocusValueBoxFor(*m);
}

void GeoMeasureBar::FocusValueBoxFor(GeoMeasurement& m) {
    if (valueBox_ == nullptr) return;
    if (m.Property() == GeoProp::Expression || m.Property() == GeoProp::Name) window_.SetFocusChild(valueBox_);
}

void GeoMeasureBar::ValueEntered() {
    window_.ClearPrompt();
    if (valueBox_ == nullptr) return;
    const MbString text(valueBox_->Text() != nullptr ? valueBox_->Text() : "");
    GeoMeasurement* m = measurement_.Get();
    if (m != nullptr && m->IsFixed(window_.Doc().Store())) {
        // The old lock goes in the same operation as the new value.
        window_.Doc().BeginOperation();
        m->Unfix(window_.Doc().Store());
        if (lockBox_ != nullptr) ShowLock(*lockBox_, true, true);
        ApplyValueText(text, false);
        return;
    }
    if (lockBox_ != nullptr) ShowLock(*lockBox_, true, true);
    ApplyValueText(text, true);
}

void GeoMeasureBar::LockBoxChanged(bool on) {
    if (on) {
        ApplyValueText(MbString(valueBox_ != nullptr && valueBox_->Text() != nullptr ? valueBox_->Text() : ""), true);
        return;
    }
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr) {
        UpdateMeasureBar(false);
        return;
    }
    window_.Doc().BeginOperation();
    m->Unfix(window_.Doc().Store());
    window_.Doc().Store().Rebuild();
    window_.Redraw();
    UpdateMeasureBar(false);
    window_.TakeInputHandler();
}

}  // namespace tl

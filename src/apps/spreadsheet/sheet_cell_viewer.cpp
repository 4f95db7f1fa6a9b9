#include "apps/spreadsheet/sheet_cell_viewer.h"

#include <algorithm>
#include <string>

#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_window.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font_table.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_toggle_button.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_text_box.h"
#include "os/os_application.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kMsgValue = 1445;
constexpr int kMsgFormula = 1446;
constexpr int kCheckFont = 18;
// Grids of this type belong to other windows: the viewer does not follow them.
constexpr std::uint8_t kForeignGridType = 88;

constexpr std::uint16_t kViewerItemOn = GuiMenuFlag::kEnabled;
constexpr GuiMenuEntry kViewerMenuEnd{nullptr, 0, 0, 0, nullptr};

const GuiMenuEntry kViewerEditMenu[] = {
    kGuiMenuSelectAll,
    kGuiMenuCopy,
    kViewerMenuEnd,
};

const GuiMenuEntry kViewerMenus[] = {
    {"Edit", GuiText::kEdit, kGuiMenuDeferredCommand, kViewerItemOn, kViewerEditMenu},
    kViewerMenuEnd,
};

RefHandle ViewerTextBox(const std::string& text) {
    return RefHandle(MthTextBox::FromString(MbString(text.empty() ? " " : text.c_str())));
}

void ViewerShowBox(MthEditBox* field, const RefHandle& box) {
    if (field == nullptr) return;
    if (MthEditor* editor = field->GetEditor()) editor->SetExpression(box, false);
}

// A read-only field: up and down, which move no cursor in it, go to the
// pane, which moves the focus between the two fields.
class ViewerField : public MthEditBox {
public:
    ViewerField(GuiPoint topLeft, GuiPoint bottomRight, std::uint16_t id, int limit)
        : MthEditBox(topLeft, bottomRight, 0, id, 0, true, 0, limit, limit) {}

    std::uint16_t HandleMessage(GuiMessage& m) override {
        const bool vertical = m.type == GuiMsg::kKey &&
                              (m.data == GuiEditKeys::Key::kUp || m.data == GuiEditKeys::Key::kDown);
        if (vertical && Parent() != nullptr) {
            GuiMessage up = m;
            up.target = Parent();
            up.source = this;
            return Parent()->Message(up);
        }
        return MthEditBox::HandleMessage(m);
    }
};

// A bracket in which the screen draws nothing until it ends.

}  // namespace

// ---- the pane -----------------------------------------------------------------

SheetCellViewerPane::SheetCellViewerPane(const GuiRect& frame) : GuiWindow(frame, 0) {}

void SheetCellViewerPane::DropChildren() {
    for (GuiObject* child : {static_cast<GuiObject*>(valueCheck_), static_cast<GuiObject*>(valueField_),
                             static_cast<GuiObject*>(formulaCheck_), static_cast<GuiObject*>(formulaField_)}) {
        if (child == nullptr) continue;
        Remove(child, false);
        delete child;
    }
    valueCheck_ = formulaCheck_ = nullptr;
    valueField_ = formulaField_ = nullptr;
}

void SheetCellViewerPane::ShowCell(const SheetDocument& document, SheetCellRef at) {
    if (valueCheck_ != nullptr) valueOn_ = valueCheck_->IsChecked();
    if (formulaCheck_ != nullptr) formulaOn_ = formulaCheck_->IsChecked();
    DropChildren();
    const GuiRect& c = client_;
    const std::string name = at.ToText() + " ";
    const std::string valueTitle = name + OsMessageText(kMsgValue);
    const std::string formulaTitle = name + OsMessageText(kMsgFormula);
    {
        GuiFontOverride font(GuiCheckBox::kFont, kCheckFont);
        valueCheck_ = GuiCheckBox::GuiCheckBoxAt(c.left, c.top, valueTitle.c_str(), kValueCheckId, kCheckStyle);
        formulaCheck_ = GuiCheckBox::GuiCheckBoxAt(c.left, c.top, formulaTitle.c_str(), kFormulaCheckId, kCheckStyle);
    }
    valueCheck_->SetChecked(valueOn_);
    formulaCheck_->SetChecked(formulaOn_);
    const GuiPoint topLeft{c.left, c.top};
    const GuiPoint bottomRight{c.right, std::int16_t(c.top + 14)};
    valueField_ = new ViewerField(topLeft, bottomRight, kValueId, kFieldLimit);
    formulaField_ = new ViewerField(topLeft, bottomRight, kFormulaId, kFieldLimit);

    const SheetCell* cell = document.CellAt(at.AbsRow(), at.AbsColumn());
    RefHandle formula = ViewerTextBox(" ");
    RefHandle value = ViewerTextBox(" ");
    if (cell != nullptr && formulaOn_) {
        const std::string text = cell->EditText();
        formula = ViewerTextBox(text);
        if (cell->IsFormula() && !cell->IsMessage() && text.size() > 1) {
            // The formula in natural display: its linear text read as 2D.
            const std::string body = text.substr(1);
            formulaField_->SetLinearText(MbString(body.c_str()), false, false);
            formula = RefHandle();
        }
    }
    if (cell != nullptr && valueOn_) {
        const ExprNode* result = cell->Result();
        if (result != nullptr && result->kind != kExprString) {
            value = cell->ResultBox();
            if (!value.IsSet()) value = ViewerTextBox(cell->DisplayText());
        } else {
            value = ViewerTextBox(cell->DisplayText());
        }
    }
    if (formula.IsSet()) ViewerShowBox(formulaField_, formula);
    ViewerShowBox(valueField_, value);
    GuiWindow::Add(formulaField_, false);
    GuiWindow::Add(formulaCheck_, false);
    GuiWindow::Add(valueField_, false);
    GuiWindow::Add(valueCheck_, false);
    Layout();
    if (IsShown()) {
        InvalidateClient();
        GuiPostRedraw(this);
    }
}

void SheetCellViewerPane::Layout() {
    if (valueCheck_ == nullptr) return;
    const GuiRect& c = client_;
    const int mid = (c.top + c.bottom) / 2;
    auto place = [](GuiObject* o, int left, int top, int right, int height) {
        o->Resize(GuiRect(std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(top + height)));
    };
    const int checkHeight = valueCheck_->Frame().Height();
    const int valueHeight = std::max<int>(valueField_->Frame().Height(), 14);
    int y = c.top;
    place(valueCheck_, c.left, y, valueCheck_->Frame().right, checkHeight - 1);
    y += checkHeight;
    place(valueField_, c.left, y, c.right, valueHeight - 1);
    y += valueHeight;
    // The formula half moves down into the room left, at most to the middle.
    const int formulaHeight = std::max<int>(formulaField_->Frame().Height(), 14);
    const int room = c.bottom - (y + checkHeight + formulaHeight);
    if (room > 0) y = std::min(y + room, std::max(y, mid));
    place(formulaCheck_, c.left, y, formulaCheck_->Frame().right, checkHeight - 1);
    y += checkHeight;
    place(formulaField_, c.left, y, c.right, formulaHeight - 1);
}

void SheetCellViewerPane::Resize(const GuiRect& frame) {
    GuiWindow::Resize(frame);
    Layout();
}

std::uint16_t SheetCellViewerPane::Message(GuiMessage& m) {
    const bool checkSignal = m.type == GuiSignalType(kValueCheckId, 9) || m.type == GuiSignalType(kValueCheckId, 10) ||
                             m.type == GuiSignalType(kFormulaCheckId, 9) ||
                             m.type == GuiSignalType(kFormulaCheckId, 10);
    if (checkSignal) {
        if (auto* view = dynamic_cast<SheetCellViewerView*>(Parent())) view->Refresh();
        return 0;
    }
    if (m.type == MthEditorMsg::kResized) {
        Layout();
        if (IsShown()) {
            InvalidateClient();
            GuiPostRedraw(this);
        }
        return 0;
    }
    // A field's editor passes up and down on when its cursor is at that
    // edge: the focus goes to the other field.
    if (m.type == GuiMsg::kKey && valueField_ != nullptr && formulaField_ != nullptr) {
        const bool valueFocused = valueField_->HasStatus(GuiStatus::kInFocusChain);
        const bool formulaFocused = formulaField_->HasStatus(GuiStatus::kInFocusChain);
        MthEditBox* to = nullptr;
        if (m.data == GuiEditKeys::Key::kDown && valueFocused && !formulaFocused) to = formulaField_;
        if (m.data == GuiEditKeys::Key::kUp && formulaFocused && !valueFocused) to = valueField_;
        if (to != nullptr) {
            GuiDrawBracket bracket(this);
            GuiSetFocus(to);
            if (MthEditor* editor = to->GetEditor()) {
                if (to == formulaField_)
                    editor->Caret().PlaceCursorAtStart();
                else
                    editor->Caret().PlaceCursorAtEnd();
            }
            return 1;
        }
    }
    return GuiWindow::Message(m);
}

// ---- the view -----------------------------------------------------------------

SheetCellViewerView::SheetCellViewerView(const GuiRect& rect, SheetWindow* window)
    : OsAppView(rect, nullptr, window != nullptr ? window->Document() : nullptr,
                window != nullptr ? window->App() : nullptr),
      grid_(window != nullptr ? window->Grid() : nullptr) {
    type_ = kWindowType;
    pane_ = new SheetCellViewerPane(Client());
    GuiObject::Add(pane_, true);
    Refresh();
}

void SheetCellViewerView::Resize(const GuiRect& frame) {
    OsAppView::Resize(frame);
    if (pane_ != nullptr) pane_->Resize(Client());
}

const GuiMenuEntry* SheetCellViewerView::MenuDescription() {
    return kViewerMenus;
}

void SheetCellViewerView::Show(const SheetDocument& document, SheetCellRef cell) {
    GuiDrawBracket bracket(this);
    shown_ = cell;
    pane_->ShowCell(document, cell);
}

void SheetCellViewerView::Refresh() {
    if (grid_ == nullptr || pane_ == nullptr) return;
    Show(grid_->Document(), grid_->CurrentCell());
}

std::uint16_t SheetCellViewerView::Message(GuiMessage& m) {
    switch (m.type) {
        case SheetGridMsg::kCurrentCellChanged: {
            auto* grid = dynamic_cast<SheetGridView*>(m.source);
            if (grid != nullptr && grid->TypeCode() != kForeignGridType && pane_ != nullptr)
                Show(grid->Document(), grid->CurrentCell());
            return 0;
        }
        case kToPartner:
            if (OsApplication* app = App())
                if (OsAppView* other = app->OtherWindow(this)) return other->Message(m);
            return 0;
        case kRefreshRequest: {
            GuiMessage self;
            self.type = kRefreshSelf;
            self.target = this;
            if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(self);
            return 0;
        }
        default:
            return OsAppView::Message(m);
    }
}

}  // namespace tl

#include "gui/gui_bar_window.h"

#include "gui/gui_menu_bar.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr uint16_t kMenuKey = GuiMenuBar::kMenuKey;

int HeightOf(const GuiObject* o) {
    return o ? o->Frame().Height() : 0;
}

}  // namespace

GuiBarWindow::GuiBarWindow(const GuiRect& frame, uint16_t style) : GuiWindow(frame, style) {
    type_ = GuiType::kBarWindow;
}

GuiBarWindow::GuiBarWindow(uint16_t style) : GuiWindow(style) {
    type_ = GuiType::kBarWindow;
}

void GuiBarWindow::InitClient() {
    GuiWindow::InitClient();
    client_.top = int16_t(client_.top + HeightOf(title_) + HeightOf(menu_) + HeightOf(tool_));
    client_.bottom = int16_t(client_.bottom - HeightOf(bottom_));
}

void GuiBarWindow::AddDecoration(GuiObject* child, bool redraw) {
    if (!child) return;
    const bool fresh = child->Parent() == nullptr;
    const int height = child->Frame().Height();
    switch (child->TypeCode()) {
        case GuiType::kTitleBar:
        case GuiType::kMenuBar:
        case GuiType::kMenuBar2:
        case GuiType::kToolBar: {
            GuiObject*& slot = child->TypeCode() == GuiType::kTitleBar  ? title_
                               : child->TypeCode() == GuiType::kToolBar ? tool_
                                                                        : menu_;
            slot = child;
            if (fresh) client_.top = int16_t(client_.top + height);
            break;
        }
        case GuiType::kBottomBar:
            bottom_ = child;
            if (fresh) client_.bottom = int16_t(client_.bottom - height);
            break;
        default:
            break;
    }
    GuiWindowAddFocus(this, child, redraw);
}

GuiObject* GuiBarWindow::Remove(GuiObject* child, bool redraw) {
    if (child && child->Parent() == this) {
        const int height = child->Frame().Height();
        for (GuiObject** slot : {&title_, &menu_, &tool_}) {
            if (*slot == child) {
                *slot = nullptr;
                client_.top = int16_t(client_.top - height);
            }
        }
        if (bottom_ == child) {
            bottom_ = nullptr;
            client_.bottom = int16_t(client_.bottom + height);
        }
    }
    return GuiWindow::Remove(child, redraw);
}

uint16_t GuiBarWindow::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kGainFocus:
        case GuiMsg::kLoseFocus: {
            const uint16_t answer = GuiWindow::Message(m);
            if (title_) {
                // The title bar shows whether the window has the focus.
                if (GuiScreen* s = GuiGetScreen()) s->Invalidate(title_->Frame());
                title_->Draw();
            }
            return answer;
        }
        case GuiMsg::kKey2:
            if (m.data == kMenuKey && menu_) {
                GuiMessage key;
                key.type = GuiMsg::kKey;
                key.target = menu_;
                key.SetKeyCode(kMenuKey);
                menu_->Message(key);
                return 0;
            }
            break;
        default:
            break;
    }
    return GuiWindow::Message(m);
}

}  // namespace tl

#include "gui/gui_container.h"

namespace tl {

namespace {

constexpr unsigned kChildSignal = 8;

bool IsKeyEventCode(uint32_t code) {
    return code == 8 || code == 600 || (code >= 606 && code <= 609) || code >= 256;
}

}  // namespace

GuiContainer::GuiContainer(const GuiRect& frame, uint16_t style) : GuiCanvas(frame, style) {}

GuiContainer::GuiContainer(uint16_t style) : GuiCanvas(style) {}

uint16_t GuiContainer::Message(GuiMessage& message) {
    return GuiTranslateSignal(*this, message);
}

uint16_t GuiTranslateSignal(GuiContainer& view, GuiMessage& message) {
    uint16_t id = 0;
    uint16_t n = 0;
    if (GuiDecodeSignal(message.type, &id, &n) && n == kChildSignal) {
        GuiEvent event;
        event.type = GuiEventType::kSignal;
        event.code = id;
        if (view.HandleEvent(event) != 0) return 0;
    }
    return view.GuiCanvas::Message(message);
}

uint16_t GuiContainer::ResizeAll(const GuiRect& frame) {
    GuiObject::Resize(frame);
    uint16_t answer = 0;
    GuiObject* child = firstChild_;
    while (child) {
        GuiObject* next = child->NextSibling();
        GuiMessage m;
        m.type = GuiMsg::kParentResized;
        answer = child->Message(m);
        child = next;
    }
    return answer;
}

void GuiContainer::PenDown(uint32_t point) {
    HandleEvent(GuiEvent{GuiEventType::kPenDown, 0, point});
}

void GuiContainer::PenUp(uint32_t point) {
    HandleEvent(GuiEvent{GuiEventType::kPenUp, 0, point});
}

void GuiContainer::PenMove(uint32_t point) {
    HandleEvent(GuiEvent{GuiEventType::kPenMove, 0, point});
}

uint16_t GuiContainer::TranslateKey(GuiMessage& message) {
    const uint32_t code = message.data;
    HandleEvent(GuiEvent{IsKeyEventCode(code) ? GuiEventType::kKey : GuiEventType::kChar, code, 0});
    return 0;
}

uint16_t GuiContainer::HandleEvent(const GuiEvent& event) {
    switch (event.type) {
        case GuiEventType::kSignal:
            return OnSignal(event);
        case GuiEventType::kPenDown:
            OnPenDown(event);
            return 1;
        case GuiEventType::kPenUp:
            OnPenUp(event);
            return 1;
        case GuiEventType::kPenMove:
            OnPenMove(event);
            return 1;
        case GuiEventType::kChar:
            OnChar(event);
            return 1;
        case GuiEventType::kKey:
            OnKey(event);
            return 1;
        default:
            return 0;
    }
}

}  // namespace tl

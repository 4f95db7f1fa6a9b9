#include "host/qt/host_keys.h"

#include "base/host_bridge.h"

namespace tl {

int HostVirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    namespace P = HostPcKey;
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return P::kPad0 + (qtKey - Qt::Key_0);
        switch (qtKey) {
            case Qt::Key_Asterisk: return P::kPadMultiply;
            case Qt::Key_Plus: return P::kPadAdd;
            case Qt::Key_Minus: return P::kPadSubtract;
            case Qt::Key_Period:
            case Qt::Key_Comma: return P::kPadDecimal;
            case Qt::Key_Slash: return P::kPadDivide;
            case Qt::Key_Enter: return P::kEnter;
            default: break;
        }
    }
    switch (qtKey) {
        case Qt::Key_Backspace: return P::kBackspace;
        case Qt::Key_Return:
        case Qt::Key_Enter: return P::kEnter;
        case Qt::Key_Left: return P::kLeft;
        case Qt::Key_Up: return P::kUp;
        case Qt::Key_Right: return P::kRight;
        case Qt::Key_Down: return P::kDown;
        case Qt::Key_E: return P::kLetterE;
        default: return 0;
    }
}

}  // namespace tl

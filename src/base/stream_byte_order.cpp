#include "base/stream_byte_order.h"

#include "base/base_state.h"

namespace tl {

void StreamSetNativeOrder(bool on) {
    BaseGlobals().streamNativeOrder = on;
}
bool StreamGetNativeOrder() {
    return BaseGlobals().streamNativeOrder;
}
void StreamSetFoundNativeOrder(bool on) {
    BaseGlobals().streamFoundNativeOrder = on;
}
bool StreamGetFoundNativeOrder() {
    return BaseGlobals().streamFoundNativeOrder;
}

bool StreamIsNoSwap() {
    const BaseState& s = BaseGlobals();
    return s.streamNativeOrder || s.streamFoundNativeOrder;
}

void StreamClearByteOrder() {
    BaseState& s = BaseGlobals();
    s.streamNativeOrder = false;
    s.streamFoundNativeOrder = false;
}

void StreamSwap32(std::uint32_t& value) {
    value = (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

}  // namespace tl

// The core's opaque window handles are the Qt widgets themselves.
#pragma once

#include <QWidget>

#include "exchange/xch_ui.h"

namespace tl {

inline XchWindow* XchWindowOf(QWidget* widget) {
    return reinterpret_cast<XchWindow*>(widget);
}

inline QWidget* XchWidgetOf(XchWindow* window) {
    return reinterpret_cast<QWidget*>(window);
}

// The Exchange window's main window as a widget; null while it is not open.
inline QWidget* XchMainWidget() {
    return XchWidgetOf(XchMainWindow());
}

}  // namespace tl

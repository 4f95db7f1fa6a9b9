// How the Exchange window divides its width: the handhelds pane beside the
// Computer pane, and in each pane the tree beside the list.
#pragma once

namespace tl {

// Two columns side by side, each with its least width.
struct XchColumnWidths {
    int left = 0;
    int right = 0;
    int leftMinimum = 0;
    int rightMinimum = 20;
    bool operator==(const XchColumnWidths&) const = default;
};

// The handhelds pane is half the width while the user shows it or a real
// handheld is online, else 0; the Computer pane has the rest, at least 20.
XchColumnWidths LayoutPanes(int cx, int paneShown, int onlineCount);

// A pane's tree takes four tenths, its list six tenths (at least 20).
XchColumnWidths LayoutClientColumns(int cx);

}  // namespace tl

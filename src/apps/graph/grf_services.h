// The graph library's registration at start-up: the View Window, Table
// Input and two-value dialogs that the OS opens (the window command 1905 and
// the factory's requests 3004 to 3006).
#pragma once

namespace tl {

void GrfRegisterServices();

// The Presentation page writer: the screen above the bottom bar, (0, 0) to
// (width - 1, height - 12), written packed as the picture variable (type 77)
// `name` of `folder`. A non-zero flag blanks the whole page; flag 0 with
// set-up flag 41 set blanks it from half the height plus 10 down. The
// stream's error code; 0 without writing when the screen gives no picture.
int PresWritePage(const char* folder, const char* name, int flag);

}  // namespace tl

// The Exchange core's user interface on Qt: its dialogs as QDialogs and its
// message pump as the application's event processing.
#pragma once

#include "exchange/xch_ui.h"

namespace tl {

class XchQtUi final : public XchUi {
public:
    std::unique_ptr<XchDialogView> CreateDialogView(CMessageDialogBase& dialog, XchWindow* parent) override;
    // Processes the waiting events; 0 once the application is quitting.
    int PumpMessages() override;
};

XchQtUi& XchTheQtUi();

// Makes the Qt user interface the core's; called once at start-up.
void XchRegisterViews();

// Forgets a quit seen while pumping (for tests, which go on afterwards).
void XchResetQtUi();

}  // namespace tl

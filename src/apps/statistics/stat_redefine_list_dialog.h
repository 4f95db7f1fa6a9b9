// StatRedefineListDialog: asks whether a variable of another type may be
// deleted so that a list of its name can be made. Ends with OK (1002) or
// Cancel (1003).
#pragma once

#include "os/os_dialog.h"

namespace tl {

class StatRedefineListDialog : public OsDialog {
public:
    StatRedefineListDialog();
};

// Runs the dialog modally; true when the user chose to delete.
bool StatAskRedefineList();

}  // namespace tl

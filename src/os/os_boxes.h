// The ready-made boxes of the handheld: message and confirm boxes, the error
// box that turns an error code into its message, the exception box, the
// invalid-name box, the two "Clear All" questions and the save-error box.
// Each builds its window, runs it modally, destroys it and answers the id of
// the button that closed it (1005 when it cannot be shown).
#pragma once

#include <cstdint>

namespace tl {

// OK (1002). The standard form lays the text out in a text box; the other
// is the one-line box.
std::uint16_t OsMessageBox(const char* title, const char* text, bool standard);
// OK (1002) or Cancel (1003).
std::uint16_t OsConfirmBox(const char* title, const char* text);

// The message of the code under "ERROR!", with a Goto button (1024) when
// asked. Code 0, and any call while an error box is showing, answer 1002
// without a box.
std::uint16_t OsErrorBox(int code, bool withGoto);
// The code in hexadecimal over "Exception Error Occurred."; code 0 answers 0
// without a box.
std::uint16_t OsExceptionBox(std::uint32_t code);
// 0 for an acceptable variable name; otherwise 1 after saying why not.
int OsCheckVarNameBox(const char* name);
std::uint16_t OsConfirmClearAll();
// On OK the user's data variables are deleted; true when confirmed.
bool OsConfirmClearAllVariables();
// Deletes the data variables (types 1, 2, 5, 6, 10, 12, 18) of every folder
// but "Presystm", keeping "FilKanri" and "FilNumbr".
void OsClearAllVariables();

// The box shown when a close request finds a save that failed with the code:
// OK (1002), MEM (1008: the caller opens the Variable Manager) or Cancel.
std::uint16_t OsSaveErrorBox(std::int32_t code);

}  // namespace tl

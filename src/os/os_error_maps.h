// The message ids that the results of the main memory and of the flash files
// are shown with.
#pragma once

namespace tl {

// A main-memory status byte; 0 for success (no message), 415 for codes
// without a text of their own.
int OsMemoryErrorMessage(int code);
// A flash-file result (-39 to -1); other codes are main-memory codes.
int OsFileErrorMessage(int code);

}  // namespace tl

// Readies the handheld's clipboard for a desktop command that takes it (the
// MathML copy and export): a pending desktop text becomes the clipboard
// object, and the copy message (34) runs through the queue, so that the key
// owner's selection, when it has one, is what the command takes.
#pragma once

namespace tl {

class OsRequestPaste {
public:
    // Does nothing while there is no presentation manager or queue.
    OsRequestPaste();
    ~OsRequestPaste() = default;
    OsRequestPaste(const OsRequestPaste&) = delete;
    OsRequestPaste& operator=(const OsRequestPaste&) = delete;
};

}  // namespace tl

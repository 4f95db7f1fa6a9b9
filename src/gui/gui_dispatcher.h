#pragma once

#include <cstdint>

namespace tl {

class GuiObject;
struct GuiMessage;

// What the tree and the queue need of the presentation manager beyond its being
// the root object: routing, forgetting removed objects and the key owner. The
// presentation manager implements it; GuiSetPresentation installs both.
class GuiDispatcher {
public:
    // Uninstalls itself when it is the installed dispatcher.
    virtual ~GuiDispatcher();

    virtual uint16_t DispatchMessage(GuiObject* root, GuiMessage& message) = 0;
    // Drops every reference to the object or its subtree (focus, pointer, modal).
    virtual void ForgetObject(GuiObject* object) = 0;
    virtual GuiObject* KeyOwner() const = 0;
};

}  // namespace tl

// Event handlers may delete objects, and a handler may run a nested modal loop
// that delivers deferred deletions. Whatever the event loop still needs after
// handing a message on, it holds through a watch.
#pragma once

namespace tl {

class GuiObject;

// A pointer to an object that becomes null when the object is deleted.
class GuiWatch {
public:
    explicit GuiWatch(GuiObject* object);
    ~GuiWatch();
    GuiWatch(const GuiWatch&) = delete;
    GuiWatch& operator=(const GuiWatch&) = delete;

    GuiObject* Get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Nulls every watch on the object; its destructor calls this.
    static void ObjectDeleted(const GuiObject* object);

private:
    GuiObject* object_;
    GuiWatch* prev_ = nullptr;
    GuiWatch* next_ = nullptr;
};

}  // namespace tl

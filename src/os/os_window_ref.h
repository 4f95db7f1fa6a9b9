// A counted reference to an application window. The window carries the count
// (0 when built); the last reference to go destroys the window through the
// toolkit, which takes it out of its parent and purges its messages.
#pragma once

namespace tl {

class OsAppView;

class OsWindowRef {
public:
    OsWindowRef() = default;
    explicit OsWindowRef(OsAppView* window) { Take(window); }
    OsWindowRef(const OsWindowRef& other) : OsWindowRef(other.window_) {}
    ~OsWindowRef() { Release(); }

    // Takes the new window before it lets go of the old one.
    OsWindowRef& operator=(OsAppView* window);
    OsWindowRef& operator=(const OsWindowRef& other) { return *this = other.window_; }

    // Lets go of the window (destroying it when this was its last reference)
    // and holds none.
    void Release();

    OsAppView* Get() const { return window_; }
    OsAppView* operator->() const { return window_; }
    explicit operator bool() const { return window_ != nullptr; }
    bool operator==(const OsWindowRef& other) const { return window_ == other.window_; }
    bool operator==(const OsAppView* window) const { return window_ == window; }

private:
    void Take(OsAppView* window);

    OsAppView* window_ = nullptr;
};

}  // namespace tl

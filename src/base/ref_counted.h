// Intrusive reference counting with signed 16-bit counts.
//
// A new object has count 0; each handle that holds it adds 1; a handle that
// lets go of an object whose count is below 2 deletes it. Everything runs on
// the user-interface thread: nothing is atomic.
//
// The count cannot wrap: once it reaches kRefCountMax it sticks there and the
// object is never deleted through handles again (a leak, never a premature
// delete).
#pragma once

#include <cstdint>

#include "base/base_state.h"

namespace tl {

inline constexpr std::int16_t kRefCountMax = 32767;

// The counting rules shared by both handle kinds.
inline void RefCountRaise(std::int16_t& count) {
    if (count < kRefCountMax) ++count;
}
inline void RefCountLower(std::int16_t& count) {
    if (count != kRefCountMax) --count;
}
// True when the holder letting go must delete the object.
inline bool RefCountLetGo(std::int16_t& count) {
    if (count == kRefCountMax) return false;
    if (count < 2) return true;
    --count;
    return false;
}

// Base of every object held by a RefHandle (above all the 2D math boxes).
class RefObject {
public:
    RefObject() = default;
    // A copy is a new object: it starts unshared.
    RefObject(const RefObject&) {}
    RefObject& operator=(const RefObject&) { return *this; }
    virtual ~RefObject() = default;

    // A deep, unshared copy with count 0.
    virtual RefObject* Clone() const = 0;

    int RefCount() const { return refCount_; }

private:
    friend class RefHandle;
    std::int16_t refCount_ = 0;
};

// Holds a RefObject; an empty handle reads as the shared null object, so
// callers may invoke virtual operations without testing for null.
class RefHandle {
public:
    RefHandle() = default;
    explicit RefHandle(RefObject* object);
    RefHandle(const RefHandle& other) : RefHandle(other.object_) {}
    RefHandle(RefHandle&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    RefHandle& operator=(const RefHandle& other) {
        Assign(other);
        return *this;
    }
    RefHandle& operator=(RefHandle&& other) noexcept;
    ~RefHandle() { Release(); }

    static RefHandle Attach(RefObject* object) { return RefHandle(object); }
    RefHandle& CopyOut(RefHandle& out) const {
        out.Assign(*this);
        return out;
    }
    // The new object is raised before the old one is let go, so assigning a
    // handle that the old object alone keeps alive is safe.
    void Assign(const RefHandle& other);
    // Lets go and clears the handle, so a later release cannot count twice.
    void Release();
    void Drop() { Release(); }

    // The held object, or the shared null object when empty.
    RefObject* Get() const { return object_ != nullptr ? object_ : NullObject(); }
    RefObject* GetOrNull() const { return Get(); }
    RefObject* Raw() const { return object_; }
    // 1 when the handle holds an object other than the shared null object.
    int IsSet() const { return object_ != nullptr && object_ != NullObject() ? 1 : 0; }

    // Makes the held object private to this handle before an edit: always a
    // fresh clone, even for the sole holder.
    void Replace();
    // out receives a private copy; this handle is unchanged.
    RefHandle& DetachedCopy(RefHandle& out) const;

    // Start-up and shutdown of the shared null object (made by the factory in
    // BaseGlobals(), or a dedicated empty object).
    static void CreateNullObject();
    static void ReleaseNullObject();
    static RefObject* NullObject() { return BaseGlobals().nullObject; }

private:
    RefObject* object_ = nullptr;
};

// Base of counted stored objects (documents) held by ObjRef.
class CountedObject {
public:
    CountedObject() = default;
    CountedObject(const CountedObject&) {}
    CountedObject& operator=(const CountedObject&) { return *this; }
    virtual ~CountedObject() = default;

    int RefCount() const { return refCount_; }

private:
    friend class ObjRef;
    std::int16_t refCount_ = 0;
};

class ObjRef {
public:
    ObjRef() = default;
    explicit ObjRef(CountedObject* object);
    ObjRef(const ObjRef& other) : ObjRef(other.object_) {}
    ObjRef(ObjRef&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ObjRef& operator=(const ObjRef& other) {
        Assign(other);
        return *this;
    }
    ObjRef& operator=(ObjRef&& other) noexcept;
    ~ObjRef() { Release(); }

    static ObjRef Attach(CountedObject* object) { return ObjRef(object); }
    // Lets go of the current object, holds the given one and returns it.
    CountedObject* AttachObject(CountedObject* object);
    void Assign(const ObjRef& other);
    // Lets go and clears the handle.
    void Release();

    CountedObject* Get() const { return object_; }

private:
    CountedObject* object_ = nullptr;
};

}  // namespace tl

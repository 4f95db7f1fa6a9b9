// The counted root of figures and object links, and its owning handle.
//
// Counting follows the shared rules of base/ref_counted.h: a new object has
// count 0, each handle adds 1, and a handle letting go of an object whose
// count is below 2 deletes it. Two state bits ride along for change
// propagation.
#pragma once

#include <cstdint>

namespace tl {

class DataInStream;
class DataOutStream;

class OsRefObject {
public:
    // Base flag bits.
    static constexpr std::uint8_t kChanged = 0x01;
    static constexpr std::uint8_t kSettled = 0x02;

    OsRefObject() { Init(); }
    OsRefObject(const OsRefObject&) = delete;
    OsRefObject& operator=(const OsRefObject&) = delete;
    virtual ~OsRefObject() { Reset(); }

    virtual void Write(DataOutStream& out) { (void)out; }
    virtual void Read(DataInStream& in) { (void)in; }
    virtual void MarkChanged() { baseFlags_ |= kChanged; }
    virtual void Propagate() {}
    virtual bool RefersTo(const OsRefObject* object) const {
        (void)object;
        return false;
    }
    virtual void Update() {}
    virtual int ObjectType() const = 0;
    virtual bool IsPort() const { return false; }

    // Count 0 and the two state bits cleared; the other six bits stay.
    void Init() {
        useCount_ = 0;
        baseFlags_ = static_cast<std::uint8_t>(baseFlags_ & ~(kChanged | kSettled));
    }
    void Reset() {}

    int UseCount() const { return useCount_; }
    std::uint8_t BaseFlags() const { return baseFlags_; }

private:
    friend class OsRefHandle;
    friend class OsFlags;
    std::int16_t useCount_ = 0;
    std::uint8_t baseFlags_ = 0;
};

class OsFlags {
public:
    static bool TestBit0(const OsRefObject& object) { return (object.baseFlags_ & OsRefObject::kChanged) != 0; }
    // Bit 1 takes the lowest bit of value; answers the bit as it now stands
    // (2 or 0).
    static int SetBit1(OsRefObject& object, int value);
};

// Owns one count of the object it holds. Every release clears the handle, so
// no handle can let go of the same object twice.
class OsRefHandle {
public:
    OsRefHandle() = default;
    explicit OsRefHandle(OsRefObject* object) { Attach(object); }
    OsRefHandle(const OsRefHandle& other) { CopyFrom(other); }
    OsRefHandle(OsRefHandle&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    OsRefHandle& operator=(const OsRefHandle& other) {
        AssignFrom(other);
        return *this;
    }
    OsRefHandle& operator=(OsRefHandle&& other) noexcept;
    ~OsRefHandle() { Release(); }

    // Holds the object (counting it when not null); a held object is let go.
    void Attach(OsRefObject* object) { Assign(object); }
    void CopyFrom(const OsRefHandle& other) { Assign(other.object_); }
    // Nothing happens for the object already held. The new object is counted
    // before the old one is let go, so an old object that alone keeps the new
    // one alive cannot take it along.
    void Assign(OsRefObject* object);
    void AssignFrom(const OsRefHandle& other) { Assign(other.object_); }
    // Deletes the object when its count is below 2, else lowers the count;
    // either way the handle is empty afterwards.
    void Release();

    OsRefObject* Get() const { return object_; }
    bool IsSet() const { return object_ != nullptr; }

private:
    OsRefObject* object_ = nullptr;
};

}  // namespace tl

#include "apps/geometry/figures/os_ref_object.h"

#include "base/ref_counted.h"

namespace tl {

int OsFlags::SetBit1(OsRefObject& object, int value) {
    if ((value & 1) != 0) {
        object.baseFlags_ |= OsRefObject::kSettled;
    } else {
        object.baseFlags_ = static_cast<std::uint8_t>(object.baseFlags_ & ~OsRefObject::kSettled);
    }
    return object.baseFlags_ & OsRefObject::kSettled;
}

OsRefHandle& OsRefHandle::operator=(OsRefHandle&& other) noexcept {
    if (this != &other) {
        Release();
        object_ = other.object_;
        other.object_ = nullptr;
    }
    return *this;
}

void OsRefHandle::Assign(OsRefObject* object) {
    if (object == object_) return;
    if (object != nullptr) RefCountRaise(object->useCount_);
    OsRefObject* old = object_;
    object_ = object;
    if (old != nullptr && RefCountLetGo(old->useCount_)) delete old;
}

void OsRefHandle::Release() {
    OsRefObject* old = object_;
    object_ = nullptr;
    if (old != nullptr && RefCountLetGo(old->useCount_)) delete old;
}

}  // namespace tl

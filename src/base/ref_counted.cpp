#include "base/ref_counted.h"

#include <new>
#include <utility>

namespace tl {

namespace {

// The shared null object when no display factory is installed: reads as
// empty and clones to another empty object.
class RefEmptyObject final : public RefObject {
public:
    RefObject* Clone() const override { return new (std::nothrow) RefEmptyObject; }
};

// Releases the shared null object once more when the program ends.
struct NullObjectCleanup {
    ~NullObjectCleanup() { RefHandle::ReleaseNullObject(); }
} gNullObjectCleanup;

}  // namespace

RefHandle::RefHandle(RefObject* object) : object_(object) {
    if (object_ != nullptr) RefCountRaise(object_->refCount_);
}

RefHandle& RefHandle::operator=(RefHandle&& other) noexcept {
    if (this != &other) {
        if (object_ == other.object_) {
            other.Release();
        } else {
            Release();
            object_ = std::exchange(other.object_, nullptr);
        }
    }
    return *this;
}

void RefHandle::Assign(const RefHandle& other) {
    if (object_ == other.object_) return;
    RefObject* incoming = other.object_;
    if (incoming != nullptr) RefCountRaise(incoming->refCount_);
    Release();
    object_ = incoming;
}

void RefHandle::Release() {
    RefObject* object = std::exchange(object_, nullptr);
    if (object != nullptr && RefCountLetGo(object->refCount_)) delete object;
}

void RefHandle::Replace() {
    if (object_ == nullptr) return;
    RefObject* old = object_;
    RefCountLower(old->refCount_);
    RefObject* clone = old->Clone();
    if (old->refCount_ <= 0) delete old;
    object_ = clone;
    if (clone != nullptr) RefCountRaise(clone->refCount_);
}

RefHandle& RefHandle::DetachedCopy(RefHandle& out) const {
    RefHandle temp(*this);
    temp.Replace();
    out.Assign(temp);
    return out;
}

void RefHandle::CreateNullObject() {
    ReleaseNullObject();
    RefNullObjectFactory factory = BaseGlobals().nullObjectFactory;
    RefObject* object = factory != nullptr ? factory() : new (std::nothrow) RefEmptyObject;
    if (object != nullptr) RefCountRaise(object->refCount_);
    BaseGlobals().nullObject = object;
}

void RefHandle::ReleaseNullObject() {
    RefObject* object = std::exchange(BaseGlobals().nullObject, nullptr);
    if (object != nullptr && RefCountLetGo(object->refCount_)) delete object;
}

ObjRef::ObjRef(CountedObject* object) : object_(object) {
    if (object_ != nullptr) RefCountRaise(object_->refCount_);
}

ObjRef& ObjRef::operator=(ObjRef&& other) noexcept {
    if (this != &other) {
        if (object_ == other.object_) {
            other.Release();
        } else {
            Release();
            object_ = std::exchange(other.object_, nullptr);
        }
    }
    return *this;
}

CountedObject* ObjRef::AttachObject(CountedObject* object) {
    ObjRef held(object);
    *this = std::move(held);
    return object;
}

void ObjRef::Assign(const ObjRef& other) {
    if (object_ == other.object_) return;
    CountedObject* incoming = other.object_;
    if (incoming != nullptr) RefCountRaise(incoming->refCount_);
    Release();
    object_ = incoming;
}

void ObjRef::Release() {
    CountedObject* object = std::exchange(object_, nullptr);
    if (object != nullptr && RefCountLetGo(object->refCount_)) delete object;
}

}  // namespace tl

// A link object offered through a clipboard object. The clip owns it until
// someone takes it; whoever takes it is its one owner from then on, so the
// object is freed exactly once whichever way the offer ends.
#pragma once

#include <memory>

#include "apps/geometry/figures/os_ref_object.h"
#include "base/os_clip_data.h"

namespace tl {

class OsRefAttached : public OsClipAttached {
public:
    explicit OsRefAttached(std::unique_ptr<OsRefObject> object) : object_(std::move(object)) {}
    // out is a std::unique_ptr<OsRefObject>*: the object moves into it; a
    // second take finds nothing.
    void GetValue(void* out) const override {
        if (out != nullptr) *static_cast<std::unique_ptr<OsRefObject>*>(out) = std::move(object_);
    }
    const OsRefObject* Object() const { return object_.get(); }

private:
    mutable std::unique_ptr<OsRefObject> object_;
};

// The object a clip offers (kind 2), taken out of it; null when it has none.
inline std::unique_ptr<OsRefObject> OsTakeOfferedObject(const OsClipData& clip) {
    std::unique_ptr<OsRefObject> taken;
    if (clip.IsKind(OsClipKind::kHoldsData) && dynamic_cast<const OsRefAttached*>(clip.Attached()) != nullptr)
        clip.GetAttached(&taken);
    return taken;
}

}  // namespace tl

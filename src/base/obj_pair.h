// ObjPair: two object pointers set together, for callers that hand a pair
// through one pointer-sized argument.
#pragma once

namespace tl {

struct ObjPair {
    ObjPair(void* f, void* s) : first(f), second(s) {}

    void* first;
    void* second;
};

}  // namespace tl

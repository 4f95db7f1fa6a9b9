// MthVisitor: a walk over a box tree that stops once found is set. Visit
// checks a box and then walks its children through VisitChildren; since a
// leaf's VisitChildren checks the leaf, a leaf reached by Visit is checked
// twice, the same way on every tree of the same shape.
#pragma once

#include <cstdint>

namespace tl {

class MthBox;

class MthVisitor {
public:
    virtual ~MthVisitor() = default;

    virtual int Visit(MthBox* box);
    virtual int Check(MthBox* box);
    virtual int Test(MthBox* box) = 0;

    std::int32_t found = 0;
};

}  // namespace tl

// The walk of the presentation writer over a 2D box tree: each box is handed
// to the callback of its kind before its children (begin) and after them
// (end). A begin callback that answers false has written the children itself.
//
// The visitor remembers, for every depth, where the markup of each box there
// began, so that a power box can move the markup of the box before it (its
// base) into an msup.
#pragma once

#include <map>
#include <vector>

#include "convert/charset/calc_char_converter.h"
#include "convert/mathml/mml_xml_writer.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_visitor.h"

namespace tl {

class MmlBoxVisitor {
public:
    // Writes into the writer (not owned) from its current length on.
    explicit MmlBoxVisitor(MmlXmlWriter& writer);
    virtual ~MmlBoxVisitor() = default;
    MmlBoxVisitor(const MmlBoxVisitor&) = delete;
    MmlBoxVisitor& operator=(const MmlBoxVisitor&) = delete;

    // Reset, then Accept on the root.
    void Run(MthBox* root);
    // Begin, the children unless begin answered false, end.
    virtual void Accept(MthBox* box);
    // What a text box hands itself to while its children are walked: nothing.
    virtual void Leaf(MthBox*) {}
    virtual void Reset();
    bool Visit(MthBox* box, bool begin);
    // Where the box before the current one at its depth (in the same parent)
    // began, or the current box's own start when it is the first; never before
    // the visitor's start length.
    int InsertPosition() const;

protected:
    // The callback of a box's kind; the base writes nothing.
    virtual bool OnBox(MthBox& box, bool begin);
    // Markup of `length` units went in at `position`: starts recorded after it
    // move along, and the current box now begins there.
    void NoteInsertion(int position, int length);

    MmlXmlWriter& writer_;
    int depth_ = 0;
    std::map<int, std::vector<int>> starts_;
    int startLength_;
    CalcCharConverter converter_;
};

// The direct children of a box in the order in which it hands them out.
class MmlChildCollector : public MthVisitor {
public:
    explicit MmlChildCollector(MthBox* box);

    int Visit(MthBox* box) override;
    int Check(MthBox*) override { return 0; }
    int Test(MthBox*) override { return 0; }
    // None beyond the end.
    MthBox* Child(int index) const;

private:
    std::vector<MthBox*> children_;
};

}  // namespace tl

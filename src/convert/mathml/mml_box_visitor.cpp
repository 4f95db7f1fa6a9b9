#include "convert/mathml/mml_box_visitor.h"

#include <algorithm>

namespace tl {

namespace {

// Hands the children that a box's walk meets to the visitor.
class ChildWalk : public MthVisitor {
public:
    explicit ChildWalk(MmlBoxVisitor& owner) : owner_(owner) {}
    int Visit(MthBox* box) override {
        owner_.Accept(box);
        return 0;
    }
    int Check(MthBox* box) override {
        owner_.Leaf(box);
        return 0;
    }
    int Test(MthBox*) override { return 0; }

private:
    MmlBoxVisitor& owner_;
};

}  // namespace

MmlBoxVisitor::MmlBoxVisitor(MmlXmlWriter& writer) : writer_(writer), startLength_(writer.Length()) {}

void MmlBoxVisitor::Run(MthBox* root) {
    Reset();
    Accept(root);
}

void MmlBoxVisitor::Accept(MthBox* box) {
    if (box == nullptr) return;
    if (Visit(box, true)) {
        ChildWalk walk(*this);
        box->VisitChildren(walk);
    }
    Visit(box, false);
}

void MmlBoxVisitor::Reset() {
    depth_ = 0;
    starts_.clear();
}

bool MmlBoxVisitor::Visit(MthBox* box, bool begin) {
    if (begin) {
        ++depth_;
        starts_[depth_].push_back(writer_.Length());
        // The children of this box are a new line of siblings: a power among
        // them must not take a box of another parent for its base.
        starts_.erase(depth_ + 1);
    }
    const bool result = OnBox(*box, begin);
    if (!begin) --depth_;
    return result;
}

int MmlBoxVisitor::InsertPosition() const {
    int position = startLength_;
    const auto it = starts_.find(depth_);
    if (it != starts_.end() && !it->second.empty()) {
        const std::vector<int>& list = it->second;
        position = list.size() >= 2 ? list[list.size() - 2] : list.back();
    }
    return std::max(position, startLength_);
}

bool MmlBoxVisitor::OnBox(MthBox&, bool) {
    return true;
}

void MmlBoxVisitor::NoteInsertion(int position, int length) {
    for (auto& [depth, list] : starts_)
        for (int& start : list)
            if (start > position) start += length;
    std::vector<int>& current = starts_[depth_];
    if (!current.empty()) current.back() = position;
}

MmlChildCollector::MmlChildCollector(MthBox* box) {
    if (box != nullptr) box->VisitChildren(*this);
}

int MmlChildCollector::Visit(MthBox* box) {
    children_.push_back(box);
    return 0;
}

MthBox* MmlChildCollector::Child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

}  // namespace tl

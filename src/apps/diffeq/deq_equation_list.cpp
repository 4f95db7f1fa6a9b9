#include "apps/diffeq/deq_equation_list.h"

#include <algorithm>
#include <string>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"

namespace tl {

void DeqEquation::Read(DataInStream& in, int /*version*/) {
    ExprRef stored;
    stored.ReadFrom(in);
    expression_.AssignRefresh(stored);
    on_ = in.ReadByte() != 0 ? 1 : 0;
}

void DeqEquation::Write(DataOutStream& out) const {
    expression_.WriteTo(out);
    out.WriteByte(on_);
}

int DeqEquation::SetOn(bool on) {
    const std::uint8_t flag = on ? 1 : 0;
    if (flag == on_) return 0;
    on_ = flag;
    return 1;
}

int DeqEquation::SetExpression(const ExprRef& expression) {
    MbString now, next;
    expression_.GetDisplayText(now);
    expression.GetDisplayText(next);
    if (now.Compare(next) == 0 && expression_.IsEmpty() == expression.IsEmpty()) return 0;
    expression_.AssignRefresh(expression);
    return 1;
}

DeqEquationList::DeqEquationList(int kind) : kind_(kind == 1 || kind == 2 ? kind : 0) {
    if (kind_ != 0) verticalChoice_ = 2;
    if (kind_ == 2) independentChoice_ = 0;
}

DeqEquationList::DeqEquationList(const DeqEquationList& other)
    : DeqItemList(),
      kind_(other.kind_),
      horizontalChoice_(other.horizontalChoice_),
      verticalChoice_(other.verticalChoice_),
      independentChoice_(other.independentChoice_),
      t0_(other.t0_),
      tLow_(other.tLow_),
      tHigh_(other.tHigh_) {
    slots_.resize(other.slots_.size());
    for (std::size_t i = 0; i < other.slots_.size(); ++i)
        if (other.slots_[i]) slots_[i] = static_cast<const DeqEquation&>(*other.slots_[i]).Clone();
}

std::unique_ptr<DeqStoredItem> DeqEquationList::NewItem() const {
    return std::make_unique<DeqEquation>();
}

std::unique_ptr<DeqEquationList> DeqEquationList::Clone() const {
    return std::make_unique<DeqEquationList>(*this);
}

void DeqEquationList::Read(DataInStream& in, int version) {
    DeqItemList::Read(in, version);
    if (version < kDeqVersionListSettings || !in.IsGood()) return;
    const int h = in.ReadByte();
    const int v = in.ReadByte();
    const int ind = in.ReadByte();
    BcdReal t0{}, low{}, high{};
    in.ReadBcd(t0);
    in.ReadBcd(low);
    in.ReadBcd(high);
    if (!in.IsGood()) return;
    SetHorizontalChoice(h);
    SetVerticalChoice(v);
    SetIndependentChoice(ind);
    if (verticalChoice_ == horizontalChoice_)
        verticalChoice_ = verticalChoice_ > 1 ? verticalChoice_ + 1 : 2;
    if (verticalChoice_ > kDeqMaxNameIndex) verticalChoice_ = kDeqMaxNameIndex - 1;
    t0_ = BcdValue(t0);
    tLow_ = BcdValue(low);
    tHigh_ = BcdValue(high);
}

void DeqEquationList::Write(DataOutStream& out) const {
    DeqItemList::Write(out);
    out.WriteByte(static_cast<std::uint8_t>(horizontalChoice_));
    out.WriteByte(static_cast<std::uint8_t>(verticalChoice_));
    out.WriteByte(static_cast<std::uint8_t>(independentChoice_));
    out.WriteBcd(t0_.Real());
    out.WriteBcd(tLow_.Real());
    out.WriteBcd(tHigh_.Real());
}

bool DeqEquationList::AllowsField() const {
    if (kind_ == 1) return HasFirst();
    if (kind_ == 2) return HasSecond();
    return false;
}

int DeqEquationList::MapChoice(int choice) const {
    const int index = choice <= 2 ? 0 : choice - 2;
    return std::min(index, CountUsable());
}

int DeqEquationList::HorizontalIndex() {
    if (kind_ == 1) return 0;
    if (kind_ == 2) return 1;
    const int h = MapChoice(SetHorizontalChoice(horizontalChoice_));
    const int v = MapChoice(SetVerticalChoice(verticalChoice_));
    if (h == v && h > 0 && v >= Count() - 1) return h - 1;
    return h;
}

int DeqEquationList::VerticalIndex() {
    if (kind_ == 1) return 1;
    if (kind_ == 2) return 2;
    const int h = MapChoice(SetHorizontalChoice(horizontalChoice_));
    const int v = MapChoice(SetVerticalChoice(verticalChoice_));
    if (h == v && v < Count() - 1) return v + 1;
    return v;
}

int DeqEquationList::HorizontalName() const {
    if (kind_ == 1) return independentChoice_;
    if (kind_ == 2) return horizontalChoice_;
    return horizontalChoice_ > 1 ? horizontalChoice_ : independentChoice_;
}

int DeqEquationList::VerticalName(int flag) const {
    int r = verticalChoice_;
    if (kind_ != 2 && verticalChoice_ < 2) r = independentChoice_;
    if (flag == 0 || r != HorizontalName()) return r;
    if (kind_ == 0 && r < 3) return 3;
    return r < kDeqMaxNameIndex ? r + 1 : r - 1;
}

int DeqEquationList::SetHorizontalChoice(int value) {
    horizontalChoice_ = std::clamp(value, 0, kDeqMaxNameIndex);
    return horizontalChoice_;
}

int DeqEquationList::SetVerticalChoice(int value) {
    verticalChoice_ = std::clamp(value, 0, kDeqMaxNameIndex);
    return verticalChoice_;
}

int DeqEquationList::SetIndependentChoice(int value) {
    independentChoice_ = std::clamp(value, 0, 1);
    return independentChoice_;
}

MbString DeqEquationList::IndependentName() {
    if (kind_ == 2) independentChoice_ = 0;
    if (kind_ == 0) return NameOf(independentChoice_);
    return NameOf(independentChoice_ > 1 ? 1 : independentChoice_);
}

MbString DeqEquationList::DependentName(int j) const {
    if (kind_ == 1) return NameOf(2);
    if (kind_ == 2) return NameOf(j + 1);
    return NameOf(j + 3);
}

MbString DeqEquationList::NameOf(int index) {
    if (index <= 0) return MbString("t");
    if (index == 1) return MbString("x");
    if (index == 2) return MbString("y");
    return MbString(("y" + std::to_string(index - 2)).c_str());
}

int DeqEquationList::CountUsable() const {
    int m = 0;
    for (int i = 0; i < Count(); ++i)
        if (const DeqEquation* e = EntryAtSlot(i); e && e->IsUsable()) ++m;
    return m;
}

DeqEquation* DeqEquationList::UsableAt(int k) const {
    if (k < 0) return nullptr;
    for (int i = 0; i < Count(); ++i) {
        DeqEquation* e = EntryAtSlot(i);
        if (e && e->IsUsable() && k-- == 0) return e;
    }
    return nullptr;
}

ExprRefDual DeqEquationList::UsableExpression(int k) const {
    const DeqEquation* e = UsableAt(k);
    return e ? e->Expression() : ExprRefDual();
}

DeqEquation* DeqEquationList::EntryAt(int i) {
    if (i < 0) i = 0;
    if (Count() == 0 || i >= Count()) {
        if (Count() == 0 || i == Count()) {
            SetItem(Count(), std::make_unique<DeqEquation>());
        }
        i = Count() - 1;
    }
    if (!EntryAtSlot(i)) SetItem(i, std::make_unique<DeqEquation>());
    return EntryAtSlot(i);
}

int DeqEquationList::SetExpressionAt(int i, const ExprRef& expression) {
    if (i < 0) return 0;
    if (!EntryAtSlot(i)) SetItem(i, std::make_unique<DeqEquation>());
    return EntryAtSlot(i)->SetExpression(expression);
}

bool DeqEquationList::IndependentOnNoAxis() const {
    return independentChoice_ != HorizontalName() && independentChoice_ != VerticalName(1);
}

int DeqEquationList::SetTimes(const BcdValue& t0, const BcdValue& a, const BcdValue& b) {
    const BcdValue low = a < b ? a : b;
    const BcdValue high = a < b ? b : a;
    if (t0_ == t0 && tLow_ == low && tHigh_ == high) return 0;
    t0_ = t0;
    tLow_ = low;
    tHigh_ = high;
    return 1;
}

}  // namespace tl

// The DiffEq document's equation entries and equation lists. A list has one
// of three kinds: 0 N equations y1' .. yN' in "t" or "x"; 1 one first-order
// equation y' = f(x, y) (slope field); 2 the system x' = f(t, x, y),
// y' = g(t, x, y) (phase plane). The kind decides the variables' names and
// which state indexes the two axes plot.
//
// Name indexes: 0 "t", 1 "x", 2 "y", k >= 3 "y" followed by k - 2 (up to
// "y100").
#pragma once

#include <cstdint>
#include <memory>

#include "algebra/text/expr_ref.h"
#include "apps/diffeq/deq_item_list.h"
#include "base/mb_string.h"
#include "numbers/bcd_value.h"

namespace tl {

inline constexpr int kDeqMaxNameIndex = 102;
// The first document stream version whose equation lists carry their settings.
inline constexpr int kDeqVersionListSettings = 9;

class DeqEquation : public DeqStoredItem {
public:
    DeqEquation() = default;
    DeqEquation(const DeqEquation& other) : DeqStoredItem(), on_(other.on_), expression_(other.expression_) {}
    DeqEquation& operator=(const DeqEquation&) = delete;

    std::unique_ptr<DeqEquation> Clone() const { return std::make_unique<DeqEquation>(*this); }

    // The expression with its 16-bit length, then the on byte (any non-zero
    // byte reads as on).
    void Read(DataInStream& in, int version) override;
    void Write(DataOutStream& out) const override;

    bool IsOn() const { return on_ != 0; }
    // 1 when the flag changed.
    int SetOn(bool on);
    // Switched on and holding a tree that is not an error node.
    bool IsUsable() const { return on_ != 0 && expression_.IsValid(); }
    const ExprRefDual& Expression() const { return expression_; }
    // 0 when the new expression displays as the current one (nothing changes),
    // else replaces it and returns 1.
    int SetExpression(const ExprRef& expression);

private:
    std::uint8_t on_ = 0;
    ExprRefDual expression_;
};

class DeqEquationList : public DeqItemList {
public:
    // kind 0, 1 or 2 (anything else is taken as 0).
    explicit DeqEquationList(int kind = 0);
    // The six settings and a clone of every entry, in order.
    DeqEquationList(const DeqEquationList& other);

    std::unique_ptr<DeqStoredItem> NewItem() const override;
    std::unique_ptr<DeqEquationList> Clone() const;
    // The entries, then (from version 9 on) the choices as three bytes and
    // t0, tLow, tHigh.
    void Read(DataInStream& in, int version) override;
    void Write(DataOutStream& out) const override;

    int Kind() const { return kind_; }
    // Whether a slope field (kind 1) or a phase-plane field (kind 2) can be drawn.
    bool AllowsField() const;

    // State indexes of the plotted variables.
    int HorizontalIndex();
    int VerticalIndex();
    // Name indexes of the plotted variables; with flag 1 the vertical one never
    // repeats the horizontal one.
    int HorizontalName() const;
    int VerticalName(int flag) const;

    int HorizontalChoice() const { return horizontalChoice_; }
    int VerticalChoice() const { return verticalChoice_; }
    int IndependentChoice() const { return independentChoice_; }
    // Clamped to 0 .. 102; the stored value.
    int SetHorizontalChoice(int value);
    int SetVerticalChoice(int value);
    // Clamped to 0 .. 1; the stored value.
    int SetIndependentChoice(int value);

    // Names as handheld strings. IndependentName of kind 2 sets
    // independentChoice to 0.
    MbString IndependentName();
    MbString DependentName(int j) const;
    static MbString NameOf(int index);
    MbString HorizontalNameText() const { return NameOf(HorizontalName()); }
    MbString VerticalNameText() const { return NameOf(VerticalName(1)); }

    DeqEquation* EntryAtSlot(int i) const { return static_cast<DeqEquation*>(GetItem(i)); }
    // Number of usable entries, and the (k+1)-th of them.
    int CountUsable() const;
    DeqEquation* UsableAt(int k) const;
    ExprRefDual UsableExpression(int k) const;
    ExprRefDual FirstExpression() const { return UsableExpression(0); }
    ExprRefDual SecondExpression() const { return UsableExpression(1); }
    bool HasFirst() const { return UsableAt(0) != nullptr; }
    bool HasSecond() const { return UsableAt(1) != nullptr; }
    // Entry i, appending a new one when the list is empty or i is the count;
    // an index beyond the count gives the last entry.
    DeqEquation* EntryAt(int i);
    ExprRefDual ExpressionAt(int i) { return EntryAt(i)->Expression(); }
    // Creates entry i when missing, then DeqEquation::SetExpression.
    int SetExpressionAt(int i, const ExprRef& expression);
    // The independent variable is on neither axis.
    bool IndependentOnNoAxis() const;

    const BcdValue& T0() const { return t0_; }
    const BcdValue& TLow() const { return tLow_; }
    const BcdValue& THigh() const { return tHigh_; }
    // 0 when t0, tLow, tHigh already are t0, min(a, b), max(a, b); else stores
    // them and returns 1.
    int SetTimes(const BcdValue& t0, const BcdValue& a, const BcdValue& b);

private:
    // A choice as a state index: 0 for 0 .. 2, else c - 2, capped at the
    // number of usable entries.
    int MapChoice(int choice) const;

    int kind_ = 0;
    std::int32_t horizontalChoice_ = 1;
    std::int32_t verticalChoice_ = 3;
    std::int32_t independentChoice_ = 1;
    BcdValue t0_;
    BcdValue tLow_ = BcdValue::BcdValFromInt(1);
    BcdValue tHigh_;
};

}  // namespace tl

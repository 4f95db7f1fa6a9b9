// What the trees and lists share: menus built from the menu tables with
// their states from the command rules, and names drawn in handheld glyphs.
#pragma once

#include <QMenu>
#include <QStyledItemDelegate>
#include <functional>

#include "exchange/exchange_document.h"
#include "exchange/xch_menu_tables.h"

namespace tl {

class CExchangeItem;

inline XchCommandState XchDisabledCommand() {
    XchCommandState state;
    state.enabled = false;
    return state;
}

// Adds the entries to the menu; each action carries its command id as data.
void XchFillMenu(QMenu& menu, const XchMenuEntries& entries);
// Gives each command action of the menu (and its sub-menus) the state the
// function answers for its id; a named target replaces the text.
void XchUpdateMenu(QMenu& menu, const std::function<XchCommandState(int)>& stateOf);
// Runs the menu at the global position; the chosen command id, else 0.
int XchTrackMenu(QMenu& menu, const QPoint& globalPosition);

// Draws the name column in the item's glyphs: the row's background and icon
// as the style draws them, then the name from `left` pixels in, ending in the
// truncation glyph where it does not fit.
class CXchGlyphDelegate final : public QStyledItemDelegate {
public:
    using ItemOf = std::function<CExchangeItem*(const QModelIndex&)>;
    CXchGlyphDelegate(ItemOf itemOf, CGlyphCache* fallback, int left, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Height of the handheld text line.
    static constexpr int kLineHeight = 11;

private:
    ItemOf itemOf_;
    CGlyphCache* fallback_;
    int left_;
};

}  // namespace tl

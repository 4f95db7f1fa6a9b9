#include "exchange/views/xch_view_support.h"

#include <QApplication>
#include <QPainter>

#include "exchange/items/xch_item.h"
#include "exchange/views/glyph_label.h"

namespace tl {

void XchFillMenu(QMenu& menu, const XchMenuEntries& entries) {
    for (const XchMenuEntry& entry : entries) {
        if (!entry.children.empty()) {
            XchFillMenu(*menu.addMenu(QString::fromLatin1(entry.text.c_str())), entry.children);
        } else if (entry.IsSeparator()) {
            menu.addSeparator();
        } else {
            QAction* action = menu.addAction(QString::fromLatin1(entry.text.c_str()));
            action->setData(entry.id);
        }
    }
}

void XchUpdateMenu(QMenu& menu, const std::function<XchCommandState(int)>& stateOf) {
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            XchUpdateMenu(*action->menu(), stateOf);
            continue;
        }
        const int id = action->data().toInt();
        if (id == 0) continue;
        const XchCommandState state = stateOf(id);
        action->setEnabled(state.enabled);
        action->setCheckable(state.checked);
        action->setChecked(state.checked);
        if (state.hasText) action->setText(QString::fromLatin1(state.text.c_str()));
    }
}

int XchTrackMenu(QMenu& menu, const QPoint& globalPosition) {
    const QAction* chosen = menu.exec(globalPosition);
    return chosen ? chosen->data().toInt() : 0;
}

CXchGlyphDelegate::CXchGlyphDelegate(ItemOf itemOf, CGlyphCache* fallback, int left, QObject* parent)
    : QStyledItemDelegate(parent), itemOf_(std::move(itemOf)), fallback_(fallback), left_(left) {}

void CXchGlyphDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    CExchangeItem* item = itemOf_(index);
    if (index.column() != 0 || !item) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const std::string name = item->GetDisplayName();
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    CGlyphCache* glyphs = item->Glyphs() ? item->Glyphs() : fallback_;
    if (!glyphs) return;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const bool selected = opt.state & QStyle::State_Selected;
    const bool active = opt.state & QStyle::State_Active;
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    const QColor paper = selected ? opt.palette.color(group, QPalette::Highlight)
                                  : opt.palette.color(group, QPalette::Base);
    const QColor ink = selected ? opt.palette.color(group, QPalette::HighlightedText)
                                : opt.palette.color(group, QPalette::Text);
    const int width = glyphs->Measure(name.c_str()).width;
    QRect back = text;
    back.setRight(std::min(text.right(), text.left() + left_ + width + 2));
    painter->fillRect(back, paper);
    const int top = text.top() + std::max(0, (text.height() - kLineHeight) / 2);
    XchRect line{text.left() + left_, top, text.right() + 1, top + kLineHeight};
    CQGlyphPainter sink(*painter, ink, paper);
    glyphs->Draw(name.c_str(), sink, line);
}

}  // namespace tl

#include "host/qt/about_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "host/qt/hyperlink_control.h"

namespace tl {

namespace {

struct LinkText {
    int id;
    const char* text;
    const char* target;
};

// The addresses are the maker's reserved example domain until it names
// public ones.
constexpr LinkText kLinks[] = {
    {CHostAboutDialog::kWebLink, "Tallimor on the web", "https://www.kelvo.example/tallimor"},
    {CHostAboutDialog::kSupportLink, "Support and updates", "https://support.kelvo.example/"},
    {CHostAboutDialog::kMailLink, "support@kelvo.example", "mailto:support@kelvo.example"},
};

}  // namespace

CHostAboutDialog::CHostAboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Tallimor Manager");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Tallimor Manager version 3.05", this));
    layout->addWidget(new QLabel("Copyright (C) Kelvo", this));
    for (const LinkText& l : kLinks) {
        auto* link = new CHyperlinkControl(l.text, l.target, this);
        link->setObjectName(QString::number(l.id));
        // The layout places the control; fitting it would fight that.
        link->SetAdjustToFit(false);
        layout->addWidget(link, 0, Qt::AlignLeft);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

CHyperlinkControl* CHostAboutDialog::Link(int id) const {
    return findChild<CHyperlinkControl*>(QString::number(id));
}

void HostShowAboutDialog() {
    CHostAboutDialog dialog(QApplication::activeWindow());
    dialog.exec();
}

}  // namespace tl

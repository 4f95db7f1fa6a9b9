// The About box: the program's name and version and three links.
#pragma once

#include <QDialog>

namespace tl {

class CHyperlinkControl;

class CHostAboutDialog final : public QDialog {
public:
    // The link controls' ids.
    static constexpr int kWebLink = 1070;
    static constexpr int kSupportLink = 1115;
    static constexpr int kMailLink = 1114;

    explicit CHostAboutDialog(QWidget* parent = nullptr);
    CHyperlinkControl* Link(int id) const;
};

// Shows the About box modally.
void HostShowAboutDialog();

}  // namespace tl

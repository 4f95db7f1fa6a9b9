// The Exchange windows' tests: the core's state at start, the Qt user
// interface registered, and the document's glyph caches on the handheld fonts.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <functional>

#include "desktop/desktop.h"
#include "exchange/exchange_document.h"
#include "exchange/views/xch_qt_dialogs.h"
#include "exchange/views/xch_qt_ui.h"
#include "exchange/xch_state.h"
#include "gui/gui_font.h"

namespace tl::test {

class ViewsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        DesktopResetAll();
        XchResetQtUi();
        XchRegisterViews();
        document = std::make_unique<CQExchangeDocument>();
    }
    void TearDown() override {
        document.reset();
        DesktopResetAll();
        XchResetQtUi();
    }

    // Runs the action on the dialog window once one is shown modally, then
    // the modal run itself; the run's result.
    template <typename Run>
    auto WithModal(std::function<void(CQXchDialog&)> action, Run run) {
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* window = dynamic_cast<CQXchDialog*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible()) return;
            poll.stop();
            action(*window);
        });
        poll.start();
        return run();
    }

    std::unique_ptr<CQExchangeDocument> document;
};

// The ink of a character as the handheld font draws it (the replacement box
// for a character the font lacks), one row of 0/1 per pixel row.
inline std::vector<std::vector<int>> FontInk(std::uint32_t code) {
    const GuiGlyph glyph = GuiFindGlyph(kGuiFont29Sets, code);
    std::vector<std::vector<int>> rows(glyph.set->height, std::vector<int>(glyph.width));
    for (int y = 0; y < glyph.set->height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            const std::uint32_t bit = glyph.bitOffset + static_cast<std::uint32_t>(x);
            rows[y][x] = (glyph.set->bits[y * glyph.set->rowBytes + bit / 8] >> (7 - bit % 8)) & 1;
        }
    return rows;
}

// Paints the glyphs of the codes side by side, each followed by one blank
// column, from (x, y) on a white image; black ink.
inline void PaintExpected(QImage& image, int x, int y, const std::vector<std::uint32_t>& codes) {
    for (std::uint32_t code : codes) {
        const auto rows = FontInk(code);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (rows[r][c]) image.setPixel(x + int(c), y + int(r), qRgb(0, 0, 0));
        x += int(rows.empty() ? 0 : rows[0].size()) + 1;
    }
}

inline QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace tl::test

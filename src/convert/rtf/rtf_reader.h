// Reads back the Rich Text that CRtfWriter makes, and nothing else: the host
// prints through it, since the desktop toolkit has no Rich Text reader. Any
// control word, group or picture outside that form fails the whole read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tl {

enum class RtfAlign : uint8_t { kLeft, kRight };

struct RtfTextRun {
    std::u16string text;
    bool bold = false;
    bool subscript = false;
    bool superscript = false;
    bool small = false;   // the small raised run
    bool symbol = false;  // in the Symbol font
    bool SameLook(const RtfTextRun& o) const {
        return bold == o.bold && subscript == o.subscript && superscript == o.superscript &&
               small == o.small && symbol == o.symbol;
    }
};

struct RtfPicture {
    int width = 0;
    int height = 0;
    // Twips; 0 when the document gives no goal size.
    int goalWidth = 0;
    int goalHeight = 0;
    // width x height, top row first, true = dark.
    std::vector<bool> dark;
    bool Dark(int x, int y) const { return dark[size_t(y) * size_t(width) + size_t(x)]; }
};

struct RtfParagraph {
    RtfAlign align = RtfAlign::kLeft;
    std::vector<std::variant<RtfTextRun, RtfPicture>> items;
};

struct RtfDocument {
    std::vector<RtfParagraph> paragraphs;
};

// Pictures larger than this many pixels are refused.
inline constexpr long long kRtfMaxPicturePixels = 1LL << 24;

// Null for anything that is not a complete document of the writer's form.
// Line ends may be LF or CR LF.
std::optional<RtfDocument> RtfReadDocument(std::string_view bytes);

// The text of a document: each paragraph's runs, one line each.
std::u16string RtfPlainText(const RtfDocument& document);

}  // namespace tl

#include "convert/rtf/rtf_reader.h"

#include <cctype>
#include <charconv>

namespace tl {

namespace {

struct CharState {
    bool bold = false;
    bool subscript = false;
    bool superscript = false;
    bool small = false;
    int font = 0;
};

enum class Destination : uint8_t { kText, kFontTable, kPicture };

struct Group {
    CharState chars;
    Destination destination = Destination::kText;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

struct PictureWords {
    int rowBytes = -1;
    long long width = -1;
    long long height = -1;
    long long goalWidth = 0;
    long long goalHeight = 0;
    std::string hex;
};

std::optional<RtfPicture> DecodePicture(const PictureWords& words) {
    if (words.width < 1 || words.height < 1 || words.width > 32767 || words.height > 32767)
        return std::nullopt;
    if (words.width * words.height > kRtfMaxPicturePixels) return std::nullopt;
    const long long rowBytes = (words.width + 31) / 32 * 4;
    if (words.rowBytes != rowBytes) return std::nullopt;
    if (words.goalWidth < 0 || words.goalHeight < 0 || words.goalWidth > 1 << 30 ||
        words.goalHeight > 1 << 30)
        return std::nullopt;
    const size_t total = 48 + size_t(rowBytes) * size_t(words.height);
    if (words.hex.size() != 2 * total) return std::nullopt;
    std::vector<uint8_t> bytes(total);
    for (size_t i = 0; i < total; ++i) {
        const int high = HexValue(words.hex[2 * i]);
        const int low = HexValue(words.hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = uint8_t(high << 4 | low);
    }
    // The header must describe the same one-bit, uncompressed, bottom-up picture.
    if (Le32(bytes, 0) != 40 || Le32(bytes, 4) != uint32_t(words.width) ||
        Le32(bytes, 8) != uint32_t(words.height) || bytes[12] != 1 || bytes[13] != 0 ||
        bytes[14] != 1 || bytes[15] != 0 || Le32(bytes, 16) != 0)
        return std::nullopt;
    // Which palette entry is dark.
    const auto darkEntry = [&](size_t at) { return bytes[at] + bytes[at + 1] + bytes[at + 2] < 384; };
    const bool dark0 = darkEntry(40);
    const bool dark1 = darkEntry(44);
    RtfPicture picture;
    picture.width = int(words.width);
    picture.height = int(words.height);
    picture.goalWidth = int(words.goalWidth);
    picture.goalHeight = int(words.goalHeight);
    picture.dark.resize(size_t(words.width) * size_t(words.height));
    for (int y = 0; y < picture.height; ++y) {
        const size_t row = 48 + size_t(picture.height - 1 - y) * size_t(rowBytes);
        for (int x = 0; x < picture.width; ++x) {
            const bool bit = (bytes[row + size_t(x / 8)] >> (7 - x % 8)) & 1;
            picture.dark[size_t(y) * size_t(picture.width) + size_t(x)] = bit ? dark1 : dark0;
        }
    }
    return picture;
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    std::optional<RtfDocument> Read() {
        SkipLineEnds();
        if (!Expect("{\\rtf1")) return std::nullopt;
        groups_.push_back(Group{});
        pos_ -= 5;  // let the word loop see "\rtf1"
        if (!ReadWord()) return std::nullopt;
        while (!groups_.empty()) {
            if (pos_ >= in_.size()) return std::nullopt;
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                if (groups_.size() >= 64) return std::nullopt;
                groups_.push_back(groups_.back());
            } else if (c == '}') {
                ++pos_;
                if (!CloseGroup()) return std::nullopt;
            } else if (c == '\\') {
                if (!ReadWord()) return std::nullopt;
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                ++pos_;
                if (!Character(static_cast<unsigned char>(c))) return std::nullopt;
            }
        }
        // Only line ends and the terminating zero of the clipboard may follow.
        for (; pos_ < in_.size(); ++pos_)
            if (in_[pos_] != '\r' && in_[pos_] != '\n' && in_[pos_] != '\0') return std::nullopt;
        if (!paragraph_.items.empty()) document_.paragraphs.push_back(paragraph_);
        return document_;
    }

private:
    void SkipLineEnds() {
        while (pos_ < in_.size() && (in_[pos_] == '\r' || in_[pos_] == '\n')) ++pos_;
    }

    bool Expect(std::string_view text) {
        if (in_.substr(pos_, text.size()) != text) return false;
        pos_ += text.size();
        return true;
    }

    Group& Top() { return groups_.back(); }

    bool CloseGroup() {
        if (Top().destination == Destination::kPicture) {
            // The picture's own group ends here; its parent is text.
            std::optional<RtfPicture> picture = DecodePicture(picture_);
            if (!picture) return false;
            paragraph_.items.emplace_back(std::move(*picture));
            picture_ = PictureWords{};
        }
        groups_.pop_back();
        return true;
    }

    bool Character(unsigned char c) {
        switch (Top().destination) {
            case Destination::kFontTable:
                return true;  // the font names
            case Destination::kPicture:
                if (HexValue(char(c)) < 0) return c == ' ';
                if (picture_.hex.size() >= 2 * (48 + size_t(kRtfMaxPicturePixels) / 8 + 65536))
                    return false;
                picture_.hex.push_back(char(c));
                return true;
            case Destination::kText:
                break;
        }
        AddText(char16_t(c));
        return true;
    }

    void AddText(char16_t unit) {
        const CharState& s = Top().chars;
        RtfTextRun look;
        look.bold = s.bold;
        look.subscript = s.subscript;
        look.superscript = s.superscript;
        look.small = s.small;
        look.symbol = s.font == 1;
        if (!paragraph_.items.empty()) {
            if (auto* run = std::get_if<RtfTextRun>(&paragraph_.items.back());
                run && run->SameLook(look)) {
                run->text.push_back(unit);
                return;
            }
        }
        look.text.push_back(unit);
        paragraph_.items.emplace_back(std::move(look));
    }

    // A control word with its number and the one blank that may end it, or a
    // control symbol.
    bool ReadWord() {
        ++pos_;  // the backslash
        if (pos_ >= in_.size()) return false;
        if (!std::isalpha(static_cast<unsigned char>(in_[pos_]))) {
            const char symbol = in_[pos_++];
            if (symbol != '\\' && symbol != '{' && symbol != '}') return false;
            return Character(static_cast<unsigned char>(symbol));
        }
        const size_t start = pos_;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])) &&
               pos_ - start < 32)
            ++pos_;
        const std::string_view word = in_.substr(start, pos_ - start);
        bool hasNumber = false;
        long long number = 0;
        if (pos_ < in_.size() && (in_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(in_[pos_])))) {
            const size_t numberStart = pos_;
            if (in_[pos_] == '-') ++pos_;
            while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_])) &&
                   pos_ - numberStart < 11)
                ++pos_;
            const auto result =
                std::from_chars(in_.data() + numberStart, in_.data() + pos_, number);
            if (result.ec != std::errc() || result.ptr != in_.data() + pos_) return false;
            hasNumber = true;
        }
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        return Apply(word, hasNumber, number);
    }

    bool Apply(std::string_view word, bool hasNumber, long long n) {
        Group& g = Top();
        CharState& s = g.chars;
        if (g.destination == Destination::kPicture) return PictureWord(word, hasNumber, n);
        if (g.destination == Destination::kFontTable) return word == "f" || word == "fcharset";
        if (word == "rtf") return hasNumber && n == 1 && groups_.size() == 1;
        if (word == "ansi") return !hasNumber;
        if (word == "ansicpg" || word == "uc") return hasNumber;
        if (word == "fonttbl") {
            g.destination = Destination::kFontTable;
            return true;
        }
        if (word == "pict") {
            g.destination = Destination::kPicture;
            picture_ = PictureWords{};
            return true;
        }
        if (word == "par") {
            document_.paragraphs.push_back(paragraph_);
            paragraph_.items.clear();
            return !hasNumber;
        }
        if (word == "pard") {
            paragraph_.align = RtfAlign::kLeft;
            return true;
        }
        if (word == "ql" || word == "qr") {
            paragraph_.align = word == "qr" ? RtfAlign::kRight : RtfAlign::kLeft;
            return true;
        }
        if (word == "plain") {
            s = CharState{};
            return true;
        }
        if (word == "f") {
            if (!hasNumber || n < 0 || n > 1) return false;
            s.font = int(n);
            return true;
        }
        if (word == "fs") {
            if (!hasNumber) return false;
            s.small = n < 24;
            return true;
        }
        if (word == "vertalc" || word == "vertalt") return true;
        if (word == "b") {
            s.bold = !hasNumber || n != 0;
            return true;
        }
        if (word == "sub" || word == "super" || word == "nosupersub") {
            s.subscript = word == "sub";
            s.superscript = word == "super";
            return true;
        }
        if (word == "u") {
            if (!hasNumber || n < -32768 || n > 65535) return false;
            AddText(char16_t(uint16_t(n < 0 ? n + 65536 : n)));
            // The one replacement character that older readers show.
            if (pos_ < in_.size() && in_[pos_] != '\\' && in_[pos_] != '{' && in_[pos_] != '}')
                ++pos_;
            return true;
        }
        return false;
    }

    bool PictureWord(std::string_view word, bool hasNumber, long long n) {
        if (word == "pict") return true;
        if (!hasNumber) return false;
        if (word == "dibitmap") return n == 0;
        if (word == "wbmbitspixel" || word == "wbmplanes") return n == 1;
        if (word == "wbmwidthbytes") {
            picture_.rowBytes = int(n);
            return true;
        }
        if (word == "picw") picture_.width = n;
        else if (word == "pich") picture_.height = n;
        else if (word == "picwgoal") picture_.goalWidth = n;
        else if (word == "pichgoal") picture_.goalHeight = n;
        else return false;
        return true;
    }

    std::string_view in_;
    size_t pos_ = 0;
    std::vector<Group> groups_;
    RtfParagraph paragraph_;
    RtfDocument document_;
    PictureWords picture_;
};

}  // namespace

std::optional<RtfDocument> RtfReadDocument(std::string_view bytes) {
    return Reader(bytes).Read();
}

std::u16string RtfPlainText(const RtfDocument& document) {
    std::u16string out;
    for (const RtfParagraph& p : document.paragraphs) {
        for (const auto& item : p.items)
            if (const auto* run = std::get_if<RtfTextRun>(&item)) out += run->text;
        out.push_back(u'\n');
    }
    return out;
}

}  // namespace tl

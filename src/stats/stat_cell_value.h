// One element of a list variable held in memory, of any kind the Stat List
// editor shows: a real, a complex number, a string or a stored expression,
// with its cell text and its full text for the entry line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "numbers/bcd_complex.h"

namespace tl {

// How a cell of a width code shows a real: significant digits, text
// characters (as many), the style of the number formatter (0 Fix, 1 Sci,
// 2 Normal 1, 3 Normal 2) and set-up flag 1.
struct StatNumberFormat {
    int digits = 4;
    int chars = 4;
    int style = 3;
    int detail = 0;
};

// Cell widths in pixels of the width codes (2, 3, anything else).
int StatCellPixelWidth(int widthCode);

class StatCellValue {
public:
    // Element kinds the class holds.
    static constexpr int kReal = 1;
    static constexpr int kComplex = 2;
    static constexpr int kString = 5;
    static constexpr int kExpression = 18;

    StatCellValue() = default;
    StatCellValue(const std::uint8_t* data, bool isExpression) { SetText(data, isExpression); }

    void SetReal(const BcdReal& value);
    void SetComplex(const BcdComplex& value);
    // An expression is copied as far as its 16-bit length word says; a text up
    // to its terminator (a null text stays none). At most `available` bytes
    // are read: an expression whose length word is below 2 or beyond them is
    // refused (false, the value left empty), a text is cut there.
    bool SetText(const std::uint8_t* data, bool isExpression,
                 std::size_t available = std::numeric_limits<std::size_t>::max());

    // 0 until a content is set.
    int Kind() const { return kind_; }
    const BcdReal& Real() const { return value_.re; }
    const BcdComplex& Complex() const { return value_; }
    bool HasText() const { return hasText_; }
    // The string's bytes without terminator, or the whole stored expression.
    const std::vector<std::uint8_t>& TextBytes() const { return text_; }

    // Bytes the element takes in a list before rounding to whole words:
    // 12, 24, the string's length + 2, the expression's length word.
    std::uint32_t StoredSize() const;

    static StatNumberFormat NumberFormat(int widthCode);
    // The cell text for the width code; null when there is none. Valid until
    // the content or the cached text changes.
    const char* DisplayText(int widthCode);
    // The full text for the entry line; null for a value without one.
    const char* LinearText();
    void FreeDisplayText() { display_.reset(); }

private:
    void Reset(int kind);

    std::optional<std::string> linear_;
    std::optional<std::string> display_;
    int kind_ = 0;
    bool hasText_ = false;
    std::vector<std::uint8_t> text_;
    BcdComplex value_{};
};

}  // namespace tl

#include "apps/geometry/geo_transform_entry.h"

#include "numbers/bcd_format.h"
#include "numbers/bcd_text.h"

namespace tl {

namespace {

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The parts of a text between commas at bracket depth zero; false when the
// brackets do not pair.
bool SplitTopLevel(const std::string& text, std::vector<std::string>& parts) {
    parts.clear();
    int depth = 0;
    std::string part;
    for (const char c : text) {
        if (c == '[' || c == '(' || c == '{') ++depth;
        if (c == ']' || c == ')' || c == '}') {
            if (--depth < 0) return false;
        }
        if (c == ',' && depth == 0) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return depth == 0;
}

// The inside of "[...]", or false.
bool Unbracket(const std::string& text, std::string& inside) {
    const std::string t = Trim(text);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    inside = t.substr(1, t.size() - 2);
    // "[a][b]" is two groups side by side, not one.
    int depth = 0;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        if (inside[i] == '[') ++depth;
        if (inside[i] == ']' && --depth < 0) return false;
    }
    return depth == 0;
}

// Rows written side by side as "[a,b][c,d]" or with commas between them.
bool SplitRows(const std::string& body, std::vector<std::string>& rows) {
    rows.clear();
    int depth = 0;
    std::size_t start = std::string::npos;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '[') {
            if (depth == 0) start = i;
            ++depth;
        } else if (c == ']') {
            if (--depth < 0) return false;
            if (depth == 0) rows.push_back(body.substr(start + 1, i - start - 1));
        } else if (depth == 0 && c != ',' && c != ' ') {
            return false;
        }
    }
    return depth == 0;
}

bool Evaluate(const std::string& text, GeoEntryEvaluator evaluate, BcdValue& out) {
    if (text.empty() || evaluate == nullptr) return false;
    BcdReal r{};
    if (evaluate(text.c_str(), r, true) != 0) return false;
    out = BcdValue(r);
    return true;
}

}  // namespace

std::string GeoMatrixText(const BcdValue* values, int rows, int columns) {
    std::string text = "[";
    for (int r = 0; r < rows; ++r) {
        if (r > 0) text += ",";
        text += "[";
        for (int c = 0; c < columns; ++c) {
            if (c > 0) text += ",";
            char digits[kBcdTextCapacity] = {};
            BcdToTextFullZ(values[r * columns + c].Real(), digits, 14, kBcdModeNormal1, 0);
            text += digits[0] != 0 ? digits : "0";
        }
        text += "]";
    }
    return text + "]";
}

bool GeoSplitMatrixText(const std::string& text, int rows, int columns, std::vector<std::string>& entries) {
    entries.clear();
    std::string body;
    std::vector<std::string> rowTexts;
    if (!Unbracket(text, body) || !SplitRows(body, rowTexts) || static_cast<int>(rowTexts.size()) != rows)
        return false;
    std::vector<std::string> parts;
    for (const std::string& row : rowTexts) {
        if (!SplitTopLevel(row, parts) || static_cast<int>(parts.size()) != columns) {
            entries.clear();
            return false;
        }
        for (const std::string& p : parts) entries.push_back(Trim(p));
    }
    return true;
}

bool GeoVectorFromText(const std::string& text, GeoEntryEvaluator evaluate, BcdPoint& out) {
    std::vector<std::string> entries;
    BcdPoint v;
    if (!GeoSplitMatrixText(text, 2, 1, entries) || !Evaluate(entries[0], evaluate, v.x) ||
        !Evaluate(entries[1], evaluate, v.y))
        return false;
    out = v;
    return true;
}

bool GeoTransformFromTexts(const std::string& linear, const std::string& shift, GeoEntryEvaluator evaluate,
                           GeoMatrix3& out) {
    std::vector<std::string> entries;
    BcdPoint t;
    if (!GeoSplitMatrixText(linear, 2, 2, entries) || !GeoVectorFromText(shift, evaluate, t)) return false;
    bool allEmpty = true;
    for (const std::string& e : entries) allEmpty = allEmpty && e.empty();
    if (allEmpty) {
        entries = {"1", "0", "0", "1"};
    } else {
        for (std::string& e : entries)
            if (e.empty()) e = "0";
    }
    BcdValue v[4];
    for (int i = 0; i < 4; ++i)
        if (!Evaluate(entries[static_cast<std::size_t>(i)], evaluate, v[i])) return false;
    std::uint32_t singular = 0;
    const GeoMatrix3 m = GeoMatrix3::FromLinearAndShift(BcdPoint(v[0], v[1]), BcdPoint(v[2], v[3]), t, singular);
    if (singular != 0) return false;
    out = m;
    return true;
}

}  // namespace tl

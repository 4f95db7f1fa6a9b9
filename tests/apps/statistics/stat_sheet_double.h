// A stand-in for the shown Spreadsheet: cells held as texts, ranges parsed
// as the sheet writes them, one-column ranges copied into real lists, and
// every paste recorded.
#pragma once

#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "apps/statistics/stat_result_lines.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_text.h"
#include "stats/stat_element.h"

namespace tl {

class StatSheetDouble : public StatSheetLink {
public:
    StatSheetDouble() { StatSetSheetLink(this); }
    ~StatSheetDouble() override { StatSetSheetLink(nullptr); }

    void Set(const std::string& cell, const std::string& text) {
        StatCellRange r;
        if (ParseRange(cell, r)) cells[{r.firstColumn, r.firstRow}] = text;
    }
    // Values down a column from a cell.
    void Column(const std::string& first, const std::vector<std::string>& values) {
        StatCellRange r;
        if (!ParseRange(first, r)) return;
        for (std::size_t i = 0; i < values.size(); ++i)
            cells[{r.firstColumn, r.firstRow + int(i)}] = values[i];
    }

    bool Shown() override { return shown; }
    bool ParseRange(const std::string& text, StatCellRange& out) override {
        const std::size_t colon = text.find(':');
        if (colon == std::string::npos) {
            if (!ParseCell(text, out.firstColumn, out.firstRow)) return false;
            out.lastColumn = out.firstColumn;
            out.lastRow = out.firstRow;
            return true;
        }
        return ParseCell(text.substr(0, colon), out.firstColumn, out.firstRow) &&
               ParseCell(text.substr(colon + 1), out.lastColumn, out.lastRow) &&
               out.lastColumn >= out.firstColumn && out.lastRow >= out.firstRow;
    }
    int CopyRangeToList(const StatCellRange& range, const char* folder, const char* name) override {
        std::vector<std::string> values;
        bool ended = false;
        for (int r = range.firstRow; r <= range.lastRow; ++r) {
            auto it = cells.find({range.firstColumn, r});
            const bool empty = it == cells.end() || it->second.empty();
            if (empty) {
                if (!values.empty()) ended = true;
                continue;
            }
            if (ended) return -1;
            values.push_back(it->second);
        }
        char f[9] = {}, n[9] = {};
        std::snprintf(f, sizeof f, "%s", folder);
        std::snprintf(n, sizeof n, "%s", name);
        McsDeleteVar(f, n);
        if (values.empty()) return 0;
        if (OsCreateList(f, n, 12, int(values.size()), 1) != 0) return -1;
        for (std::size_t i = 0; i < values.size(); ++i) {
            BcdReal v{};
            BcdFromText(values[i].c_str(), v);
            StatSetElementReal({f, n}, int(i), v);
        }
        return int(values.size());
    }
    std::string MatrixText(const StatCellRange& range) override {
        std::string out = "[";
        for (int r = range.firstRow; r <= range.lastRow; ++r) {
            out += "[";
            for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
                if (c > range.firstColumn) out += ",";
                out += cells[{c, r}];
            }
            out += "]";
        }
        return out + "]";
    }
    bool Selection(StatCellRange& out) override {
        if (!hasSelection) return false;
        out = selection;
        return true;
    }
    bool PasteText(const StatCellRange& at, const std::string& text) override {
        pastes.emplace_back(StatCellRangeText(at), text);
        cells[{at.firstColumn, at.firstRow}] = text;
        return true;
    }
    bool ColumnHasData(int column) override {
        for (const auto& [key, text] : cells)
            if (key.first == column && !text.empty()) return true;
        return false;
    }
    int LastDataRow(int column) override {
        int last = 0;
        for (const auto& [key, text] : cells)
            if (key.first == column && !text.empty() && key.second > last) last = key.second;
        return last;
    }
    void SheetVariable(std::string& folder, std::string& name) override {
        folder = "main";
        name = "sheet1";
    }
    void SetOutputMode(std::int32_t mode) override { outputMode = mode; }
    std::int32_t OutputMode() override { return outputMode; }

    bool shown = true;
    bool hasSelection = false;
    StatCellRange selection;
    std::map<std::pair<int, int>, std::string> cells;
    std::vector<std::pair<std::string, std::string>> pastes;
    std::int32_t outputMode = 0;

private:
    static bool ParseCell(const std::string& text, int& column, int& row) {
        std::size_t i = 0;
        int c = 0;
        while (i < text.size() && std::isupper(static_cast<unsigned char>(text[i])))
            c = c * 26 + (text[i++] - 'A' + 1);
        if (i == 0 || i == text.size() || c > 64) return false;
        int r = 0;
        for (std::size_t j = i; j < text.size(); ++j) {
            if (!std::isdigit(static_cast<unsigned char>(text[j]))) return false;
            r = r * 10 + (text[j] - '0');
        }
        if (r < 1) return false;
        column = c - 1;
        row = r;
        return true;
    }
};

}  // namespace tl

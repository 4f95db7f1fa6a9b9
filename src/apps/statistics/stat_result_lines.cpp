#include "apps/statistics/stat_result_lines.h"

#include <cstring>
#include <memory>

#include "apps/statistics/stat_app_state.h"
#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_input_page.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "base/os_clip_data.h"
#include "base/setup_flags.h"
#include "gui/gui_object.h"
#include "gui/gui_window.h"
#include "numbers/bcd_format.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kCodeSyntax = 2;
// What a text that is no number gives when converted.
constexpr int kCodeBadNumber = 16;
constexpr int kLastColumn = 63;
constexpr int kResultDigits = 9;

std::int32_t ReadWord(const std::uint8_t* p) {
    return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                        std::uint32_t(p[3]) << 24);
}

BcdReal ReadReal(const std::uint8_t* p) {
    BcdReal value{};
    std::memcpy(&value, p, sizeof value < 12 ? sizeof value : 12);
    return value;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

StatSheetLink* StatGetSheetLink() {
    return StatAppGlobals().sheetLink;
}

void StatSetSheetLink(StatSheetLink* link) {
    StatAppGlobals().sheetLink = link;
}

bool StatSheetShown() {
    return StatAppGlobals().sheetLink && StatAppGlobals().sheetLink->Shown();
}

void StatSetSheetOutputMode(std::int32_t mode) {
    if (StatSheetShown()) StatAppGlobals().sheetLink->SetOutputMode(mode);
}

std::int32_t StatGetSheetOutputMode() {
    return StatSheetShown() ? StatAppGlobals().sheetLink->OutputMode() : 2;
}

std::string StatColumnName(int column) {
    std::string out;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        out.insert(out.begin(), char('A' + (c - 1) % 26));
    return out;
}

std::string StatCellRangeText(const StatCellRange& r) {
    std::string out = StatColumnName(r.firstColumn) + std::to_string(r.firstRow);
    if (r.lastColumn != r.firstColumn || r.lastRow != r.firstRow)
        out += ":" + StatColumnName(r.lastColumn) + std::to_string(r.lastRow);
    return out;
}

const char* StatConditionSymbol(int code) {
    switch (code) {
        case 1:
            return "\xEE\x11";
        case 2:
            return ">";
        case 3:
            return "<";
        default:
            return "=";
    }
}

std::string StatCondPairCaption(const std::string& caption, int code) {
    std::string second = caption;
    const std::size_t n = second.size();
    if (n >= 2 && static_cast<unsigned char>(second[n - 2]) == 0xEC &&
        static_cast<unsigned char>(second[n - 1]) == 0xF1)
        second[n - 1] = static_cast<char>(0xF2);
    else if (n >= 1 && second[n - 1] == '1')
        second[n - 1] = '2';
    return caption + StatConditionSymbol(code) + second;
}

std::string StatCondFormatCaption(const std::string& caption, int code) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '%' && i + 1 < caption.size() && caption[i + 1] == 's') {
            out += StatConditionSymbol(code);
            ++i;
        } else {
            out += caption[i];
        }
    }
    return out;
}

std::string StatFormatResultReal(const BcdReal& value) {
    char text[kBcdTextCapacity] = {};
    const int style = kBcdModeNormal1 + (OsGetSetupFlag(kFlagNumberDetail) == 1 ? 0 : 1);
    BcdToTextFullZ(value, text, 14, style, kResultDigits);
    return text;
}

void StatFormatOutputLine(int kind, const std::uint8_t*& cursor, std::string& caption,
                          std::string& value) {
    switch (kind) {
        case 0: {
            const std::int32_t c = ReadWord(cursor);
            cursor += 4;
            value = std::string(1, char(c & 0xFF));
            break;
        }
        case StatOutKind::kValue:
            value = StatFormatResultReal(ReadReal(cursor));
            cursor += 12;
            break;
        case StatOutKind::kCondValue: {
            caption += StatConditionSymbol(ReadWord(cursor));
            value = StatFormatResultReal(ReadReal(cursor + 4));
            cursor += 16;
            break;
        }
        case StatOutKind::kCondPair:
            caption = StatCondPairCaption(caption, ReadWord(cursor));
            cursor += 4;
            break;
        case StatOutKind::kCondFormat:
            caption = StatCondFormatCaption(caption, ReadWord(cursor));
            cursor += 4;
            break;
        case StatOutKind::kBlank:
            value.clear();
            break;
        default:
            break;
    }
}

StatWizardField* StatFindFieldByCaption(const StatWizardPage& page, const std::string& caption,
                                        int length) {
    for (int i = 0; i < StatInputPage::kMaxRows; ++i) {
        StatWizardField* f = page.FieldAt(i);
        if (!f) continue;
        const std::string text = f->CaptionText();
        if (length < 0 ? text == caption
                       : text.compare(0, std::size_t(length), caption, 0, std::size_t(length)) == 0)
            return f;
    }
    return nullptr;
}

void StatShowFieldByCaption(StatWizardPage& page, const std::string& caption, bool show) {
    if (StatWizardField* f = StatFindFieldByCaption(page, caption)) {
        if (show)
            f->AddTo(&page);
        else
            f->RemoveFrom(&page);
    }
}

std::string StatFieldValueByCaption(const StatWizardPage& page, const std::string& caption) {
    StatWizardField* f = StatFindFieldByCaption(page, caption);
    return f ? f->Text() : std::string();
}

StatWizardField* StatFindListFieldForCaption(const StatInputPage& page, int messageId,
                                             std::string& folder, std::string& name) {
    folder.clear();
    name.clear();
    StatWizardField* f = StatFindFieldByCaption(page, OsMessageText(messageId));
    if (!f) return nullptr;
    const int command = page.Command();
    if (page.CellMode() && (command == StatCmd::kLinRegTTest || command == StatCmd::kChiGofTest)) {
        folder = "library";
        if (f->Text() == "1") {
            name = "1";
            return f;
        }
        for (int r = 0; r < StatInputPage::kMaxRows; ++r)
            if (page.FieldAt(r) == f && page.ListIndex(r) >= 0) {
                char text[16] = {};
                std::snprintf(text, sizeof text, "cells%02u", unsigned(page.ListIndex(r)));
                name = text;
            }
        return f;
    }
    f->ChosenList(folder, name);
    return f;
}

int StatPasteIntoSheet(const std::string& text, const std::string& cellText) {
    if (OsApplication* app = OsCurrentApplication())
        app->SetClipboard(std::make_unique<OsClipText>(text.c_str()));
    StatCellRange at;
    if (!StatAppGlobals().sheetLink || !StatAppGlobals().sheetLink->ParseRange(cellText, at)) {
        OsErrorBox(kCodeSyntax, false);
        return 1;
    }
    if (!StatAppGlobals().sheetLink->Shown()) return 1;
    return StatAppGlobals().sheetLink->PasteText(at, text) ? 0 : 1;
}

std::string StatNextFreeColumn(int& startColumn) {
    for (int c = startColumn < 0 ? 0 : startColumn; StatAppGlobals().sheetLink && c <= kLastColumn; ++c)
        if (!StatAppGlobals().sheetLink->ColumnHasData(c)) {
            startColumn = c + 1;
            return StatColumnName(c) + "1";
        }
    return {};
}

int StatNextFreeRow(int column) {
    return (StatAppGlobals().sheetLink ? StatAppGlobals().sheetLink->LastDataRow(column) : 0) + 1;
}

void StatAppendItem(std::string& list, const std::string& item, bool quoted) {
    if (!list.empty()) list += ',';
    list += quoted ? "\"" + item + "\"" : item;
}

StatSheetColumnWriter::StatSheetColumnWriter(const std::string& cellText, bool singleValue)
    : text_(singleValue ? "" : "{"), single_(singleValue) {
    StatCellRange at;
    if (!StatAppGlobals().sheetLink || !StatAppGlobals().sheetLink->ParseRange(cellText, at)) {
        failed_ = true;
        OsErrorBox(kCodeSyntax, false);
        return;
    }
    column_ = at.firstColumn;
    row_ = at.firstRow;
}

bool StatSheetColumnWriter::Append(const std::string& value) {
    if (failed_) return false;
    if (text_.size() + value.size() + 2 > kTextLimit && count_ > 0 && Flush() != 0) return false;
    if (single_) {
        text_ = value;
    } else {
        if (count_ > 0) text_ += ',';
        text_ += value;
    }
    ++count_;
    return true;
}

int StatSheetColumnWriter::AddItem(const std::string& item) {
    if (failed_) return -1;
    if (single_) {
        text_ = item;
        count_ = 1;
        return Flush();
    }
    // Quotes, the comma and the closing brace count against the budget too.
    if (count_ > 0 && text_.size() + item.size() + 4 > kTextLimit && Flush() != 0) return -1;
    if (count_ > 0) text_ += ',';
    text_ += "\"" + item + "\"";
    ++count_;
    return 0;
}

int StatSheetColumnWriter::Flush() {
    if (failed_) return -1;
    if (count_ == 0) return 0;
    if (!single_) text_ += '}';
    if (!StatAppGlobals().sheetLink || !StatAppGlobals().sheetLink->PasteText({column_, row_, column_, row_}, text_)) {
        failed_ = true;
        return -1;
    }
    row_ += count_;
    count_ = 0;
    text_ = single_ ? "" : "{";
    return 0;
}

std::string StatStepText(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i + 1 == out.size())
            out[i] = '1';
        else if (IsDigit(out[i]))
            out[i] = '0';
    }
    return out;
}

int StatPreviousValue(const std::string& xInvText, BcdReal& previous, std::string& previousText) {
    BcdReal value{};
    if (BcdFromText(xInvText.c_str(), value) == 0) return kCodeBadNumber;
    BcdReal step{};
    const std::string stepText = xInvText == "1" ? std::string("0.1") : StatStepText(xInvText);
    if (BcdFromText(stepText.c_str(), step) == 0) return kCodeBadNumber;
    BcdSub(value, step);
    previous = value;
    previousText = StatFormatResultReal(value);
    return 0;
}

std::string StatReplaceFirstArgument(const std::string& command, const std::string& argument) {
    const std::size_t blank = command.find(' ');
    const std::size_t start = blank == std::string::npos ? 0 : blank + 1;
    const std::size_t comma = command.find(',', start);
    return command.substr(0, start) + argument +
           (comma == std::string::npos ? "" : command.substr(comma));
}

std::string StatApproxText(const std::string& text) {
    return "approx(" + text + ")";
}

void GuiPlaceRelative(GuiObject* widget, const GuiRect& rect, int flags, int dx, int dy) {
    if (!widget) return;
    const GuiRect f = widget->Frame();
    const int w = f.right - f.left;
    const int h = f.bottom - f.top;
    int x = 0, y = 0;
    switch (flags & 3) {
        case 1:
            x = rect.left + dx;
            break;
        case 3:
            x = rect.right - w - dx;
            break;
        default:
            x = rect.left + (rect.right - rect.left - w) / 2;
            break;
    }
    switch ((flags >> 2) & 3) {
        case 1:
            y = rect.top + dy;
            break;
        case 3:
            y = rect.bottom - h - dy;
            break;
        default:
            y = rect.top + (rect.bottom - rect.top - h) / 2;
            break;
    }
    widget->Resize(
        GuiRect(std::int16_t(x), std::int16_t(y), std::int16_t(x + w), std::int16_t(y + h)));
}

}  // namespace tl

#include "convert/rtf/rtf_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>

#include "convert/charset/calc_char_text_table.h"
#include "convert/rtf/offscreen_screen.h"
#include "convert/rtf/rtf_sink.h"
#include "gui/gui_container.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"

namespace tl {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendHexByte(std::string& out, uint8_t byte) {
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 15]);
}

void AppendLe32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) AppendHexByte(out, uint8_t(value >> (8 * i)));
}

// One source byte at scale 2: every pixel doubled across, high pixels first.
std::array<uint8_t, 2> Doubled(uint8_t byte) {
    static constexpr uint8_t kNibble[4] = {0, 3, 12, 15};
    return {uint8_t(kNibble[byte >> 6] << 4 | kNibble[(byte >> 4) & 3]),
            uint8_t(kNibble[(byte >> 2) & 3] << 4 | kNibble[byte & 3])};
}

// The two digits of each frame-buffer byte inverted (dark pixels become
// index 0, black), looked up once per byte of a picture.
const std::array<std::array<char, 2>, 256> kInvertedHex = [] {
    std::array<std::array<char, 2>, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const int inverted = ~b & 255;
        table[size_t(b)] = {kHex[inverted >> 4], kHex[inverted & 15]};
    }
    return table;
}();

int RoundUp32(int pixels) {
    return (pixels + 31) / 32 * 32;
}

// Drains the handheld's queue so that pending layout and drawing are done.
void DrainQueue() {
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) GuiRunModalLoop(queue);
}

// The copied row must not pick up what was queued for the editor it copies.
void PurgeEditorMessages(const MthEditor* editor) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (queue == nullptr || editor == nullptr) return;
    queue->PurgeMatching([editor](const GuiMessage& m) { return m.target == editor; });
}

// The copy gets a content of its own: layout must never reach the row's boxes.
void GivePrivateContent(MthEditor* copy, const MthEditor* source) {
    if (copy == nullptr || source == nullptr) return;
    RefHandle content;
    source->GetContent().DetachedCopy(content);
    if (content.IsSet()) copy->SetExpression(content, false);
    copy->Caret().HideCaret();
}

}  // namespace

CRtfWriter::CRtfWriter(int32_t scale, int32_t pictureMode, int32_t resolutionX,
                       int32_t resolutionY)
    : scale_(scale == 2 ? 2 : 1),
      pictureMode_(pictureMode),
      resolutionX_(resolutionX),
      resolutionY_(resolutionY) {
    Append(RtfText::kHeader);
    Append(RtfText::kFontTable);
}

CRtfWriter::~CRtfWriter() = default;

void CRtfWriter::SetCellSize(const GuiRect& rect) {
    cellWidth_ = int16_t(rect.right - rect.left + 1) / scale_;
    cellHeight_ = int16_t(rect.bottom - rect.top + 1) / scale_;
}

bool CRtfWriter::CopyToClipboard(RtfSink& sink) {
    Append("}");
    return sink.PutOnClipboard(text_);
}

bool CRtfWriter::SaveToFile(RtfSink& sink, const std::string& path) {
    Append("}");
    std::string bytes;
    bytes.reserve(text_.size() + text_.size() / 16);
    for (char c : text_) {
        if (c == '\n') bytes.push_back('\r');
        bytes.push_back(c);
    }
    return sink.WriteFile(path, bytes);
}

void CRtfWriter::AppendNumber(long long value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    text_.append(buffer, end);
}

void CRtfWriter::AlignLeft() {
    Append(RtfText::kAlignLeft);
}

void CRtfWriter::AlignRight() {
    Append(RtfText::kAlignRight);
}

void CRtfWriter::BeginParagraph(std::string_view text) {
    Append(RtfText::kPlainParagraph);
    Append(text);
}

void CRtfWriter::EndParagraph() {
    Append(RtfText::kParagraphEnd);
}

void CRtfWriter::BoldOn() {
    Append(RtfText::kBoldOn);
}

void CRtfWriter::BoldOff() {
    Append(RtfText::kBoldOff);
}

void CRtfWriter::WriteSubscript(std::string_view text) {
    Append("\\sub ");
    Append(text);
    Append("\\nosupersub");
}

void CRtfWriter::WriteSuperscript(std::string_view text) {
    Append("\\super ");
    Append(text);
    Append("\\nosupersub");
}

void CRtfWriter::WriteSmall(std::string_view text) {
    Append("\\vertalc\\fs16 ");
    Append(text);
    Append("\\vertalt\\fs24 ");
}

void CRtfWriter::WriteSymbolFont(std::string_view text) {
    Append("{\\f1 ");
    Append(text);
    Append("}");
}

void CRtfWriter::WriteUnicode(std::u16string_view units) {
    for (char16_t unit : units) {
        Append("\\u");
        AppendNumber(static_cast<uint16_t>(unit));
        Append("?");
    }
}

void CRtfWriter::AlignAs(int alignment) {
    if (alignment == MthAlign::kLeft) {
        AlignLeft();
    } else if (alignment == MthAlign::kRight) {
        AlignRight();
    } else {
        // Neither left nor right: the paragraph's own defaults, not the
        // alignment of the paragraph before.
        Append("\\pard");
    }
}

void CRtfWriter::FitToCellWidth(GuiObject* window) {
    if (window == nullptr || cellWidth_ == 0) return;
    const GuiRect& f = window->Frame();
    window->Resize(GuiRect(f.left, f.top, int16_t(f.left + cellWidth_), f.bottom));
}

void CRtfWriter::WritePicture(GuiScreen& screen, RtfPictureSize size) {
    const int width = std::max(size.width, 0) * scale_;
    const int height = std::max(size.height, 0) * scale_;
    const int rowBytes = RoundUp32(width) / 8;
    Append(RtfText::kPictureStart);
    AppendNumber(rowBytes);
    Append("\\picw");
    AppendNumber(width);
    Append("\\pich");
    AppendNumber(height);
    if (resolutionX_ != 0 && resolutionY_ != 0) {
        Append("\\picwgoal");
        AppendNumber(static_cast<long long>(width) * 1440 / resolutionX_);
        Append("\\pichgoal");
        AppendNumber(static_cast<long long>(height) * 1440 / resolutionY_);
    }
    Append(" ");
    // The bitmap header, little-endian: rows run bottom-up (positive height).
    AppendLe32(text_, 40);
    AppendLe32(text_, uint32_t(width));
    AppendLe32(text_, uint32_t(height));
    AppendHexByte(text_, 1);
    AppendHexByte(text_, 0);
    AppendHexByte(text_, 1);
    AppendHexByte(text_, 0);
    for (int i = 0; i < 6; ++i) AppendLe32(text_, 0);
    // Index 0 black, index 1 white.
    Append("00000000FFFFFF00");

    GuiFrameBuffer& buffer = screen.FrameBuffer();
    const int available = buffer.Stride();
    std::vector<uint8_t> row(size_t(rowBytes) + 2);
    // A page holds many pictures: the text grows once per picture, not per
    // digit, and the digits are written in place.
    const size_t rowDigits = size_t(rowBytes) * 2;
    size_t at = text_.size();
    const size_t need = at + rowDigits * size_t(height);
    if (need > text_.capacity()) text_.reserve(std::max(need + 16, text_.capacity() * 2));
    text_.resize(need);
    for (int y = size.height - 1; y >= 0; --y) {
        std::fill(row.begin(), row.end(), 0);
        if (y < buffer.Height()) {
            const uint8_t* source = buffer.Row(y);
            const int sourceBytes = std::min(available, scale_ == 2 ? (rowBytes + 1) / 2 : rowBytes);
            if (scale_ == 2) {
                for (int i = 0; i < sourceBytes; ++i) {
                    const auto pair = Doubled(source[i]);
                    row[size_t(2 * i)] = pair[0];
                    row[size_t(2 * i + 1)] = pair[1];
                }
            } else if (sourceBytes > 0) {
                std::memcpy(row.data(), source, size_t(sourceBytes));
            }
        }
        char* digits = text_.data() + at;
        for (int i = 0; i < rowBytes; ++i)
            std::memcpy(digits + 2 * i, kInvertedHex[row[size_t(i)]].data(), 2);
        at += rowDigits;
        // At scale 2 the row is repeated down.
        if (scale_ == 2) {
            std::memcpy(text_.data() + at, digits, rowDigits);
            at += rowDigits;
        }
    }
    Append("}");
    EndParagraph();
}

void CRtfWriter::RenderWindow(GuiObject* window) {
    if (window == nullptr) return;
    DrainQueue();

    // A child that reaches above the window (a label over a row) must be in
    // the picture too: the window is moved down by as much.
    const GuiRect frame = window->Frame();
    int lift = 0;
    bool found = false;
    int nearestTop = 0;
    for (GuiObject* c = window->FirstChild(); c; c = c->NextSibling()) {
        const int top = c->Frame().top;
        if (top < frame.top && (!found || top > nearestTop)) {
            nearestTop = top;
            found = true;
        }
    }
    if (found) lift = frame.top - nearestTop;
    const int16_t width = frame.Width();
    const int16_t height = frame.Height();
    window->Resize(GuiRect(0, int16_t(lift), int16_t(width - 1), int16_t(lift + height - 1)));
    const GuiRect picture(0, 0, int16_t(width - 1), int16_t(height - 1 + lift));

    auto* container = new GuiContainer(picture, 1);
    container->SetVisible(picture);
    container->AddStatus(GuiStatus::kShown);
    container->GuiObject::Add(window, false);

    GuiScreen* previous = GuiGetScreen();
    auto offscreen = std::make_unique<OffscreenScreen>(
        GuiRect(0, 0, int16_t(RoundUp32(std::max<int>(width, 1)) - 1), picture.bottom));
    GuiSetScreen(offscreen.get());
    offscreen->Invalidate(container->Client());
    offscreen->RebuildViewports(container);
    offscreen->BeginDraw(container);
    offscreen->FrameBuffer().Fill(0);
    // The container is a plain frame of colour 0 over a buffer just cleared to
    // 0: drawing itself would change nothing, so only its children draw.
    container->DrawChildren();
    offscreen->EndDraw();
    WritePicture(*offscreen, {width, picture.Height()});

    // The LCD screen is current again before anything else is handled, so
    // that what the queued messages draw reaches the LCD; the container goes
    // first, while the screen whose records it holds still exists.
    GuiSetScreen(previous);
    delete container;
    offscreen.reset();
    DrainQueue();
}

void CRtfWriter::WriteMathRow(const MthLineField& row) {
    AlignAs(row.Alignment());
    MthLineField* copy = MthLineField::CreatePrivate(row);
    if (copy == nullptr) return;
    if (cellWidth_ != 0) {
        const GuiRect& f = copy->Frame();
        copy->Resize(GuiRect(f.left, f.top, int16_t(f.left + cellWidth_), f.bottom));
    }
    PurgeEditorMessages(copy->GetEditor());
    RenderWindow(copy);
}

void CRtfWriter::WriteTextRow(const MthBracketField& row) {
    if (pictureMode_ != 0) {
        AlignAs(row.Alignment());
        MthBracketField* copy = MthBracketField::Create(row);
        if (copy == nullptr) return;
        if (MthEditor* editor = copy->GetEditor()) editor->Caret().HideCaret();
        FitToCellWidth(copy);
        PurgeEditorMessages(copy->GetEditor());
        RenderWindow(copy);
        return;
    }
    MbString text;
    if (const MthEditor* editor = row.GetEditor(); editor && editor->GetContent().IsSet())
        text = MthBoxOf(editor->GetContent())->GetLinearTextPlain();
    static const CalcRtfCharTable table;
    const auto runs = CalcTextToRtfText(table, std::string_view(text.Text(), size_t(text.ByteLength())));
    // The alignment follows the paragraph start, which would undo it.
    Append(RtfText::kPlainParagraph);
    if (row.Alignment() == MthAlign::kLeft) AlignLeft();
    if (row.Alignment() == MthAlign::kRight) AlignRight();
    WriteRuns(runs);
}

void CRtfWriter::WriteText(const char* text) {
    static const CalcRtfCharTable table;
    const std::string_view view = text != nullptr ? std::string_view(text) : std::string_view();
    Append(RtfText::kPlainParagraph);
    AlignLeft();
    WriteRuns(CalcTextToRtfText(table, view));
}

void CRtfWriter::WriteGeometryLink(const MthEndField& row) {
    AlignLeft();
    if (pictureMode_ == 0) {
        BeginParagraph(RtfText::kGeometryLabel);
        MthBracketField* copy = MthBracketField::CreateInParent(row);
        if (copy == nullptr) return;
        if (MthEditor* editor = copy->GetEditor()) editor->Caret().HideCaret();
        FitToCellWidth(copy);
        PurgeEditorMessages(copy->GetEditor());
        RenderWindow(copy);
        return;
    }
    const GuiRect& f = row.Frame();
    auto* copy = new MthEndField({f.left, f.top}, {f.right, f.bottom}, 0, 1);
    if (MthEditor* source = row.GetEditor()) {
        GivePrivateContent(copy->GetEditor(), source);
    }
    copy->Resize(f);
    FitToCellWidth(copy);
    PurgeEditorMessages(copy->GetEditor());
    RenderWindow(copy);
}

void CRtfWriter::WriteRichText(const std::vector<CalcRtfRun>& runs) {
    Append(RtfText::kPlainParagraph);
    WriteRuns(runs);
}

void CRtfWriter::WriteRuns(const std::vector<CalcRtfRun>& runs) {
    static const CalcCharTextTable table;
    for (const CalcRtfRun& run : runs) {
        switch (run.kind) {
            case CalcRtfKind::kSubscript:
                WriteSubscript(run.bytes);
                break;
            case CalcRtfKind::kSuperscript:
                WriteSuperscript(run.bytes);
                break;
            case CalcRtfKind::kSmallRaised:
                WriteSmall(run.bytes);
                break;
            case CalcRtfKind::kSymbolFont:
                WriteSymbolFont(run.bytes);
                break;
            case CalcRtfKind::kParagraphEnd:
                EndParagraph();
                break;
            case CalcRtfKind::kBoldOn:
                BoldOn();
                break;
            case CalcRtfKind::kBoldOff:
                BoldOff();
                break;
            default: {
                const size_t zero = run.bytes.find('\0');
                const size_t length = zero == std::string::npos ? run.bytes.size() : zero;
                WriteUnicode(CalcTextToUnicode(table, run.bytes.data(), int(length)));
                break;
            }
        }
    }
    EndParagraph();
}

}  // namespace tl

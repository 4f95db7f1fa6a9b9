#include "convert/charset/calc_char_text_table.h"

#include <iterator>

namespace tl {

namespace {

struct CalcOverride {
    CalcCharCode code;
    const char16_t* text;
};

constexpr CalcOverride kOverrides[] = {
    {0xECEB, u"\u002D"},        {0xECFC, u"\u208B\u2081"},  {0xEDE6, u"\u0078"},
    {0xEDE7, u"\u0079"},        {0xEDE8, u"\u0069"},        {0xEDE9, u"\u006A"},
    {0xEDEA, u"\u006B"},        {0xEDFC, u"\u207B\u00B9"},  {0xEE01, u"\u0069"},
    {0xEE02, u"\u0065"},        {0xEE03, u"\u0045"},        {0xEE05, u"\u221E"},
    {0xEE0B, u"\u2220"},        {0xEE0C, u"\u0078\u0305"},  {0xEE0D, u"\u0079\u0305"},
    {0xEE0E, u"\u0070\u0302"},  {0xEE0F, u"\u21D2"},        {0xEE12, u"\u2264"},
    {0xEE13, u"\u2265"},        {0xEE16, u"\u2252"},        {0xEE19, u"\u2208"},
    {0xEE27, u"\u2207"},        {0xEE2A, u"\u2235"},        {0xEE2B, u"\u2234"},
    {0xEE3E, u"\u00AA"},        {0xEE3F, u"\u00BA"},        {0xEE40, u"\u2213"},
    {0xEE41, u"\u2248"},        {0xEE42, u"\u21D4"},        {0xEE43, u"\u2203"},
    {0xEE44, u"\u2209"},        {0xEE45, u"\u2284"},        {0xEE46, u"\u2288"},
    {0xEE47, u"\u220C"},        {0xEE48, u"\u2285"},        {0xEE49, u"\u2289"},
    {0xEE4B, u"\u2221"},        {0xEE4C, u"\u223E"},        {0xEE4D, u"\u2245"},
    {0xEE4E, u"\u2262"},        {0xEE4F, u"\u221D"},        {0xEE54, u"\u222C"},
    {0xEE55, u"\u222E"},        {0xEE56, u"\u2202"},        {0xEE5F, u"\u0192"},
    {0xEE61, u"\u2103"},        {0xEE62, u"\u2109"},        {0xEE69, u"\u2196"},
    {0xEE6A, u"\u2197"},        {0xEE6B, u"\u2198"},        {0xEE6C, u"\u2199"},
    {0xEE71, u"\u203B"},        {0xEE76, u"\u3010"},        {0xEE77, u"\u3011"},
    {0xEE78, u"\u22BF"},        {0xEE7B, u"(Lock)"},        {0xEE7C, u"(OpenLock)"},
    {0xEE83, u"\u2666"},        {0xEE84, u"\u20DF"},        {0xEE91, u"\u25AB"},
    {0xEE92, u"\u002A"},        {0xEE93, u"\u02E3"},        {0xEE97, u"(UpArrow)"},
    {0xEE9C, u"(Caps)"},        {0xEE9D, u"\u21E7"},        {0xEE9E, u"\u21BA"},
    {0xEE9F, u"(*10^x)"},       {0xEEA0, u"(TLSymbol)"},    {0xEEA1, u"\u21E6"},
    {0xEEA2, u"\u2295"},        {0xEEA3, u"\u2296"},        {0xEEA4, u"\u2297"},
    {0xEEA5, u"\u2298"},        {0xEEA6, u"\u2226"},        {0xEEA8, u"\u007A\u0305"},
    {0xEEA9, u"\u0041\u0305"},  {0xEEAA, u"\u0042\u0305"},  {0xEEAB, u"\u0050\u0305"},
    {0xEEAC, u"\u0051\u0305"},
};
static_assert(std::size(kOverrides) == 79);

}  // namespace

CalcCharTextTable::CalcCharTextTable() {
    for (const CalcOverride& o : kOverrides) overrides_.emplace(o.code, o.text);
}

const std::u16string* CalcCharTextTable::Override(CalcCharCode code) const {
    const auto it = overrides_.find(code);
    return it == overrides_.end() ? nullptr : &it->second;
}

std::u16string CalcTextToUnicode(const CalcCharTextTable& table, const char* text, int byteLength) {
    std::u16string out;
    if (text == nullptr) return out;
    CalcForEachChar(text, byteLength, [&](CalcCharCode code) {
        if (const std::u16string* o = table.Override(code))
            out += *o;
        else
            out.push_back(CalcCharConverter::ToUnicode(code));
    });
    return out;
}

std::u16string CalcTextToUnicode(const CalcCharTextTable& table, const MbString& text) {
    return CalcTextToUnicode(table, text.Text(), text.ByteLength());
}

}  // namespace tl

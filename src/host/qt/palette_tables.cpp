#include "host/qt/palette_tables.h"

#include <array>
#include <sstream>

namespace tl {

namespace {

// One handheld character: one byte, or a lead byte and a second byte.
std::string Ch(std::uint16_t code) {
    std::string s;
    if (code > 0xFF) s += char(code >> 8);
    s += char(code & 0xFF);
    return s;
}

// Characters written in hexadecimal, one cell each; "-" is an inactive cell.
std::vector<std::string> Hex(const char* cells) {
    std::vector<std::string> out;
    std::istringstream in(cells);
    for (std::string token; in >> token;)
        out.push_back(token == "-" ? std::string()
                                   : Ch(std::uint16_t(std::stoul(token, nullptr, 16))));
    return out;
}

// The characters first to last, one cell each.
std::vector<std::string> Run(std::uint16_t first, std::uint16_t last) {
    std::vector<std::string> out;
    for (std::uint32_t c = first; c <= last; ++c) out.push_back(Ch(std::uint16_t(c)));
    return out;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

PaletteGroupLayout Grid(int columns, int rows, int w, int h, int gap, int x, int y) {
    PaletteGroupLayout g;
    g.columns = columns;
    g.rows = rows;
    g.cellWidth = w;
    g.cellHeight = h;
    g.columnGap = g.rowGap = gap;
    g.x = x;
    g.y = y;
    return g;
}

PaletteGroupLayout Keys(PaletteGroupLayout g, std::vector<std::int32_t> codes) {
    g.codes = std::move(codes);
    return g;
}

PaletteGroupLayout Texts(PaletteGroupLayout g, std::vector<std::string> texts) {
    texts.resize(std::size_t(g.Count()));
    g.texts = std::move(texts);
    return g;
}

PaletteDef Def(std::uint32_t menuId, const char* title, const char* settingsName, PaletteKind kind,
               int width, int height, int shiftedHeight) {
    PaletteDef d;
    d.menuId = menuId;
    d.title = title;
    d.settingsName = settingsName;
    d.kind = kind;
    d.width = width;
    d.height = height;
    d.shiftedHeight = shiftedHeight;
    return d;
}

PaletteDef TwoD() {
    PaletteDef d = Def(32884, "2D Math", "TwoDPalette", PaletteKind::kPlain, 338, 104, 0);
    d.groups.push_back(Keys(Grid(3, 1, 54, 32, 2, 2, 2), {3863, 3875, 3873}));
    d.groups.push_back(
        Keys(Grid(4, 2, 40, 32, 2, 2, 36), {3871, 3862, 3878, 3870, 3869, 3879, 3874, 3899}));
    d.groups.push_back(Keys(Grid(3, 3, 54, 32, 2, 170, 2),
                            {3877, 3868, 3867, 3866, 3876, 3872, 3864, 3898, 3865}));
    return d;
}

PaletteDef TwoDAdv() {
    PaletteDef d = Def(33068, "2D Math ADV", "TwoDAdvPalette", PaletteKind::kPlain, 170, 104, 0);
    d.groups.push_back(
        Keys(Grid(3, 3, 54, 32, 2, 2, 2), {3890, 3891, 3862, 3892, 3893, 3897, 3895, 3896, 3894}));
    return d;
}

PaletteDef Math() {
    PaletteDef d = Def(32885, "Math", "MathPalette", PaletteKind::kPlain, 290, 314, 0);
    d.groups.push_back(Texts(Grid(12, 12, 22, 24, 2, 2, 2),
                             Hex("2B 2D EE10 2F 5E EE15 3D EE11 3C 3E EE12 EE13 "
                                 "EE14 EE40 EE16 EE41 EE17 EE18 EE01 EE02 EE03 EE04 EE05 EC69 "
                                 "EE50 EE51 EE52 EE53 EE54 EE55 EE56 EDE4 EDE5 EDFC EDFD EDFE "
                                 "EDF0 EDF1 EDF2 EDF3 EDF4 EDF5 EDF6 EDF7 EDF8 EDF9 EDFA EDFB "
                                 "ECF0 ECF1 ECF2 ECF3 ECF4 ECF5 ECF6 ECF7 ECF8 ECF9 ECFA ECFB "
                                 "ECE0 ECE1 ECE2 ECE3 ECE4 ECE5 ECE6 ECE7 ECE8 ECE9 ECEA ECEB "
                                 "ECFC EDE8 EDE9 EDEA ECFD ECFE EDE6 EDE7 EEA9 EEAA EEAB EEAC "
                                 "EE0C EE0D EEA8 EE0E EE5F EE91 EE0B EE06 EE07 EE08 EE0A EE19 "
                                 "EE1A EE1B EE1C EE1D EE1E EE1F EE20 EE44 EE47 EE46 EE49 EE45 "
                                 "EE48 EC18 EE42 EE43 EE21 EE22 EE23 EE24 EEA2 EEA3 EEA4 EEA5 "
                                 "EE25 EE26 EE4E EE4D 7E EE4C EE4B EE4F EE74 EEA6 EEA7 EE27 "
                                 "EE28 EE29 EE7D EE84 EE89 EE2A EE2B EDE1 EDE2 EDE3 - -")));
    return d;
}

PaletteDef Symbols() {
    PaletteDef d = Def(32886, "Symbols", "SymbolPalette", PaletteKind::kPlain, 290, 236, 0);
    std::vector<std::string> s1 =
        Hex("21 22 23 24 25 26 27 28 29 2A 2C 2E "
            "3B 3A 3F 40 5B 5C 5D 5F 60 7B 7C 7D "
            "7E EE0F EE2A EE2B EE2C EE2D EE2E EE2F EE57 EE58 EE59 EE5A");
    Append(s1, Run(0xEE5B, 0xEE96));
    d.groups.push_back(Texts(Grid(12, 8, 22, 24, 2, 2, 2), s1));
    d.groups.push_back(Texts(Grid(3, 1, 22, 24, 2, 2, 210), Hex("EE97 EE9C EE9D")));
    d.groups.push_back(Texts(Grid(3, 1, 46, 24, 2, 74, 210), Hex("EE9E EE9F EEA0")));
    d.groups.push_back(Texts(Grid(2, 1, 22, 24, 2, 218, 210), Hex("EEA1 EEAD")));
    return d;
}

PaletteDef Lang() {
    PaletteDef d =
        Def(32887, "International Characters", "LangPalette", PaletteKind::kShifted, 290, 365, 366);
    std::vector<std::string> l1 = Run(0xED67, 0xED7E);
    Append(l1, Run(0xED01, 0xED20));
    l1.resize(l1.size() + 4);
    Append(l1, Run(0xED21, 0xED66));
    l1.resize(l1.size() + 2);
    Append(l1, Run(0xED7F, 0xEDA0));
    d.groups.push_back(Texts(Grid(12, 14, 22, 24, 2, 2, 2), l1));
    return d;
}

PaletteDef Trig() {
    PaletteDef d = Def(32893, "General Math", "TrigPalette", PaletteKind::kSubFrame, 338, 247, 247);
    const std::string inv = Ch(0xEDFC);  // written after an inverse function's name
    const std::string tail = Ch(0xECFE);
    d.groups.push_back(Texts(Grid(2, 1, 22, 24, 2, 118, 34), Hex("EE06 EE07")));
    d.groups.push_back(
        Texts(Grid(2, 3, 80, 24, 2, 2, 60),
              {"sin(", "sin" + inv + "(", "cos(", "cos" + inv + "(", "tan(", "tan" + inv + "("}));
    std::vector<std::string> g3 = Hex("EE11 3C 3E EE12 EE13 EDFA 22 23 7C EE0B");
    g3.push_back("(n");
    g3.push_back(Ch(0xEDFB));
    d.groups.push_back(Texts(Grid(6, 2, 26, 24, 2, 2, 143), g3));
    d.groups.push_back(Texts(Grid(3, 2, 52, 24, 2, 2, 195),
                             {"a" + tail, "b" + tail, "c" + tail, Ch(0xECFA) + Ch(0xECF1),
                              Ch(0xECFA) + Ch(0xECF2), "rSolve("}));
    d.groups.push_back(Texts(Grid(3, 4, 52, 24, 2, 176, 33),
                             {"log(", "ln(", Ch(0xEE50) + "(", "^2", Ch(0xEE02) + "^(", "^(-1)",
                              "{", "}", "abs(", "[", "]", "-"}));
    d.groups.push_back(Texts(Grid(3, 4, 52, 24, 2, 176, 143),
                             {Ch(0xEE51) + "(", Ch(0xEE52) + "(", "lim(", "diff(", Ch(0xEE53) + "(",
                              "int(", "!", "nPr(", "nCr(", "solve(", "dSolve(", "'"}));
    d.groups.push_back(Texts(Grid(12, 1, 22, 24, 2, 13, 2),
                             Hex("EE04 ED6E EE01 EE05 28 29 2C EE0F EDB8 EDB9 EDBA EDB4")));
    d.groups.push_back(Keys(Grid(1, 1, 26, 24, 0, 301, 2), {8}));
    d.alternate = Texts(
        Grid(2, 3, 80, 24, 2, 2, 60),
        {"sinh(", "sinh" + inv + "(", "cosh(", "cosh" + inv + "(", "tanh(", "tanh" + inv + "("});
    d.toggle = Texts(Grid(1, 1, 40, 22, 0, 2, 34), {"hyp"});
    d.toggleLabel = "hyp";
    return d;
}

PaletteDef Variables() {
    PaletteDef d = Def(32895, "Variables", "VarPalette", PaletteKind::kShifted, 162, 134, 134);
    d.groups.push_back(Texts(Grid(5, 4, 30, 20, 2, 2, 2), Run(0xEDA1, 0xEDB4)));
    d.groups.push_back(Texts(Grid(3, 2, 30, 20, 2, 66, 90), Run(0xEDB5, 0xEDBA)));
    d.toggle = Texts(Grid(1, 1, 56, 24, 0, 2, 102), {"Caps"});
    d.toggleLabel = "Caps";
    return d;
}

}  // namespace

QRect PaletteGroupLayout::CellRect(int i) const {
    const int column = i % columns;
    const int row = i / columns;
    return QRect(x + column * (cellWidth + columnGap), y + row * (cellHeight + rowGap), cellWidth,
                 cellHeight);
}

bool PaletteGroupLayout::IsActive(int i) const {
    if (i < 0 || i >= Count()) return false;
    return IsKey() ? codes[std::size_t(i)] != -1 : !texts[std::size_t(i)].empty();
}

int PaletteGroupLayout::CellAt(const QPoint& p) const {
    for (int i = 0; i < Count(); ++i)
        if (CellRect(i).contains(p)) return i;
    return -1;
}

const PaletteDef& HostPaletteDef(int index) {
    // Built on first use; they live until the program ends.
    static const std::array<PaletteDef, kPaletteCount> defs = {
        TwoD(), TwoDAdv(), Math(), Symbols(), Lang(), Trig(), Variables()};
    return defs[std::size_t(index)];
}

int HostPaletteIndexOfCommand(std::uint32_t id) {
    for (int i = 0; i < kPaletteCount; ++i)
        if (HostPaletteDef(i).menuId == id) return i;
    return -1;
}

const char* HostPaletteKeyLabel(std::int32_t code) {
    switch (code) {
        case 8:
            return "<-";
        case 3862:
            return "e^x";
        case 3863:
            return "a/b";
        case 3864:
            return "d/dx";
        case 3865:
            return "int";
        case 3866:
            return "lim";
        case 3867:
            return "[2x2]";
        case 3868:
            return "[2x1]";
        case 3869:
            return "( )";
        case 3870:
            return "|x|";
        case 3871:
            return "x^y";
        case 3872:
            return "prod";
        case 3873:
            return "n-root";
        case 3874:
            return "{=,=";
        case 3875:
            return "sqrt";
        case 3876:
            return "sum";
        case 3877:
            return "[1x2]";
        case 3878:
            return "log_b";
        case 3879:
            return "{ }";
        case 3890:
            return "Four";
        case 3891:
            return "iFour";
        case 3892:
            return "Lapl";
        case 3893:
            return "iLapl";
        case 3894:
            return "Heavi";
        case 3895:
            return "delta";
        case 3896:
            return "delta_n";
        case 3897:
            return "Gamma";
        case 3898:
            return "d/dx|";
        case 3899:
            return "{,,";
        default:
            return "";
    }
}

}  // namespace tl

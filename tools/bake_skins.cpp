// Paints the skins that a start shows and writes them out as a C++ source of
// pixel rows (HostBakedSkins), so that the program shows them without painting
// text at start-up. Run at build time on Qt's offscreen platform.
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "host/qt/keypad_tables.h"
#include "host/qt/skin_painter.h"

namespace {

// Three-digit octal escapes: unlike hex ones they never run into the next byte.
void WriteBytes(std::FILE* out, const unsigned char* bytes, std::size_t size) {
    constexpr std::size_t kLine = 48;
    for (std::size_t at = 0; at < size; at += kLine) {
        std::fputs("    \"", out);
        for (std::size_t i = at; i < size && i < at + kLine; ++i)
            std::fprintf(out, "\\%03o", unsigned(bytes[i]));
        std::fputs("\"\n", out);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const std::string output = argv[1];
    QGuiApplication app(argc, argv);
    const int ids[] = {tl::kSkinCalculatorId, tl::kSkinPressedId};
    std::string table;
    const std::string temporary = output + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (!out) {
        std::perror(temporary.c_str());
        return 1;
    }
    std::fputs("// Made by bake_skins at build time; do not edit.\n"
               "#include \"host/qt/skin_images.h\"\n\nnamespace tl {\nnamespace {\n\n",
               out);
    for (int id : ids) {
        const QImage image = tl::HostPaintSkin(id);
        if (image.isNull() || image.format() != QImage::Format_RGB32 ||
            image.bytesPerLine() != qsizetype(image.width()) * 4) {
            std::fprintf(stderr, "skin %d is not a packed RGB32 image\n", id);
            std::fclose(out);
            return 1;
        }
        std::fprintf(out, "alignas(16) const unsigned char kSkin%d[] =\n", id);
        WriteBytes(out, image.constBits(), std::size_t(image.sizeInBytes()));
        std::fputs(";\n\n", out);
        table += "    {" + std::to_string(id) + ", " + std::to_string(image.width()) + ", " +
                 std::to_string(image.height()) + ", kSkin" + std::to_string(id) + "},\n";
    }
    std::fprintf(out,
                 "const HostBakedSkin kBaked[] = {\n%s};\n\n}  // namespace\n\n"
                 "std::span<const HostBakedSkin> HostBakedSkins() {\n    return kBaked;\n}\n\n"
                 "}  // namespace tl\n",
                 table.c_str());
    const bool written = std::fflush(out) == 0 && !std::ferror(out);
    std::fclose(out);
    if (!written || std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::perror(output.c_str());
        return 1;
    }
    return 0;
}

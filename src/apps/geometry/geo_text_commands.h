// GeoTextCommands: the Text command of the Geometry window. A math text typed
// in the Text dialog, placed in the first row at the top left of the view
// that no text covers.
#pragma once

#include <cstdint>

namespace tl {

class GeoWindow;
class RefHandle;
struct BcdPoint;

class GeoTextCommands {
public:
    explicit GeoTextCommands(GeoWindow& window) : window_(window) {}
    GeoTextCommands(const GeoTextCommands&) = delete;
    GeoTextCommands& operator=(const GeoTextCommands&) = delete;

    // The Text dialog on the box, which takes the typed content on OK.
    std::uint16_t TextDialog(RefHandle& box);
    // A math text typed in the dialog, placed in the first free row.
    void TextCommand();
    // The sheet point of the first row of text places at the view's top left
    // that no text, expression or measurement figure covers.
    BcdPoint FreeTextPosition() const;

private:
    GeoWindow& window_;
};

}  // namespace tl

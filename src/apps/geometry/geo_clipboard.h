// GeoClipboard: the Geometry sheet's data going out and coming in. Cut, Copy
// and Paste of the selected figures; a drag out of the sheet, which hands
// over the figures (and a port to a measured value); data dropped onto the
// sheet while its graph view holds the resting tool.
#pragma once

#include <cstdint>
#include <memory>

namespace tl {

class GeoWindow;
class OsClipData;

class GeoClipboard {
public:
    explicit GeoClipboard(GeoWindow& window) : window_(window) {}
    GeoClipboard(const GeoClipboard&) = delete;
    GeoClipboard& operator=(const GeoClipboard&) = delete;

    void CopySelection();
    void CutSelection();
    void PasteClipboard();
    // Whether the object the drag began in hands over data.
    bool IsDragOffered();
    // What a drag out of the sheet hands over: the selected figures, and with
    // one selected figure that has a measured value, a port to that value.
    std::unique_ptr<OsClipData> AnswerDragRequest();
    // Dropped figures of another sheet with a port to one of them: they are
    // copied in, the dragged figure's copy centred at the pen (view pixels,
    // packed), and linked to the figure as it was dropped. False when the
    // data is no such thing.
    bool DropLinkedFigure(std::unique_ptr<OsClipData> data, std::uint32_t pen);
    // Inverts a frame around the graph view.
    void ToggleDropHighlight();
    // The dragged data inserted at the pen pixel; false when nothing fitted.
    bool DropAt(std::uint32_t packed);

private:
    GeoWindow& window_;
};

}  // namespace tl

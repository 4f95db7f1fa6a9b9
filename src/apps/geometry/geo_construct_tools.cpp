#include "apps/geometry/geo_construct_tools.h"

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_window.h"

namespace tl {

void GeoTranslationTool::Act(std::uint32_t pen, GeoFigure* figure) {
    (void)pen;
    window_->ClearPrompt();
    if (figure != nullptr && figure->TypeCode() == GeoType::kVector) {
        window_->Construction().TranslateSelectionByVector(figure);
    } else {
        // Nothing picked: the dialog that chose this tool is over.
        window_->Construction().EndVectorPick();
    }
}

void GeoTangentTool::Act(std::uint32_t pen, GeoFigure* figure) {
    window_->ClearPrompt();
    if (figure != nullptr && GeoConstructCommands::TakesTangent(figure->TypeCode())) window_->Construction().AddTangent(figure, pen);
}

}  // namespace tl

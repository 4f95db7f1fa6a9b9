#include "apps/graph/shared/editor/grf_shade_text.h"

namespace tl {

std::string GrfShadeText(const std::string& lower, const std::string& upper,
                         const std::string& xMin, const std::string& xMax) {
    std::string text = "{";
    if (!lower.empty()) {
        text += lower + ",";
        if (!upper.empty()) text += upper + "}";
    } else if (!upper.empty()) {
        text += upper + "}";
    }
    if (!xMin.empty()) {
        text += "|" + xMin + "<x";
        if (!xMax.empty()) text += "<" + xMax;
    }
    return text == "{" ? std::string() : text;
}

}  // namespace tl

#pragma once

#include <string>
#include <vector>

namespace pw {

// Text broken into lines at one pixel size; sizes in pixels.
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    int width = 0;
    int lineHeight = 0;
    int height = 0;
};

} // namespace pw

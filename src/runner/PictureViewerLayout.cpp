#include "runner/PictureViewerLayout.h"

#include <algorithm>

namespace sq {

PictureViewerSize AdattaFinestra(int pictureWidth, int pictureHeight, int buttonHeight) {
    PictureViewerSize size;
    size.windowWidth = std::max(pictureWidth, 1800) + 240;
    size.windowHeight = buttonHeight + pictureHeight + 800;
    size.buttonTop = size.windowHeight - buttonHeight - 600;
    return size;
}

} // namespace sq

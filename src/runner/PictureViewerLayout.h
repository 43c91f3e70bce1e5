// The picture viewer fits itself around its picture, in twips.
#pragma once

namespace sq {

struct PictureViewerSize {
    int windowWidth = 0;
    int windowHeight = 0;
    int buttonTop = 0;
};

PictureViewerSize AdattaFinestra(int pictureWidth, int pictureHeight, int buttonHeight);

} // namespace sq

#include "runner/PictureFile.h"

#include "platform/TextFile.h"

namespace sq {

bool ReadPictureFile(const std::filesystem::path& path, std::string& bytes) {
    return ReadWholeFile(path, bytes, nullptr, kMaxPictureBytes);
}

bool PictureSizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

} // namespace sq

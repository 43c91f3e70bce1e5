// What the picture viewer may read and decode. Pictures are small GIFs beside the program; a
// FIFO or a device under a picture's name would block the window forever, and a huge file or
// a picture of absurd dimensions would take the memory of the whole machine.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace sq {

inline constexpr std::size_t kMaxPictureBytes = std::size_t{20} << 20;
inline constexpr int kMaxPictureSide = 10000;

// The bytes of the picture at `path`; false, at once, for anything but a regular file of at
// most kMaxPictureBytes.
bool ReadPictureFile(const std::filesystem::path& path, std::string& bytes);

// Whether a picture of these dimensions may be decoded.
bool PictureSizeAllowed(int width, int height);

} // namespace sq

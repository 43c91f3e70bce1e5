// The folder of the running executable: the bank, the statistics file, the log and the
// pictures lie there. Tests point it at a temporary folder.
#pragma once

#include <filesystem>

namespace sq {

std::filesystem::path ProgramFolder();

// Tests: use this folder instead; an empty path goes back to the executable's folder.
void SetProgramFolder(const std::filesystem::path& folder);

} // namespace sq

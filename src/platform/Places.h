// Where the programs find what ships with them and where they keep what they write.
//
// Run from a build folder, everything sits beside the executables, as it always has: the bank,
// its pictures, the statistics file, the answer log and the import's folders. Installed from a
// package, the executables are in <prefix>/bin and the shipped bank and pictures in
// <prefix>/share/studiaquiz, a folder the user cannot write; what the programs write then goes
// in the user's data folder ($XDG_DATA_HOME/StudiaQuiz, by default ~/.local/share/StudiaQuiz).
// This is the one place that decides it: no other code joins a folder to a file name of ours.
#pragma once

#include <filesystem>
#include <string>

namespace sq {

// The folder of what ships with the programs: the demo bank, its pictures, the lists the import
// reads. The program folder when it holds them, else <prefix>/share/studiaquiz beside <prefix>/bin.
std::filesystem::path ShippedFolder();

// The folder for what the programs write: the program folder when the programs run from a
// folder of their own that the user can write (a build), else the user's data folder, created
// on first use with access for the user alone. Empty when neither can be had.
std::filesystem::path UserDataFolder();

// A bank by file name: the user's copy (an imported bank) when there is one, else the shipped one.
std::filesystem::path BankPath(const std::string& bankFileName);

// A file or folder the programs write: the statistics file, the answer log, the import's work
// folders and the banks it makes.
std::filesystem::path UserFilePath(const std::string& fileName);

// A program or file that lies beside the running executable (the print wizard, a hand-off file
// named without a folder).
std::filesystem::path ProgramPath(const std::string& fileName);

// A question's picture: img/domNNN.gif among the shipped files.
std::filesystem::path PicturePath(const std::string& pictureFileName);

// Tests: the user's data folder to use instead of $XDG_DATA_HOME; empty goes back to it.
void SetUserDataFolder(const std::filesystem::path& folder);

} // namespace sq

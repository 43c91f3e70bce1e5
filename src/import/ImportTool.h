// "studiaquiz-bank import": the whole import without windows, for people who prepare banks.
// Every PDF of a folder is converted, parsed, written and scrambled into one bank file per
// competition, and each bank is checked; the report lists every fault with file and line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sq {

// `args` after the word "import". `progress` also turns on when "--progress" is given.
// Exit codes as the bank tool's: 0 every bank clean, 1 any fault, 2 bad usage.
int RunImportTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  bool progress);

} // namespace sq

// The command-line tool for people who prepare banks: encode a plain bank into a bank file,
// decode it back, check it line by line, summarise it. Kept apart from main() so that tests
// run it with their own streams.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sq {

enum BankToolExit { kToolOk = 0, kToolFaults = 1, kToolUsage = 2 };

// `args` without the program name. Results go to `out`, errors to `err`.
int RunBankTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace sq

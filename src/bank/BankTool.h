// The command-line tool for people who prepare banks: encode a plain bank into a bank file,
// decode it back, check it line by line, summarise it. Kept apart from main() so that tests
// run it with their own streams.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace sq {

enum BankToolExit { kToolOk = 0, kToolFaults = 1, kToolUsage = 2 };

// `args` without the program name. Results go to `out`, errors to `err`; a bank or source
// named "-" is read from `in`. An output that cannot be written whole is an error (exit 1).
int RunBankTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);
// The same, reading "-" from standard input.
int RunBankTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace sq

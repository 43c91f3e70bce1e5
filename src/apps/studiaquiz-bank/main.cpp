#include "bank/BankTool.h"
#include "import/ImportTool.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "import") {
        args.erase(args.begin());
        return sq::RunImportTool(args, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0);
    }
    return sq::RunBankTool(args, std::cout, std::cerr);
}

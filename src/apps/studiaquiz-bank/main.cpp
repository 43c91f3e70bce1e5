#include "bank/BankTool.h"
#include "platform/SystemLocale.h"

#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    sq::UseEnvironmentLocale();
    return sq::RunBankTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

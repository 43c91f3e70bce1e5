#include "platform/SystemLocale.h"

#include <clocale>
#include <string>

namespace sq {

void UseEnvironmentLocale() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string ctype = current ? current : "C";
    std::setlocale(LC_ALL, "");
    if (ctype != "C" && ctype != "POSIX") {
        std::setlocale(LC_CTYPE, ctype.c_str());
    }
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace sq

#include "platform/ErrorText.h"

#include "platform/Cp1252.h"

#include <cstring>
#include <new>
#include <system_error>

namespace sq {

std::string SystemErrorText(int errnum) {
    return Utf8ToCp1252(std::strerror(errnum));
}

std::string DescribeError(const std::exception& e) {
    if (dynamic_cast<const Error*>(&e)) {
        return e.what();
    }
    if (const auto* system = dynamic_cast<const std::system_error*>(&e)) {
        const std::error_category& category = system->code().category();
        if (category == std::generic_category() || category == std::system_category()) {
            return SystemErrorText(system->code().value());
        }
    }
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        return "memoria insufficiente";
    }
    return "errore imprevisto del programma";
}

} // namespace sq

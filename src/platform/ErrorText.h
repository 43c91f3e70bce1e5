// Descriptions of failures as users read them, in Italian. The project's own errors carry
// Italian words (Windows-1252 text, as every text of the core); the system's descriptions come
// from the C library in the user's language; the C++ library's own texts, which are English,
// never reach a message.
#pragma once

#include "platform/Error.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace sq {

// strerror(errnum) in the user's language, as Windows-1252 text.
std::string SystemErrorText(int errnum);

// What a message shows of `e`: the text of one of our Errors, the system's description of a system
// error, and an Italian phrase for anything else.
std::string DescribeError(const std::exception& e);

} // namespace sq

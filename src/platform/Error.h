// The one family of errors this system raises. Every error derives from Error, a
// std::runtime_error whose what() is the description the user may be told (Windows-1252 or
// plain ASCII); a caller catches the kind it can handle and reports any other by what().
#pragma once

#include <stdexcept>

namespace sq {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace sq

// The error that the question model raises to its caller: a missing item, a slot outside
// 1 to 5, a duplicate code, a text that does not convert, a field that does not decode.
#pragma once

#include <stdexcept>
#include <string>

namespace sq {

class BankError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace sq

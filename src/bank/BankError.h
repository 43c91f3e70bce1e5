// The error that the question model raises to its caller: a missing item, a slot outside
// 1 to 5, a duplicate code, a text that does not convert, a field that does not decode.
#pragma once

#include "platform/Error.h"

namespace sq {

class BankError : public Error {
public:
    using Error::Error;
};

} // namespace sq

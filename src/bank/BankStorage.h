// The questions of a loaded bank side by side, and the file bytes their stored texts point
// into. The bank's collection holds pointers into `questions` that share ownership of the
// whole, so the bytes stay as long as any question of the bank is held anywhere.
#pragma once

#include "bank/cQuesito.h"
#include "platform/FileBytes.h"

#include <vector>

namespace sq {

struct BankStorage {
    FileBytes bytes;
    std::vector<cQuesito> questions;
};

} // namespace sq

// One topic of a bank: its 1-based position and its name as the bank file writes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sq {

struct cArgomento {
    std::int32_t Codice = 0;
    std::string Descrizione;
};

using ArgomentoPtr = std::shared_ptr<cArgomento>;

} // namespace sq

// One row of the exam composition: how many questions of which topic and difficulty.
#pragma once

#include <cstdint>

namespace sq {

struct cSetEsame {
    std::int32_t IDArgomento = 0; // 0 = any topic
    std::int32_t Difficolta = 0;  // 0 = any difficulty
    std::int32_t NumeroDomande = 0;
};

} // namespace sq

// The statistics of one question, as one 20-byte record of the statistics file.
#pragma once

#include <cstdint>

namespace sq {

struct cRecordSpec {
    static constexpr std::int32_t kMarcataErrata = 2; // the wrong-answer mark
    static constexpr std::int32_t kMarcaTolta = 1;    // the mark, removed

    std::int32_t nVisualizzate = 0; // times shown
    std::int32_t nTralasciate = 0;  // never changed by the program: read and written back
    std::int32_t nEsatte = 0;       // right answers
    std::int32_t nSbagliate = 0;    // wrong answers
    std::int32_t bnUltimoEsito = 0; // 0 never marked, 2 marked wrong, 1 mark removed

    bool operator==(const cRecordSpec&) const = default;
};

} // namespace sq

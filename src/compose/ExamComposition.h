// The exam simulation of this edition: fifteen rows, topics 1 to 5 each with 12 easy, 20
// medium and 8 hard questions (200 in all), in 3 hours 30 minutes.
#pragma once

#include <cstdint>

namespace sq {

void ClearExamComposition();
void AddSetEsame(std::int32_t idArgomento, std::int32_t difficolta, std::int32_t numeroDomande);
void SetExamTime(std::int32_t ore, std::int32_t minuti);
void DefineExamComposition();

} // namespace sq

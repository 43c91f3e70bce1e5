// The draw of an exam simulation.
#pragma once

#include "bank/cQuesiti.h"
#include "state/cSetEsame.h"

#include <vector>

namespace sq {

// For every composition row in turn, its number of questions of its topic and difficulty
// drawn at random from `bank` (a question drawn by an earlier row is not taken twice), then
// all of them in random order. It draws exactly as ordering the bank with a cEsaSorter per
// row does, with the questions grouped by topic and difficulty once for all the rows.
QuesitiPtr DrawExam(const cQuesiti& bank, const std::vector<cSetEsame>& composition);

} // namespace sq

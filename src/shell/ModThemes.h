// The three built-in colour themes, built once at program start into g_colTemi.
#pragma once

#include "shell/cTema.h"

#include <memory>
#include <string>

namespace sq {

void CaricaTemi();
std::shared_ptr<cTema> AggiungiTema(const std::string& chiave, const std::string& nome);

// The four colours of an answer box in state 0 (normal), 1 (pointer over it), 2 (highlighted).
struct AnswerColours {
    Colore side, letter, box, text;
};
AnswerColours ColoriRisposta(const cTema& tema, int state);

// Each channel halved, rounded to nearest with ties to even.
Colore Scurisci(Colore colore);
// Each channel times 4/3, rounded to nearest with ties to even, at most 255.
Colore Schiarisci(Colore colore);

} // namespace sq

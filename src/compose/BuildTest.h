// Turns the test settings of the shared state into the current test: loads the bank, opens
// (creating on first use) its statistics file, shuffles the answers, selects the topic,
// orders by the order mode, cuts to length and clears the given answers.
#pragma once

namespace sq {

// Order modes, the index in the setup window's "Sequenza dei quesiti" list.
enum OrderMode {
    kOrdineCasuale = 0,
    kOrdinePrimaErrate = 1,
    kOrdineMenoProposti = 2,
    kOrdineGazzetta = 3,
    kOrdineSoloErrate = 4,
    kOrdineSimulazione = 5,
};

// Errors (such as a topic the bank does not have) reach the caller, with g_oQuesiti as far
// as the build got.
void BuildTest();

// g_oRecordBase on the bank's statistics file in the program folder, created when missing.
void OpenRecordBase();

} // namespace sq

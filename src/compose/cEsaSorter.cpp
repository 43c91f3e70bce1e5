#include "compose/cEsaSorter.h"

#include "bank/BankError.h"
#include "bank/cQuesito.h"
#include "compose/cSQSorter.h"

namespace sq {

std::string cEsaSorter::GetOrder(const cQuesito& oQuesito) const {
    if (!oQuesito.Argomento()) {
        throw BankError("Quesito " + std::to_string(oQuesito.Codice) + " senza argomento");
    }
    if (SetEsame.IDArgomento != 0 && oQuesito.Argomento()->Codice != SetEsame.IDArgomento) {
        return kSkipKey;
    }
    if (SetEsame.Difficolta != 0 && oQuesito.Difficolta != SetEsame.Difficolta) {
        return kSkipKey;
    }
    return SorterKey(1, 1);
}

} // namespace sq

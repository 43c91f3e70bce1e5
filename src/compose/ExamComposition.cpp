#include "compose/ExamComposition.h"

#include "state/ModGlobal.h"

namespace sq {

void ClearExamComposition() {
    g_colSetEsame = std::make_shared<std::vector<cSetEsame>>();
    g_nOreEsame = 0;
    g_nMinutiEsame = 0;
}

void AddSetEsame(std::int32_t idArgomento, std::int32_t difficolta, std::int32_t numeroDomande) {
    if (!g_colSetEsame) {
        g_colSetEsame = std::make_shared<std::vector<cSetEsame>>();
    }
    g_colSetEsame->push_back({idArgomento, difficolta, numeroDomande});
}

void SetExamTime(std::int32_t ore, std::int32_t minuti) {
    g_nOreEsame = ore;
    g_nMinutiEsame = minuti;
}

void DefineExamComposition() {
    SetExamTime(3, 30);
    for (std::int32_t topic = 1; topic <= 5; ++topic) {
        AddSetEsame(topic, 1, 12);
        AddSetEsame(topic, 2, 20);
        AddSetEsame(topic, 3, 8);
    }
}

} // namespace sq

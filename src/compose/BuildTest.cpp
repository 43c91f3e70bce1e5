#include "compose/BuildTest.h"

#include "bank/cDocumento.h"
#include "compose/ExamDraw.h"
#include "compose/cSQSorter.h"
#include "platform/FileSystem.h"
#include "platform/Places.h"
#include "platform/ProgramFolder.h"
#include "state/ModGlobal.h"
#include "stats/StatisticsRemap.h"
#include "stats/cRecordBase.h"

namespace sq {

void OpenRecordBase() {
    g_oRecordBase = std::make_shared<cRecordBase>();
    const auto path = UserFilePath(GetRecordFileName());
    if (!g_oFileSystem->FileExists(path)) {
        // Never "delete, then create": a second trainer building its first test at the same
        // instant would delete the file this one has just made.
        cRecordBase fresh;
        fresh.OpenOrCreate(path, g_oDocumento->Quesiti()->Count());
    }
    KeepStatisticsWithBank(path, *g_oDocumento->Quesiti());
    g_oRecordBase->OpenExisting(path);
}

void BuildTest() {
    g_oDocumento = std::make_shared<cDocumento>();
    // The statistics are checked against the bank next: its fingerprint is taken as it is read.
    g_oDocumento->LoadFromText(BankPath(g_sFileArea), nullptr, TextHashes::Take);
    OpenRecordBase();
    if (!g_bDontMixAnswers) {
        g_oDocumento->Quesiti()->ShuffleAnswers();
    }
    g_oQuesiti = g_oDocumento->Quesiti();
    if (g_nOrdine != kOrdineSimulazione && g_nArgomento > 0) {
        g_oQuesiti = g_oQuesiti->FilterByArgomento(g_oDocumento->Argomenti()->Item(g_nArgomento));
    }
    switch (g_nOrdine) {
    case kOrdineCasuale:
        g_oQuesiti = g_oQuesiti->GetRandomized(nullptr);
        break;
    case kOrdinePrimaErrate:
    case kOrdineMenoProposti:
    case kOrdineSoloErrate: {
        cSQSorter sorter;
        sorter.RecordBase = g_oRecordBase;
        sorter.PrimaErrate = g_nOrdine != kOrdineMenoProposti;
        sorter.SoloErrate = g_nOrdine == kOrdineSoloErrate;
        g_oQuesiti = g_oQuesiti->GetRandomized(&sorter);
        break;
    }
    case kOrdineGazzetta:
        if (g_nIDIniziale < 2) {
            g_oQuesiti = g_oQuesiti->EliminaQuesitiAnnullati();
        } else {
            if (g_nArgomento > 0) {
                std::int32_t first = 0;
                std::int32_t last = 0;
                g_oDocumento->GetRangePerArgomento(*g_oDocumento->Argomenti()->Item(g_nArgomento),
                                                   first, last);
                // A number below the topic's first counts from the topic's start.
                if (g_nIDIniziale < first) {
                    g_nIDIniziale = std::max(g_nIDIniziale + first - 1, first);
                }
            }
            g_oQuesiti = g_oQuesiti->GetRangeGazzetta(g_nIDIniziale, 0);
        }
        break;
    case kOrdineSimulazione:
        g_oQuesiti =
            DrawExam(*g_oQuesiti, g_colSetEsame ? *g_colSetEsame : std::vector<cSetEsame>{});
        break;
    default:
        break;
    }
    if (g_nNumero > 0) {
        g_oQuesiti = g_oQuesiti->GetFirstN(g_nNumero);
    }
    for (const auto& q : *g_oQuesiti) {
        q->RispostaData = 0;
    }
}

} // namespace sq

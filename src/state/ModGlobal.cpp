/*
 * Defines the shared globals declared in the header with empty or zero start values, a reset that
 * puts each of them back to those values, and the statistics file name derived from the current
 * bank's file.
 */
#include "state/ModGlobal.h"

#include "netutil/NTGlobal.h"
#include "platform/FileSystem.h"

namespace sq {

std::string g_sTitoloEdizione;
std::string g_sFileDati;
std::shared_ptr<cFileSystem> g_oFileSystem;
std::shared_ptr<NTGlobal> g_oNTGlobal;
std::vector<std::shared_ptr<cTema>> g_colTemi;

std::string g_sFileArea;
std::int32_t g_nArgomento = 0;
std::string g_sArgomento;
std::int32_t g_nOrdine = 0;
std::int32_t g_nNumero = 0;
std::int32_t g_nIDIniziale = 0;
bool g_bDontMixAnswers = false;
bool g_bRecordErrors = false;
std::int32_t g_nOre = 0;
std::int32_t g_nMinuti = 0;

std::shared_ptr<cDocumento> g_oDocumento;
std::shared_ptr<cQuesiti> g_oQuesiti;
std::shared_ptr<cRecordBase> g_oRecordBase;
std::int32_t g_nPosizioneRipresa = 0;
std::int32_t g_nEsatteRipresa = 0;
std::shared_ptr<cTema> g_oTema;
bool g_bStampaInAttesa = false;

std::shared_ptr<std::vector<cSetEsame>> g_colSetEsame;
std::int32_t g_nOreEsame = 0;
std::int32_t g_nMinutiEsame = 0;

// Each global goes back to its initializer above. The shared pointers only drop this module's
// reference, so objects still held elsewhere stay alive.
void ResetSharedState() {
    g_sTitoloEdizione.clear();
    g_sFileDati.clear();
    g_oFileSystem.reset();
    g_oNTGlobal.reset();
    g_colTemi.clear();
    g_sFileArea.clear();
    g_nArgomento = 0;
    g_sArgomento.clear();
    g_nOrdine = 0;
    g_nNumero = 0;
    g_nIDIniziale = 0;
    g_bDontMixAnswers = false;
    g_bRecordErrors = false;
    g_nOre = 0;
    g_nMinuti = 0;
    g_oDocumento.reset();
    g_oQuesiti.reset();
    g_oRecordBase.reset();
    g_nPosizioneRipresa = 0;
    g_nEsatteRipresa = 0;
    g_oTema.reset();
    g_bStampaInAttesa = false;
    g_colSetEsame.reset();
    g_nOreEsame = 0;
    g_nMinutiEsame = 0;
}

// Appends to the whole g_sFileArea, path and extension included, so "data/bank.dat" gives
// "data/bank.dat.rec".
std::string GetRecordFileName() {
    return g_sFileArea + ".rec";
}

} // namespace sq

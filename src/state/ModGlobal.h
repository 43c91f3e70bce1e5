// The shared state of the trainer: the edition constants, the test settings chosen in the
// setup window, the objects of the test in progress and the exam composition. Every window and
// the test builder read and write these; they live as long as the program.
#pragma once

#include "state/cSetEsame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sq {

class cDocumento;
class cQuesiti;
class cRecordBase;
class cFileSystem;
class NTGlobal;
class cTema;

// Edition constants.
inline constexpr const char* kTitoloEdizione = "Polizia di Stato - 80 commissari";
inline constexpr const char* kFileDati = "vrx2010.dat";
extern std::string g_sTitoloEdizione;
extern std::string g_sFileDati;

// Shared services.
extern std::shared_ptr<cFileSystem> g_oFileSystem;
extern std::shared_ptr<NTGlobal> g_oNTGlobal; // the utility library's shared instance
extern std::vector<std::shared_ptr<cTema>> g_colTemi;

// Test settings.
extern std::string g_sFileArea;
extern std::int32_t g_nArgomento;  // 0 = all topics, n = topic code n
extern std::string g_sArgomento;   // the topic list entry shown for it
extern std::int32_t g_nOrdine;     // order mode 0..5
extern std::int32_t g_nNumero;     // questions wanted, 0 = all
extern std::int32_t g_nIDIniziale; // first official number of order mode 3
extern bool g_bDontMixAnswers;
extern bool g_bRecordErrors;
extern std::int32_t g_nOre;
extern std::int32_t g_nMinuti;

// The test in progress.
extern std::shared_ptr<cDocumento> g_oDocumento;
extern std::shared_ptr<cQuesiti> g_oQuesiti;
extern std::shared_ptr<cRecordBase> g_oRecordBase;
extern std::int32_t g_nPosizioneRipresa; // -1 new test, else 0-based index to resume at
extern std::int32_t g_nEsatteRipresa;
extern std::shared_ptr<cTema> g_oTema;
extern bool g_bStampaInAttesa;

// The exam simulation.
extern std::shared_ptr<std::vector<cSetEsame>> g_colSetEsame;
extern std::int32_t g_nOreEsame;
extern std::int32_t g_nMinutiEsame;

// Every global back to its value at program start (tests).
void ResetSharedState();

// The statistics file name of the current bank: its file name with ".rec" appended.
std::string GetRecordFileName();

} // namespace sq

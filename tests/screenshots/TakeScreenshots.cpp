// Drives the real trainer windows and saves what they show as PNG files, for looking at them
// as a user would and for the README. Run it under a display of the wanted size:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/take_screenshots docs/
#include "bank/cQuesiti.h"
#include "compose/BuildTest.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/Italian.h"
#include "progress/frmAndamento.h"
#include "shell/SessionFile.h"
#include "state/ModGlobal.h"
#include "stats/AnswerLog.h"
#include "stats/cRecordBase.h"
#include "stats/frmStatistiche.h"
#include "trainer/Main.h"
#include "trainer/Navigation.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <iostream>
#include <random>

namespace {

QWidget* TopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

void Settle(int ms = 300) {
    for (int i = 0; i < ms / 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

void Save(QWidget* w, const QString& file) {
    if (!w) {
        std::cerr << "no window for " << file.toStdString() << "\n";
        return;
    }
    w->grab().save(file);
    std::cout << file.toStdString() << "\n";
}

// Three weeks of practice on the demo bank, as the test window would log and record it: tests
// of 30 questions on each topic in turn and two exam simulations, the candidate improving
// from day to day and finding hard questions and logic harder.
void PractiseOnTheDemoBank() {
    using namespace std::chrono;
    const auto now = sq::Clock::Now();
    std::mt19937 random(15);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int daysAgo[] = {23, 21, 20, 17, 15, 14, 12, 9, 8, 6, 5, 3, 2, 1};
    for (std::size_t i = 0; i < std::size(daysAgo); ++i) {
        const double progress = static_cast<double>(i) / std::size(daysAgo);
        auto clock = now - days(daysAgo[i]) - hours(5);
        sq::Clock::Fix(clock);
        const bool exam = i == 6 || i == 12;
        sq::g_nOrdine = exam ? sq::kOrdineSimulazione : sq::kOrdineCasuale;
        sq::g_nArgomento = exam ? 0 : static_cast<int>(i % 5) + 1;
        sq::g_nNumero = exam ? 200 : 30;
        sq::AppendLogLine("DOM:" + sq::GetSettingsLine());
        sq::BuildTest();
        for (const auto& q : *sq::g_oQuesiti) {
            clock += seconds(35);
            sq::Clock::Fix(clock);
            const int topic = q->Argomento() ? q->Argomento()->Codice : 1;
            const double skill = 0.6 + 0.3 * progress - 0.12 * (q->Difficolta - 1) -
                                 (topic == 5 ? 0.15 : 0.0) + (topic == 1 ? 0.1 : 0.0);
            const bool right = unit(random) < skill;
            sq::AppendLogLine("DOM:" + sq::Clock::RegionalDateTime(clock) + "|" +
                              std::to_string(q->Codice) + "|" + (right ? "1" : "0"));
            sq::cRecordSpec record = sq::g_oRecordBase->ReadRecord(q->Codice);
            ++record.nVisualizzate;
            ++(right ? record.nEsatte : record.nSbagliate);
            if (!right) {
                record.bnUltimoEsito = sq::cRecordSpec::kMarcataErrata;
            }
            sq::g_oRecordBase->WriteRecord(q->Codice, record);
        }
    }
    sq::g_oQuesiti.reset();
    sq::g_oRecordBase.reset();
    sq::g_oDocumento.reset();
    sq::Clock::Fix(now);
}

// The progress window, first with an empty log, then after the practice above; run in a
// scratch copy of the program folder so that the real log and statistics stay as they were.
void ShootProgress(const QString& out, const QString& suffix) {
    QTemporaryDir scratch;
    const std::filesystem::path folder = scratch.path().toStdString();
    std::filesystem::copy_file(sq::ProgramFolder() / sq::g_sFileArea, folder / sq::g_sFileArea);
    sq::SetProgramFolder(folder);
    sq::Clock::Fix(sq::Clock::Now());
    {
        sq::frmAndamento empty;
        empty.show();
        Settle();
        Save(&empty, out + "/progress-empty" + suffix + ".png");
    }
    PractiseOnTheDemoBank();
    const char* names[] = {"tests", "trend", "topics", "exam"};
    sq::frmAndamento progress;
    progress.show();
    Settle();
    for (int tab = 0; tab < 4; ++tab) {
        progress.findChild<QTabWidget*>("tabAndamento")->setCurrentIndex(tab);
        Settle();
        Save(&progress, out + "/progress-" + names[tab] + suffix + ".png");
    }
    progress.close();
    sq::Clock::Release();
    sq::SetProgramFolder({});
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    sq::LoadItalianTranslation(app);
    const QString out = argc > 1 ? argv[1] : ".";
    const QString suffix = argc > 2 ? argv[2] : "";
    QDir().mkpath(out);
    sq::SetMessageHandler([](const sq::MessageRequest& r) {
        std::cerr << "message: " << r.title << ": " << r.text << "\n";
        return r.defaultAnswer;
    });
    sq::SetProgramEndHandler([] {});
    if (!sq::Main()) {
        return 1;
    }
    Settle();
    Save(TopLevel("frmStart"), out + "/setup" + suffix + ".png");
    {
        sq::frmStatistiche statistics;
        statistics.show();
        Settle();
        Save(&statistics, out + "/statistics" + suffix + ".png");
    }
    const char* themes[] = {"default", "bright", "dark"};
    for (int t = 0; t < 3; ++t) {
        QWidget* setup = TopLevel("frmStart");
        setup->findChild<QComboBox*>("cbTema")->setCurrentIndex(t);
        setup->findChild<QComboBox*>("cbOrdine")->setCurrentIndex(0);
        setup->findChild<QPushButton*>("cmdInizia")->click();
        Settle(600);
        QWidget* test = TopLevel("frmMain");
        Save(test, out + "/test-" + themes[t] + suffix + ".png");
        if (test) {
            test->close();
        }
        Settle();
    }
    ShootProgress(out, suffix);
    return 0;
}

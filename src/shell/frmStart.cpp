#include "shell/frmStart.h"

#include "bank/ParseNumber.h"
#include "bank/cDocumento.h"
#include "bank/cQuesiti.h"
#include "compose/BuildTest.h"
#include "compose/ExamComposition.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/qt/DesignLabel.h"
#include "platform/qt/FileDialog.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Preferences.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Screen.h"
#include "platform/qt/frmModal.h"
#include "shell/PrintHandOff.h"
#include "shell/SessionFile.h"
#include "shell/cTema.h"
#include "state/ModGlobal.h"
#include "stats/AnswerLog.h"
#include "stats/frmStatistiche.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>
#include <utility>

namespace sq {

namespace {

constexpr const char* kAllTopics = "TUTTI GLI ARGOMENTI";
const QStringList kOrders = {"Casuale",
                             "Prima le risposte errate",
                             "Prima i quesiti meno proposti",
                             "Originale come da gazzetta",
                             "Solo le risposte errate",
                             "SIMULAZIONE ESAME"};
const QStringList kNumbers = {"Tutti", "30", "60", "90", "150", "200", "500"};
const QColor kBackground(64, 64, 64);

// A Yes/No question defaults to No; so does any answer that is not Yes.
bool AskYesNo(const std::string& text) {
    return ShowMessage({text, "Attenzione!", MessageIcon::Warning, MessageButtons::YesNo,
                        MessageAnswer::No}) == MessageAnswer::Yes;
}

void Warn(const std::string& text, MessageIcon icon = MessageIcon::Warning) {
    ShowMessage({text, "Attenzione!", icon, MessageButtons::Ok, MessageAnswer::Ok});
}

// A number in the user's regional form (or the plain form); empty counts as 0.
std::optional<double> RegionalNumber(const QString& text) {
    if (text.isEmpty()) {
        return 0.0;
    }
    bool ok = false;
    double value = QLocale::system().toDouble(text, &ok);
    if (!ok) {
        value = QLocale::c().toDouble(text, &ok);
    }
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

frmStart::frmStart(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmStart");
    setAttribute(Qt::WA_DeleteOnClose);
    // Loading. No step here throws: a bank that cannot be read leaves the topic list with
    // its "all topics" entry only.
    g_oFileSystem = std::make_shared<cFileSystem>();
    setWindowTitle(ToQString("Studiaquiz - " + g_sTitoloEdizione));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(TwipsToPixelsX(10890), TwipsToPixelsY(6825));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kBackground);
    setPalette(p);
    BuildControls();
    ClearExamComposition();
    DefineExamComposition();
    FillTopicList(g_sFileArea);
    CentreOnScreen(this);
}

void frmStart::BuildControls() {
    // The title block on the left.
    DesignLabel(this, "studiaquiz", 300, 150, DesignFont("Arial", 33, true), QColor(255, 200, 96));
    DesignLabel(this, "il software per la preparazione", 360, 1080, DesignFont("Arial", 11),
                QColor(224, 224, 224));
    DesignLabel(this, "ai concorsi pubblici", 360, 1350, DesignFont("Arial", 11),
                QColor(224, 224, 224));
    DesignLabel(this, "Polizia di Stato", 360, 1950, DesignFont("Arial", 18, true),
                QColor(160, 200, 255));
    DesignLabel(this, "80 Commissari - 2010", 360, 2400, DesignFont("Arial", 12, true), Qt::white);
    auto* version = DesignLabel(this, " v3.48 ", 360, 2820, DesignFont("Arial", 8.25, true),
                                QColor(64, 64, 64));
    version->setAutoFillBackground(true);
    QPalette vp = version->palette();
    vp.setColor(QPalette::Window, QColor(192, 192, 192));
    version->setPalette(vp);

    auto button = [this](const char* name, const QString& text, int left, int top, int width,
                         int height) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFont(DesignFont("Arial", 9, true));
        PlaceTwips(b, left, top, width, height);
        return b;
    };
    cmdCarica_ = button("cmdCarica", "Carica un test in sospeso", 360, 3660, 3600, 450);
    cmdStatistiche_ = button("cmdStatistiche", "Visualizza statistiche", 360, 4200, 3600, 450);
    cmdStampa_ = button("cmdStampa", "Stampa nuovo test", 360, 4740, 3600, 450);
    cmdStampa_->setVisible(false);
    cmdEsci_ = button("cmdEsci", "Esci", 360, 5940, 3600, 450);

    // The choices on the right.
    const QFont labelFont = DesignFont("Arial", 9, true);
    lbArgomenti_ = DesignLabel(this, "Selezionare l'argomento:", 4440, 150, labelFont, Qt::white,
                               "lbArgomenti");
    lstArgomenti_ = new QListWidget(this);
    lstArgomenti_->setObjectName("lstArgomenti");
    lstArgomenti_->setFont(DesignFont("Arial", 9));
    PlaceTwips(lstArgomenti_, 4440, 420, 6150, 1620);

    DesignLabel(this, "Sequenza dei quesiti: ", 4440, 2190, labelFont, Qt::white);
    cbOrdine_ = new QComboBox(this);
    cbOrdine_->setObjectName("cbOrdine");
    cbOrdine_->setFont(DesignFont("Arial", 9));
    PlaceTwips(cbOrdine_, 6840, 2130, 3750, 360);

    lbHdrNumeroIniziale_ = DesignLabel(this, "A partire dal quesito N.:", 4440, 2640, labelFont,
                                       Qt::white, "lbHdrNumeroIniziale");
    txtNumeroIniziale_ = new QLineEdit(this);
    txtNumeroIniziale_->setObjectName("txtNumeroIniziale");
    txtNumeroIniziale_->setMaxLength(5);
    txtNumeroIniziale_->setAlignment(Qt::AlignRight);
    PlaceTwips(txtNumeroIniziale_, 6840, 2580, 900, 330);

    DesignLabel(this, "Numero di quesiti: ", 4440, 3090, labelFont, Qt::white);
    cbNumero_ = new QComboBox(this);
    cbNumero_->setObjectName("cbNumero");
    cbNumero_->setFont(DesignFont("Arial", 9));
    PlaceTwips(cbNumero_, 6840, 3030, 1500, 360);

    DesignLabel(this, "Tempo massimo:", 4440, 3540, labelFont, Qt::white);
    ckAbilitaTempo_ = new QPushButton("Attiva", this);
    ckAbilitaTempo_->setObjectName("ckAbilitaTempo");
    ckAbilitaTempo_->setCheckable(true);
    PlaceTwips(ckAbilitaTempo_, 6840, 3480, 900, 360);
    picBack_ = new QWidget(this);
    picBack_->setObjectName("picBack");
    picBack_->setAutoFillBackground(true);
    PlaceTwips(picBack_, 7860, 3450, 2730, 420);
    txtOre_ = new QLineEdit(picBack_);
    txtOre_->setObjectName("txtOre");
    txtOre_->setAlignment(Qt::AlignRight);
    PlaceTwips(txtOre_, 0, 45, 540, 330);
    DesignLabel(picBack_, "Ore", 600, 90, labelFont, Qt::white);
    DesignLabel(picBack_, ":", 1080, 60, labelFont, Qt::white);
    txtMin_ = new QLineEdit("50", picBack_);
    txtMin_->setObjectName("txtMin");
    txtMin_->setAlignment(Qt::AlignRight);
    PlaceTwips(txtMin_, 1230, 45, 540, 330);
    DesignLabel(picBack_, "Minuti", 1830, 90, labelFont, Qt::white);

    auto check = [this](const char* name, const QString& text, int top) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(name);
        c->setFont(DesignFont("Arial", 9, true));
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        c->setPalette(p);
        PlaceTwips(c, 4440, top, 6150, 300);
        return c;
    };
    ckDontMixAnswers_ =
        check("ckDontMixAnswers", "Lascia le risposte nell'ordine originale (NON casuale)", 4020);
    ckRecordBad_ = check("ckRecordBad", "Registra le risposte errate", 4350);
    ckLowerCase_ = check("ckLowerCase", "Visualizza domande in lettere tutte minuscole", 4680);

    DesignLabel(this, "Combinazione colori: ", 4440, 5070, labelFont, Qt::white);
    cbTema_ = new QComboBox(this);
    cbTema_->setObjectName("cbTema");
    cbTema_->setFont(DesignFont("Arial", 9));
    PlaceTwips(cbTema_, 6840, 5010, 2700, 360);

    lbSelezioneArea_ = DesignLabel(this, "Selezionare la lingua:", 4440, 5490, labelFont, Qt::white,
                                   "lbSelezioneArea");
    optArea0_ = new QRadioButton("Inglese", this);
    optArea0_->setObjectName("optArea(0)");
    PlaceTwips(optArea0_, 6840, 5430, 1200, 360);
    optArea1_ = new QRadioButton("Francese", this);
    optArea1_->setObjectName("optArea(1)");
    PlaceTwips(optArea1_, 8160, 5430, 1200, 360);

    cmdInizia_ = new QPushButton("> INIZIA NUOVO TEST <", this);
    cmdInizia_->setObjectName("cmdInizia");
    cmdInizia_->setFont(DesignFont("Arial", 12, true));
    cmdInizia_->setDefault(true);
    PlaceTwips(cmdInizia_, 4440, 5880, 6150, 660);

    cbOrdine_->addItems(kOrders);
    cbNumero_->addItems(kNumbers);
    for (const auto& tema : g_colTemi) {
        cbTema_->addItem(ToQString(tema->Nome));
    }
    picBack_->setVisible(ckAbilitaTempo_->isChecked());
    QPalette bp = picBack_->palette();
    bp.setColor(QPalette::Window, kBackground);
    picBack_->setPalette(bp);

    timRestarter_ = new QTimer(this);
    timRestarter_->setObjectName("timRestarter");
    timRestarter_->setInterval(10);
    timRestarter_->setSingleShot(true);
    timLanciaStampa_ = new QTimer(this);
    timLanciaStampa_->setObjectName("timLanciaStampa");
    timLanciaStampa_->setInterval(100);
    timLanciaStampa_->setSingleShot(true);
    timLanciaStampa_->start();

    connect(cmdInizia_, &QPushButton::clicked, this, [this] { StartTest(false); });
    connect(cmdStampa_, &QPushButton::clicked, this, [this] { StartTest(true); });
    connect(cmdCarica_, &QPushButton::clicked, this, &frmStart::ResumeSavedTest);
    connect(cmdStatistiche_, &QPushButton::clicked, this, &frmStart::ShowStatistics);
    connect(cmdEsci_, &QPushButton::clicked, this, &QWidget::close);
    connect(ckAbilitaTempo_, &QPushButton::toggled, picBack_, &QWidget::setVisible);
    connect(cbOrdine_, &QComboBox::currentIndexChanged, this, &frmStart::UpdateOrderControls);
    connect(lstArgomenti_, &QListWidget::currentRowChanged, this, &frmStart::UpdateOrderControls);
    connect(timRestarter_, &QTimer::timeout, this, [this] {
        handingOver_ = true;
        close(); // saves the preferences, which the fresh window then restores
        emit RestartWanted();
    });
    connect(timLanciaStampa_, &QTimer::timeout, this, [] {
        if (g_bStampaInAttesa) {
            QCoreApplication::processEvents();
        }
        LaunchPendingPrint();
    });
}

void frmStart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (std::exchange(firstActivation_, false)) {
        FirstActivation();
    }
}

// A default button works by itself only in a dialog; this window does the same: Enter that no
// control takes presses the focused button, or the start button when no button has the focus.
void frmStart::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused && !focused->isCheckable() ? focused : cmdInizia_)->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmStart::FirstActivation() {
    lbSelezioneArea_->setVisible(false);
    optArea0_->setVisible(false);
    optArea1_->setVisible(false);
    ckLowerCase_->setVisible(false);
    LoadPreferences();
    cmdStampa_->setVisible(true);
}

void frmStart::SelectArea() {
    // This edition has one bank: the first language area is always used.
    g_sFileArea = g_sFileDati;
    FillTopicList(g_sFileArea);
    lstArgomenti_->setCurrentRow(0);
    lstArgomenti_->setFocus();
}

void frmStart::FillTopicList(const std::string& bankFile) {
    lstArgomenti_->clear();
    cDocumento doc;
    if (!bankFile.empty()) {
        doc.LoadArgomentiFromText(bankFile);
    }
    lstArgomenti_->addItem(kAllTopics);
    for (const auto& topic : *doc.Argomenti()) {
        // A name far beyond any real topic is cut for the list: laying out a line of a
        // megabyte takes the window seconds.
        constexpr std::size_t kShown = 300;
        const std::string& name = topic->Descrizione;
        lstArgomenti_->addItem(name.size() <= kShown
                                   ? ToQString(name)
                                   : ToQString(name.substr(0, kShown)) + QChar(0x2026));
    }
    // With a single topic the test always covers the whole bank.
    const bool single = doc.Argomenti()->Count() == 1;
    lstArgomenti_->setVisible(!single);
    lbArgomenti_->setVisible(!single);
    lstArgomenti_->setFocusPolicy(single ? Qt::NoFocus : Qt::StrongFocus);
}

void frmStart::LoadPreferences() {
    const Preferences prefs;
    optArea0_->setChecked(true);
    SelectArea();
    if (lstArgomenti_->count() >= 3) {
        bool ok = false;
        const int index = prefs.Get("Argomento", "0").trimmed().toInt(&ok);
        if (ok && index >= 0 && index < lstArgomenti_->count()) {
            lstArgomenti_->setCurrentRow(index);
        }
    } else {
        lstArgomenti_->setCurrentRow(0);
    }
    cbNumero_->setCurrentIndex(0);
    const int numero = cbNumero_->findText(prefs.Get("Numero", "Tutti").trimmed(),
                                           Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (numero >= 0) {
        cbNumero_->setCurrentIndex(numero);
    }
    cbTema_->setCurrentIndex(0);
    const std::string tema = FromQString(prefs.Get("Tema", "default").trimmed());
    for (std::size_t i = 0; i < g_colTemi.size(); ++i) {
        if (g_colTemi[i]->Chiave == tema) {
            cbTema_->setCurrentIndex(static_cast<int>(i));
            break;
        }
    }
    bool ok = false;
    const int ordine = prefs.Get("Ordine", "0").trimmed().toInt(&ok);
    if (ok && ordine >= 0 && ordine < cbOrdine_->count()) {
        cbOrdine_->setCurrentIndex(ordine);
    }
    txtNumeroIniziale_->setText(prefs.Get("IDIniziale", "1"));
    const std::pair<QCheckBox*, std::pair<const char*, const char*>> flags[] = {
        {ckDontMixAnswers_, {"DontMixAnswers", "False"}},
        {ckRecordBad_, {"RecordErrors", "True"}},
        {ckLowerCase_, {"LowerCase", "False"}},
    };
    for (const auto& [box, pref] : flags) {
        box->setChecked(true);
        if (auto value = ParseFlag(FromQString(prefs.Get(pref.first, pref.second)))) {
            box->setChecked(*value);
        }
    }
    UpdateOrderControls();
}

void frmStart::SavePreferences() {
    Preferences prefs;
    prefs.Set("Area", optArea0_->isChecked() ? "0" : "1");
    prefs.Set("Argomento", QString::number(lstArgomenti_->currentRow()));
    prefs.Set("Numero", cbNumero_->currentText());
    const int tema = cbTema_->currentIndex();
    if (tema >= 0 && static_cast<std::size_t>(tema) < g_colTemi.size()) {
        prefs.Set("Tema", ToQString(g_colTemi[static_cast<std::size_t>(tema)]->Chiave));
    }
    prefs.Set("Ordine", QString::number(cbOrdine_->currentIndex()));
    prefs.Set("IDIniziale", txtNumeroIniziale_->text().trimmed());
    prefs.Set("DontMixAnswers", FlagText(ckDontMixAnswers_->isChecked()));
    prefs.Set("RecordErrors", FlagText(ckRecordBad_->isChecked()));
    prefs.Set("LowerCase", FlagText(ckLowerCase_->isChecked()));
}

void frmStart::UpdateOrderControls() {
    const int ordine = cbOrdine_->currentIndex();
    if (ordine == kOrdineSimulazione) {
        cbNumero_->setEnabled(false);
        cbNumero_->setCurrentIndex(cbNumero_->findText("200"));
        lstArgomenti_->setEnabled(false);
        lstArgomenti_->blockSignals(true);
        lstArgomenti_->setCurrentRow(0);
        lstArgomenti_->blockSignals(false);
        if (g_nOreEsame + g_nMinutiEsame > 0) {
            ckAbilitaTempo_->setChecked(true);
            ckAbilitaTempo_->setEnabled(false);
            picBack_->setVisible(true);
            txtOre_->setText(QString::number(g_nOreEsame));
            txtMin_->setText(QString::number(g_nMinutiEsame));
        }
    } else {
        cbNumero_->setEnabled(true);
        lstArgomenti_->setEnabled(true);
        ckAbilitaTempo_->setEnabled(true);
    }
    const bool fromNumber = ordine == kOrdineGazzetta;
    txtNumeroIniziale_->setVisible(fromNumber);
    lbHdrNumeroIniziale_->setVisible(fromNumber);
}

std::vector<std::string> frmStart::TopicEntries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < lstArgomenti_->count(); ++i) {
        entries.push_back(FromQString(lstArgomenti_->item(i)->text()));
    }
    return entries;
}

void frmStart::Execute() {
    AppendLogLine("DOM:" + GetSettingsLine());
    BuildTest();
}

void frmStart::StartTest(bool printMode) {
    if (lstArgomenti_->count() == 0) {
        Warn("Selezionare l'argomento.");
        return;
    }
    if (ckDontMixAnswers_->isChecked() || cbOrdine_->currentIndex() == kOrdineGazzetta) {
        if (!AskYesNo("Per via delle impostazioni selezionate, il livello di casualit\xE0 del test "
                      "sar\xE0 ridotto.\r\n\r\n"
                      "Si vuole iniziare il test con queste impostazioni?")) {
            return;
        }
    }
    if (!printMode) {
        const bool limited = ckAbilitaTempo_->isChecked();
        const auto hours = RegionalNumber(limited ? txtOre_->text().trimmed() : QString());
        if (!hours) {
            Warn("Ore non indicate correttamente!", MessageIcon::Error);
            return;
        }
        const auto minutesRead = RegionalNumber(limited ? txtMin_->text().trimmed() : QString());
        if (!minutesRead) {
            Warn("Minuti non indicati correttamente!", MessageIcon::Error);
            return;
        }
        double ore = *hours;
        double minuti = *minutesRead;
        while (minuti > 59) {
            minuti -= 60;
            ore += 1;
        }
        g_nMinuti = static_cast<std::int32_t>(std::nearbyint(minuti));
        g_nOre = static_cast<std::int32_t>(std::nearbyint(ore));
    }
    g_bDontMixAnswers = ckDontMixAnswers_->isChecked();
    g_bRecordErrors = ckRecordBad_->isChecked();
    g_nOrdine = cbOrdine_->currentIndex();
    g_nArgomento = std::max(lstArgomenti_->currentRow(), 0);
    g_sArgomento = lstArgomenti_->currentItem() ? FromQString(lstArgomenti_->currentItem()->text())
                                                : std::string();
    const auto numero = ParseNumber(FromQString(cbNumero_->currentText()));
    g_nNumero = numero ? *numero : 0;
    const auto iniziale = ParseNumber(FromQString(txtNumeroIniziale_->text().trimmed()));
    g_nIDIniziale = iniziale ? *iniziale : 1;
    const int tema = cbTema_->currentIndex();
    if (tema >= 0 && static_cast<std::size_t>(tema) < g_colTemi.size()) {
        g_oTema = g_colTemi[static_cast<std::size_t>(tema)];
    }
    RunModalProcess(*this, this);
    g_nPosizioneRipresa = -1;
    g_nEsatteRipresa = 0;
    skipSaving_ = false;
    if (!g_oQuesiti || g_oQuesiti->Count() == 0) {
        Warn("Nessun quesito trovato per i filtri impostati!");
        RestartSetupWindow();
        return;
    }
    if (printMode) {
        // The wizard starts from the reloaded window, never from this one, even when this
        // window's own launch timer has not fired yet (a print within 100 ms of its load).
        timLanciaStampa_->stop();
        HandOffTest();
        RestartSetupWindow();
        return;
    }
    emit TestReady();
    CloseForNextWindow();
}

void frmStart::ResumeSavedTest() {
    const auto path = AskFileName(
        this, {false, "Selezionare la sessione da caricare", "Test in sospeso (*.test)|*.test|"});
    if (path.empty()) {
        return;
    }
    const ResumeResult result = ResumeSession(path, TopicEntries());
    if (result.outcome != ResumeOutcome::Resumed) {
        ShowMessage(ResumeMessage(result));
        return;
    }
    const int tema = cbTema_->currentIndex();
    if (tema >= 0 && static_cast<std::size_t>(tema) < g_colTemi.size()) {
        g_oTema = g_colTemi[static_cast<std::size_t>(tema)];
    }
    skipSaving_ = true;
    emit TestReady();
    CloseForNextWindow();
}

void frmStart::ShowStatistics() {
    g_nArgomento = std::max(lstArgomenti_->currentRow(), 0);
    g_sArgomento = lstArgomenti_->currentItem() ? FromQString(lstArgomenti_->currentItem()->text())
                                                : std::string();
    frmStatistiche window(this);
    connect(&window, &frmStatistiche::ProgressWanted, this, &frmStart::ProgressWanted);
    window.exec();
}

void frmStart::RestartSetupWindow() {
    timRestarter_->start();
}

void frmStart::CloseForNextWindow() {
    handingOver_ = true;
    close();
}

void frmStart::closeEvent(QCloseEvent* event) {
    if (!skipSaving_) {
        SavePreferences();
    }
    QWidget::closeEvent(event);
    if (!handingOver_) {
        emit ProgramEnds();
    }
}

} // namespace sq

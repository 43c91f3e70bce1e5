#include "stats/frmStatistiche.h"

#include "bank/cDocumento.h"
#include "platform/MessageBox.h"
#include "platform/Places.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/DesignLabel.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Screen.h"
#include "platform/qt/frmModal.h"
#include "state/ModGlobal.h"
#include "stats/StatisticsModel.h"
#include "stats/StatisticsRemap.h"
#include "stats/cRecordBase.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <utility>

namespace sq {

namespace {

constexpr const char* kAllTopics = "TUTTI GLI ARGOMENTI";

} // namespace

frmStatistiche::frmStatistiche(QWidget* parent) : QDialog(parent) {
    setObjectName("frmStatistiche");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setFixedSize(TwipsToPixelsX(10020), TwipsToPixelsY(6990));

    DesignLabel(this, "Statistiche dell'argomento:", 120, 150, DesignFont("Arial", 8.25, true),
                Qt::black);
    cbArgomenti_ = new QComboBox(this);
    cbArgomenti_->setObjectName("cbArgomenti");
    PlaceTwips(cbArgomenti_, 2400, 90, 3900, 345);
    auto* hint = DesignLabel(
        this, "Cliccare sulle intestazioni delle colonne per cambiare l'ordinamento delle righe. ",
        6450, 60, DesignFont("Arial", 8.25, false), QColor(128, 0, 128));
    hint->setWordWrap(true);
    PlaceTwips(hint, 6450, 60, 3450, 420);

    model_ = new StatisticsModel(this);
    lvDomande_ = new QTableView(this);
    lvDomande_->setObjectName("lvDomande");
    lvDomande_->setModel(model_);
    lvDomande_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDomande_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDomande_->setSortingEnabled(false);
    lvDomande_->setWordWrap(false);
    lvDomande_->verticalHeader()->setVisible(false);
    lvDomande_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lvDomande_->verticalHeader()->setDefaultSectionSize(lvDomande_->fontMetrics().height() + 4);
    lvDomande_->horizontalHeader()->setSectionsClickable(true);
    lvDomande_->horizontalHeader()->setSortIndicatorShown(true);
    lvDomande_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    const int widths[kColumnCount] = {900, 1700, 3800, 780, 780, 780, 360};
    for (int c = 0; c < kColumnCount; ++c) {
        lvDomande_->setColumnWidth(c, TwipsToPixelsX(widths[c]));
    }
    lvDomande_->horizontalHeader()->setStretchLastSection(true);
    PlaceTwips(lvDomande_, 120, 540, 9780, 5490);

    DesignLabel(this, "NB:", 120, 6120, DesignFont("Arial", 8.25, true), Qt::black);
    auto* nb = DesignLabel(
        this,
        "La colonna \"E\" indica le domande a cui hai risposto almeno una volta in maniera ERRATA.",
        480, 6120, DesignFont("Arial", 8.25, false), Qt::black);
    nb->setWordWrap(true);
    // Narrowed to leave room for "Andamento..." beside the reset buttons.
    PlaceTwips(nb, 480, 6120, 2760, 660);

    auto button = [this](const char* name, const QString& text, int left) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        PlaceTwips(b, left, 6180, 1740, 450);
        return b;
    };
    cmdAzzeraRispErrate_ = button("cmdAzzeraRispErrate", "Azzera risp. errate", 4620);
    cmdAzzera_ = button("cmdAzzera", "Azzera statistiche", 6420);
    cmdChiudi_ = button("cmdChiudi", "Chiudi", 8160);
    cmdAndamento_ = button("cmdAndamento", "Andamento...", 3300);
    PlaceTwips(cmdAndamento_, 3300, 6180, 1260, 450);

    connect(lvDomande_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &frmStatistiche::SortByColumn);
    connect(cmdChiudi_, &QPushButton::clicked, this, &QDialog::reject); // Esc too
    connect(cmdAzzera_, &QPushButton::clicked, this, &frmStatistiche::ResetStatistics);
    connect(cmdAzzeraRispErrate_, &QPushButton::clicked, this, &frmStatistiche::ResetMarks);
    connect(cmdAndamento_, &QPushButton::clicked, this, [this] { emit ProgressWanted(this); });
    connect(cbArgomenti_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!ignoreClicks_) {
            topic_ = index;
            Refill();
        }
    });

    topic_ = g_nArgomento;
    FillTopics();
    CentreOnScreen(this);
}

frmStatistiche::~frmStatistiche() = default;

void frmStatistiche::FillTopics() {
    ignoreClicks_ = true;
    cbArgomenti_->clear();
    cDocumento doc;
    doc.LoadArgomentiFromText(g_sFileArea);
    cbArgomenti_->addItem(kAllTopics);
    cbArgomenti_->setCurrentIndex(0);
    if (doc.Argomenti()->Count() >= 2) {
        for (const auto& topic : *doc.Argomenti()) {
            cbArgomenti_->addItem(ToQString(topic->Descrizione));
        }
        const int match = cbArgomenti_->findText(ToQString(g_sArgomento), Qt::MatchFixedString);
        if (match >= 0) {
            cbArgomenti_->setCurrentIndex(match);
        }
    }
    ignoreClicks_ = false;
}

// The first fill waits until the window has painted itself, so that the progress window
// stands over a finished window rather than an empty frame.
void frmStatistiche::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (firstActivation_) {
        firstActivation_ = false;
        QTimer::singleShot(0, this, &frmStatistiche::Refill);
    }
}

void frmStatistiche::Refill() {
    RunModalProcess(*this, this);
}

void frmStatistiche::Execute() {
    // The bank first: a changed bank moves the statistics before they are read.
    auto bank = std::make_shared<cDocumento>();
    bank->LoadFromText(BankPath(g_sFileArea), nullptr, TextHashes::Take);
    auto records = std::make_shared<cRecordBase>();
    KeepStatisticsWithBank(UserFilePath(GetRecordFileName()), *bank->Quesiti());
    records->OpenExisting(UserFilePath(GetRecordFileName()));
    QuesitiPtr listed = bank->Quesiti();
    if (topic_ < 1) {
        setWindowTitle("Statistiche di tutti gli argomenti");
    } else {
        const auto topic = bank->Argomenti()->SafeItem(topic_);
        listed = listed->FilterByArgomento(topic);
        setWindowTitle(ToQString("Statistiche dell'argomento:  " +
                                 (topic ? topic->Descrizione : std::string())));
    }
    records_ = records;
    bank_ = bank;
    listed_ = listed;

    // Rows go in unsorted and unpainted; the sort is applied once at the end.
    lvDomande_->setUpdatesEnabled(false);
    model_->SetRows(BuildStatisticsRows(*listed_, records_.get()));
    model_->Sort(sortColumn_, sortOrder_);
    lvDomande_->setUpdatesEnabled(true);
}

void frmStatistiche::SortByColumn(int k) {
    if (sortColumn_ == k) {
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        sortOrder_ =
            StatisticsModel::Tag(k).contains('a') ? Qt::AscendingOrder : Qt::DescendingOrder;
        sortColumn_ = k;
    }
    model_->Sort(sortColumn_, sortOrder_);
    lvDomande_->horizontalHeader()->setSortIndicator(sortColumn_, sortOrder_);
}

bool frmStatistiche::Ask(const std::string& text) {
    return ShowMessage({text + FromQString(cbArgomenti_->currentText()) + "?", "Attenzione!",
                        MessageIcon::Warning, MessageButtons::YesNo, MessageAnswer::No}) ==
           MessageAnswer::Yes;
}

void frmStatistiche::ResetStatistics() {
    if (!Ask("Vuoi davvero azzerare tutte le statistiche di ")) {
        return;
    }
    if (records_ && records_->Initialized() && listed_) {
        for (const auto& q : *listed_) {
            try {
                records_->WriteRecord(q->Codice, cRecordSpec{});
            } catch (const RecordFileError&) {
                // A record that cannot be written keeps its counts; the refill shows them.
            }
        }
    }
    Refill();
}

void frmStatistiche::ResetMarks() {
    if (!Ask("Vuoi davvero azzerare l'elenco delle domande a cui hai risposto in maniera errata "
             "di ")) {
        return;
    }
    if (records_ && records_->Initialized() && listed_) {
        for (const auto& q : *listed_) {
            try {
                cRecordSpec record = records_->ReadRecord(q->Codice);
                if (record.bnUltimoEsito == cRecordSpec::kMarcataErrata) {
                    record.bnUltimoEsito = cRecordSpec::kMarcaTolta;
                    records_->WriteRecord(q->Codice, record);
                }
            } catch (const RecordFileError&) {
            }
        }
    }
    Refill();
}

} // namespace sq

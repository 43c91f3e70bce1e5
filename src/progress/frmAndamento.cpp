/*
 * Shows the candidate's progress in a modal dialog: a centred message when nothing is logged,
 * otherwise four tabs with the tests list, 90-day trend charts, per-topic bars and a forecast of
 * an exam drawn today. Execute loads the log, bank and statistics, makes sure an exam composition
 * exists, estimates each question's readiness and builds the exam cells, then sets the rule spin
 * boxes and fills every tab. Changing the penalty or pass mark stores both and refills the tests
 * list and the forecast, while filling_ keeps that from happening as Execute sets them. Charts are
 * built once and emptied by ResetChart before each refill.
 */
#include "progress/frmAndamento.h"

#include "compose/ExamComposition.h"
#include "platform/Clock.h"
#include "platform/qt/Preferences.h"
#include "platform/qt/QtText.h"
#include "platform/qt/frmModal.h"
#include "progress/TestHistory.h"
#include "progress/TestsModel.h"
#include "state/ModGlobal.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace sq {

namespace {

// The chart titles and the no-answers message spell out 90 days as text, so they must change with
// this value.
constexpr int kTrendDays = 90;
constexpr double kDefaultPenalty = 0.25;
// The default pass mark is this share of the exam's questions: 40 questions give 24 points.
constexpr double kDefaultPassShare = 0.6;

const QLocale& Italian() {
    static const QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}

QString Number(double value, int decimals = 1) {
    return Italian().toString(value, 'f', decimals);
}

// Local midnight of a day number; the trend charts take these as milliseconds since the epoch for
// their x values.
QDateTime DayStart(std::int32_t day) {
    const LogTime t = CivilFromDays(day);
    return QDateTime(QDate(t.year, t.month, t.day), QTime(0, 0));
}

QChartView* NewChartView(const char* name, const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The axes and labels then use the same Italian formatting as the spin boxes and the table.
    chart->setLocale(Italian()); // decimal commas on axes and labels
    chart->setLocalizeNumbers(true);
    // The view takes ownership of the chart, and the object names let the widgets be found by
    // name.
    auto* view = new QChartView(chart);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(200);
    return view;
}

// A fresh chart in the view, titled like the one it replaces.
QChart* ResetChart(QChartView* view) {
    QChart* chart = view->chart();
    // removeAllSeries deletes the series too; axes only lose their owner when removed, hence the
    // explicit delete.
    chart->removeAllSeries();
    // axes() returns a copy of the list, so removing axes inside the loop doesn't disturb the
    // iteration.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    return chart;
}

// Topic 0 means any topic, an unknown code falls back to its number, and a difficulty above 0 is
// appended, as in "Argomento 7, difficoltà 2".
QString CellName(const cDocumento& bank, std::int32_t argomento, std::int32_t difficolta) {
    QString topic = "Tutti gli argomenti";
    if (argomento > 0) {
        const auto t = bank.Argomenti()->SafeItem(argomento);
        topic = t ? ToQString(t->Descrizione) : QString("Argomento %1").arg(argomento);
    }
    return difficolta > 0 ? QString("%1, difficoltà %2").arg(topic).arg(difficolta) : topic;
}

double StoredNumber(const char* key, double fallback, double low, double high) {
    bool ok = false;
    const double value = GetSetting(key, QString()).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value >= low && value <= high ? value : fallback;
}

} // namespace

frmAndamento::frmAndamento(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAndamento");
    setWindowTitle("Andamento");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    resize(940, 660);

    lblVuoto_ = new QLabel(
        "Nessuna prova registrata.\n\nSvolgi un test dalla finestra iniziale: qui vedrai le "
        "prove svolte, il tuo andamento giorno per giorno e come andrebbe oggi una prova "
        "d'esame.",
        this);
    lblVuoto_->setObjectName("lblVuoto");
    lblVuoto_->setAlignment(Qt::AlignCenter);
    lblVuoto_->setWordWrap(true);
    QFont big = lblVuoto_->font();
    // The empty-state message is shown 1.3 times the normal size, as the only content of the
    // dialog.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblVuoto_->setFont(big);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabAndamento");
    tabs_->addTab(BuildTestsPage(), "Prove svolte");
    tabs_->addTab(BuildTrendPage(), "Andamento");
    tabs_->addTab(BuildTopicsPage(), "Argomenti");
    tabs_->addTab(BuildExamPage(), "Prova d'esame oggi");

    // The message sits at index 0 and the tabs at index 1; Execute picks one by what the log
    // holds.
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("stkAndamento");
    pages_->addWidget(lblVuoto_);
    pages_->addWidget(tabs_);

    auto* cmdChiudi = new QPushButton("Chiudi", this);
    cmdChiudi->setObjectName("cmdChiudi");
    cmdChiudi->setAutoDefault(false);
    // Closing rejects the dialog, the same as Escape.
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdChiudi);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(bottom);

    // Centred on the primary screen, and left where it is when no screen is reported.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

frmAndamento::~frmAndamento() = default;

QWidget* frmAndamento::BuildTestsPage() {
    auto* page = new QWidget;
    tests_ = new TestsModel(page);
    // The proxy compares the model's raw sort-role values, so columns order by time or number
    // rather than by their text.
    auto* sorted = new QSortFilterProxyModel(page);
    sorted->setSourceModel(tests_);
    sorted->setSortRole(TestsModel::kSortRole);
    lvProve_ = new QTableView(page);
    lvProve_->setObjectName("lvProve");
    lvProve_->setModel(sorted);
    lvProve_->setSortingEnabled(true);
    // Newest first; a refill (a new penalty) keeps whatever order the user chose since.
    lvProve_->sortByColumn(0, Qt::DescendingOrder);
    lvProve_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvProve_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvProve_->setWordWrap(false);
    lvProve_->verticalHeader()->setVisible(false);
    // Fixed rows a little taller than the font, so tens of thousands of rows need no per-row
    // measuring.
    lvProve_->verticalHeader()->setDefaultSectionSize(lvProve_->fontMetrics().height() + 6);
    // One width per column, in the model's column order; eight matches kColumns.
    const int widths[] = {120, 230, 190, 70, 60, 60, 70, 80};
    for (int c = 0; c < 8; ++c) {
        lvProve_->setColumnWidth(c, widths[c]);
    }
    lvProve_->horizontalHeader()->setStretchLastSection(true);
    lblLetture_ = new QLabel(page);
    lblLetture_->setObjectName("lblLetture");
    lblLetture_->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lvProve_, 1);
    layout->addWidget(lblLetture_);
    return page;
}

QWidget* frmAndamento::BuildTrendPage() {
    auto* page = new QWidget;
    chartRisposte_ = NewChartView("chartRisposte", "Risposte date al giorno (ultimi 90 giorni)");
    chartPercentuale_ =
        NewChartView("chartPercentuale", "Risposte esatte al giorno, in % (ultimi 90 giorni)");
    auto* charts = new QWidget;
    auto* layout = new QVBoxLayout(charts);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chartRisposte_, 1);
    layout->addWidget(chartPercentuale_, 1);
    lblNessunaRisposta_ = new QLabel(
        "Nessuna risposta negli ultimi 90 giorni: i grafici compariranno dopo il prossimo test.");
    lblNessunaRisposta_->setObjectName("lblNessunaRisposta");
    lblNessunaRisposta_->setAlignment(Qt::AlignCenter);
    lblNessunaRisposta_->setWordWrap(true);
    // FillTrend switches this stack by index: 0 for the message, 1 for the two charts.
    trend_ = new QStackedWidget(page);
    trend_->setObjectName("stkGiorni");
    trend_->addWidget(lblNessunaRisposta_);
    trend_->addWidget(charts);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(trend_);
    return page;
}

QWidget* frmAndamento::BuildTopicsPage() {
    auto* page = new QWidget;
    chartArgomenti_ = NewChartView("chartArgomenti", "Avanzamento per argomento");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(chartArgomenti_);
    return page;
}

QWidget* frmAndamento::BuildExamPage() {
    auto* page = new QWidget;
    spnPenalita_ = new QDoubleSpinBox(page);
    spnPenalita_->setObjectName("spnPenalita");
    spnPenalita_->setLocale(Italian());
    // The same bounds StoredNumber applies when loading the stored penalty.
    spnPenalita_->setRange(0.0, 1.0);
    spnPenalita_->setDecimals(2);
    spnPenalita_->setSingleStep(0.05);
    spnSoglia_ = new QDoubleSpinBox(page);
    spnSoglia_->setObjectName("spnSoglia");
    spnSoglia_->setLocale(Italian());
    spnSoglia_->setDecimals(2);
    spnSoglia_->setSingleStep(0.5);
    // Empty until Execute knows the exam size and widens it to 0..questions.
    spnSoglia_->setRange(0.0, 0.0);

    auto* rules = new QFormLayout;
    rules->addRow("Penalità per ogni risposta errata (punti):", spnPenalita_);
    rules->addRow("Soglia per superare la prova (punti):", spnSoglia_);

    // The three result lines are bold labels that UpdateForecast fills.
    auto bold = [page](const char* name) {
        auto* label = new QLabel(page);
        label->setObjectName(name);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        return label;
    };
    lblPunteggio_ = bold("lblPunteggio");
    lblIntervallo_ = bold("lblIntervallo");
    lblProbabilita_ = bold("lblProbabilita");
    auto* figures = new QVBoxLayout;
    figures->addWidget(lblPunteggio_);
    figures->addWidget(lblIntervallo_);
    figures->addWidget(lblProbabilita_);
    figures->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(rules);
    top->addSpacing(24);
    top->addLayout(figures, 1);

    chartDistribuzione_ = NewChartView("chartDistribuzione",
                                       "Probabilità di ogni punteggio in una prova d'esame oggi");

    auto* practise = new QLabel(
        "Da ripassare: le parti della prova in cui la pratica alzerebbe di più il punteggio "
        "atteso",
        page);
    lstDaRipassare_ = new QListWidget(page);
    lstDaRipassare_->setObjectName("lstDaRipassare");
    // About three rows high, matching the three cells WeakestCells returns by default.
    lstDaRipassare_->setMaximumHeight(lstDaRipassare_->fontMetrics().height() * 3 + 16);

    auto* note = new QLabel(
        "La stima parte dalle statistiche di ogni quesito e dalle sue risposte nel registro "
        "(le più recenti contano di più); i quesiti mai visti valgono la media del loro livello "
        "di difficoltà. La prova è estratta come la SIMULAZIONE ESAME e ogni quesito si "
        "considera risposto.",
        page);
    note->setWordWrap(true);
    note->setStyleSheet("color: #555555");

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(chartDistribuzione_, 1);
    layout->addWidget(practise);
    layout->addWidget(lstDaRipassare_);
    layout->addWidget(note);

    // valueChanged also fires on the programmatic setValue calls in Execute, which filling_ then
    // ignores.
    connect(spnPenalita_, &QDoubleSpinBox::valueChanged, this, &frmAndamento::RulesChanged);
    connect(spnSoglia_, &QDoubleSpinBox::valueChanged, this, &frmAndamento::RulesChanged);
    return page;
}

void frmAndamento::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // firstActivation_ limits this to the first show, even if the dialog is hidden and shown
    // again.
    if (firstActivation_) {
        firstActivation_ = false;
        RunModalProcess(*this, this);
    }
}

void frmAndamento::Execute() {
    // The order matters: readiness needs the loaded bank, records and log, and the cells need both
    // readiness and a composition.
    data_ = LoadProgressData();
    // ExamCells dereferences g_colSetEsame, so a null or empty composition is rebuilt first.
    if (!g_colSetEsame || g_colSetEsame->empty()) {
        ClearExamComposition();
        DefineExamComposition();
    }
    const auto readiness = EstimateReadiness(*data_.bank->Quesiti(), data_.records,
                                             data_.log.answers, LocalLogTime(Clock::Now()));
    cells_ = ExamCells(*g_colSetEsame, readiness);

    // The tabs appear as soon as either a test or a single answer is logged.
    const bool empty = data_.log.tests.empty() && data_.log.answers.empty();
    pages_->setCurrentWidget(empty ? static_cast<QWidget*>(lblVuoto_) : tabs_);

    // Without this flag each setValue would save the rules and refill the tables while the other
    // spin box still held its old value.
    filling_ = true;
    spnPenalita_->setValue(StoredNumber(kPenaltyKey, kDefaultPenalty, 0.0, 1.0));
    std::int32_t questions = 0;
    for (const ExamCell& cell : cells_) {
        questions += cell.drawn;
    }
    // The range is set first because setValue clamps to it; the pass mark can't exceed the
    // questions actually drawn, which may be fewer than the composition asks when the bank is
    // short.
    spnSoglia_->setRange(0.0, questions);
    spnSoglia_->setValue(StoredNumber(kPassMarkKey, kDefaultPassShare * questions, 0.0, questions));
    filling_ = false;

    // The fills run once here with the final rules in place.
    FillTests();
    FillTrend();
    FillTopics();
    UpdateForecast();
}

void frmAndamento::FillTests() {
    // The score column depends on the penalty currently in the spin box.
    tests_->SetRows(SummariseTests(data_.log, *data_.bank->Argomenti(), spnPenalita_->value()));

    QStringList notes;
    if (data_.log.malformedLines > 0) {
        notes << QString("Righe del registro non leggibili, tralasciate: %1.")
                     .arg(data_.log.malformedLines);
    }
    if (data_.log.unknownCodes > 0) {
        notes << QString("Risposte a quesiti che la banca dati non contiene, tralasciate: %1.")
                     .arg(data_.log.unknownCodes);
    }
    // The skipped-line and unknown-code counts go into one line, and the label is hidden when both
    // are zero.
    lblLetture_->setText(notes.join(' '));
    lblLetture_->setVisible(!notes.isEmpty());
}

void frmAndamento::FillTrend() {
    const std::int32_t today = LocalLogTime(Clock::Now()).DayNumber();
    const auto days = DailyActivity(data_.log, today, kTrendDays);
    const bool none =
        std::all_of(days.begin(), days.end(), [](const DayActivity& d) { return d.answered == 0; });
    trend_->setCurrentIndex(none ? 0 : 1);
    // The x axis runs from the start of the first day to the start of the day after today, so
    // today's full width fits.
    const qint64 from = DayStart(today - kTrendDays + 1).toMSecsSinceEpoch();
    const qint64 to = DayStart(today + 1).toMSecsSinceEpoch();

    // A new axis for each chart, since one axis object can't serve two charts.
    auto dateAxis = [from, to]() {
        auto* axis = new QDateTimeAxis;
        axis->setFormat("dd/MM");
        axis->setRange(QDateTime::fromMSecsSinceEpoch(from), QDateTime::fromMSecsSinceEpoch(to));
        axis->setTickCount(10);
        return axis;
    };

    // Answers per day, drawn as bars: a stepped outline filled down to zero.
    QChart* answers = ResetChart(chartRisposte_);
    auto* outline = new QLineSeries;
    int most = 0;
    for (const DayActivity& d : days) {
        const qint64 start = DayStart(d.day).toMSecsSinceEpoch();
        const qint64 end = DayStart(d.day + 1).toMSecsSinceEpoch();
        // Two points per day at the same height give a flat top across the whole day, and the
        // neighbouring days join with vertical steps.
        outline->append(start, d.answered);
        outline->append(end, d.answered);
        most = std::max(most, d.answered);
    }
    auto* bars = new QAreaSeries(outline);
    outline->setParent(bars); // the area does not own its outline
    bars->setName("Risposte date");
    bars->setColor(QColor(70, 120, 190));
    bars->setBorderColor(QColor(40, 80, 140));
    answers->addSeries(bars);
    auto* x1 = dateAxis();
    auto* y1 = new QValueAxis;
    // At least 5 so a nearly empty window keeps a sensible scale, plus 10% headroom: a busiest day
    // of 40 gives 44 before rounding.
    y1->setRange(0, std::max(most, 5) * 1.1);
    y1->applyNiceNumbers();
    y1->setLabelFormat("%.0f");
    y1->setTitleText("Risposte");
    answers->addAxis(x1, Qt::AlignBottom);
    answers->addAxis(y1, Qt::AlignLeft);
    bars->attachAxis(x1);
    bars->attachAxis(y1);
    answers->legend()->hide();

    // The share right, only on days with answers.
    QChart* share = ResetChart(chartPercentuale_);
    auto* line = new QLineSeries;
    line->setName("% esatte");
    auto* dots = new QScatterSeries;
    dots->setMarkerSize(7);
    for (const DayActivity& d : days) {
        if (d.answered > 0) {
            // Points sit at noon, 43 200 000 ms after midnight, in the middle of their day.
            const qint64 noon = DayStart(d.day).toMSecsSinceEpoch() + 12 * 3600 * 1000;
            // For example 18 right of 24 gives 75.
            const double percent = 100.0 * d.right / d.answered;
            line->append(noon, percent);
            dots->append(noon, percent);
        }
    }
    share->addSeries(line);
    share->addSeries(dots);
    // Set after adding the line, which is when the chart's theme gives it a colour, so the dots
    // match it.
    dots->setColor(line->color());
    auto* x2 = dateAxis();
    auto* y2 = new QValueAxis;
    y2->setRange(0, 100);
    y2->setLabelFormat("%.0f%%");
    y2->setTitleText("% esatte");
    share->addAxis(x2, Qt::AlignBottom);
    share->addAxis(y2, Qt::AlignLeft);
    for (QAbstractSeries* s :
         {static_cast<QAbstractSeries*>(line), static_cast<QAbstractSeries*>(dots)}) {
        s->attachAxis(x2);
        s->attachAxis(y2);
    }
    share->legend()->hide();
}

void frmAndamento::FillTopics() {
    QChart* chart = ResetChart(chartArgomenti_);
    const auto topics = ProgressByTopic(*data_.bank, data_.records);
    auto* seen = new QBarSet("Quesiti visti almeno una volta (%)");
    auto* right = new QBarSet("Risposte esatte (%)");
    QStringList names;
    // Listed bottom-up by the horizontal chart, so the first topic goes last.
    for (auto it = topics.rbegin(); it != topics.rend(); ++it) {
        names << ToQString(it->argomento);
        *seen << (it->questions > 0 ? 100.0 * it->seen / it->questions : 0.0);
        *right << (it->answered > 0 ? 100.0 * it->right / it->answered : 0.0);
    }
    auto* series = new QHorizontalBarSeries;
    series->append(seen);
    series->append(right);
    series->setLabelsVisible(true);
    series->setLabelsFormat("@value%");
    // Three significant digits, so 66,6667 shows as 66,7.
    series->setLabelsPrecision(3);
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(names);
    auto* values = new QValueAxis;
    values->setRange(0, 100);
    values->setTickCount(5);
    values->setLabelFormat("%.0f%%");
    chart->addAxis(categories, Qt::AlignLeft);
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(categories);
    series->attachAxis(values);
    chart->legend()->show();
}

void frmAndamento::RulesChanged() {
    // Set while Execute is loading the stored rules, which then fills everything itself.
    if (filling_) {
        return;
    }
    // Both values are written with two decimals and a point, which StoredNumber reads back on the
    // next opening.
    SaveSetting(kPenaltyKey, QString::number(spnPenalita_->value(), 'f', 2));
    SaveSetting(kPassMarkKey, QString::number(spnSoglia_->value(), 'f', 2));
    FillTests(); // the score column follows the penalty
    UpdateForecast();
}

void frmAndamento::UpdateForecast() {
    const double penalty = spnPenalita_->value();
    const double pass = spnSoglia_->value();
    // Recomputed from the cells built in Execute with the current penalty; only the rules change
    // between calls.
    const ScoreForecast forecast(cells_, penalty);
    const QString max = Number(forecast.MaxScore(), 0);
    lblPunteggio_->setText(
        QString("Punteggio atteso: %1 su %2 (%3 risposte esatte attese)")
            .arg(Number(forecast.ExpectedScore()), max, Number(forecast.ExpectedRight())));
    lblIntervallo_->setText(
        QString("Intervallo al 90%: da %1 a %2 punti")
            .arg(Number(forecast.Quantile(0.05), 2), Number(forecast.Quantile(0.95), 2)));
    lblProbabilita_->setText(
        QString("Probabilità di raggiungere la soglia di %1 punti: %2%")
            .arg(Number(pass, 2), Number(100.0 * forecast.ProbabilityAtLeast(pass))));

    QChart* chart = ResetChart(chartDistribuzione_);
    auto* outline = new QLineSeries;
    const auto& rights = forecast.RightDistribution();
    // Scores for consecutive right counts are 1 + penalty apart, 1,25 with penalty 0.25, so bars
    // of that width centred on each score touch without overlapping.
    const double step = 1.0 + penalty; // one more right answer
    double top = 0;
    for (std::size_t r = 0; r < rights.size(); ++r) {
        const double score = forecast.ScoreOf(static_cast<std::int32_t>(r));
        outline->append(score - step / 2, 100.0 * rights[r]);
        outline->append(score + step / 2, 100.0 * rights[r]);
        top = std::max(top, 100.0 * rights[r]);
    }
    auto* area = new QAreaSeries(outline);
    outline->setParent(area);
    area->setName("Probabilità (%)");
    area->setColor(QColor(90, 150, 90));
    area->setBorderColor(QColor(50, 110, 50));
    chart->addSeries(area);
    auto* y = new QValueAxis;
    // At least 1% so a very flat distribution still has a visible axis, plus 10% headroom.
    y->setRange(0, std::max(top, 1.0) * 1.1);
    y->applyNiceNumbers();
    y->setLabelFormat("%.1f%%");
    auto* mark = new QLineSeries;
    mark->setName("Soglia");
    mark->append(pass, 0);
    // Read after applyNiceNumbers, so the pass-mark line reaches the top of the rounded axis.
    mark->append(pass, y->max());
    QPen pen(QColor(200, 40, 40));
    pen.setWidth(2);
    pen.setStyle(Qt::DashLine);
    mark->setPen(pen);
    chart->addSeries(mark);
    auto* x = new QValueAxis;
    // Where the scores are likely, and the pass mark; not the whole range of possible ones.
    const double low = std::min(forecast.Quantile(0.0001), pass) - 10;
    const double high = std::max(forecast.Quantile(0.9999), pass) + 10;
    // Clipped to the scores that can occur: from all wrong, -penalty * questions, to all right;
    // the upper bound is kept at least 1 so an exam with no questions still has a range.
    x->setRange(std::max(low, -penalty * forecast.Questions()),
                std::min(high, std::max(forecast.MaxScore(), 1.0)));
    x->applyNiceNumbers();
    x->setLabelFormat("%.0f");
    x->setTitleText("Punteggio");
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s :
         {static_cast<QAbstractSeries*>(area), static_cast<QAbstractSeries*>(mark)}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }

    lstDaRipassare_->clear();
    // The three cells where mastering them would raise the expected score most, largest first.
    for (const CellGain& g : WeakestCells(cells_, penalty)) {
        lstDaRipassare_->addItem(
            QString("%1: +%2 punti se padroneggiata (oggi %3 esatte attese su %4)")
                .arg(CellName(*data_.bank, g.argomento, g.difficolta), Number(g.gain),
                     Number(g.expectedRight), QString::number(g.drawn)));
    }
}

} // namespace sq

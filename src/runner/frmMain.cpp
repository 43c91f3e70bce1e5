#include "runner/frmMain.h"

#include "bank/cDocumento.h"
#include "bank/cQuesiti.h"
#include "platform/MessageBox.h"
#include "platform/qt/DesignLabel.h"
#include "platform/qt/FileDialog.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Screen.h"
#include "runner/TestRun.h"
#include "runner/frmBrano.h"
#include "runner/frmImmagineDyn.h"
#include "runner/frmMessage.h"
#include "shell/ModThemes.h"
#include "shell/SessionFile.h"
#include "state/ModGlobal.h"
#include "stats/cRecordBase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <thread>

namespace sq {

namespace {

QColor ToQColor(Colore c) {
    return QColor(Red(c), Green(c), Blue(c));
}

void Place(QWidget* w, const TwipsRect& r) {
    PlaceTwips(w, r.left, r.top, r.width, r.height);
}

void SetBackground(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    if (p.color(QPalette::Window) == colour && w->autoFillBackground()) {
        return;
    }
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QColor TextColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// Buttons that draw their own background colour.
void SetButtonColour(QPushButton* button, const QColor& colour) {
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; "
                                         "border: 1px solid #404040; padding: 2px; }")
                              .arg(colour.name()));
    button->setProperty("designColour", colour);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QFont& font,
                        const QColor& colour) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(font);
    button->setFocusPolicy(Qt::NoFocus);
    SetButtonColour(button, colour);
    return button;
}

// A long caption wraps inside its button: a label over the button shows it.
void WrapCaption(QPushButton* button) {
    auto* text = new QLabel(button->text(), button);
    text->setObjectName("caption");
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(button->font());
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setText(QString());
}

QString Name(const char* base, int i) {
    return QStringLiteral("%1(%2)").arg(base).arg(i);
}

void Inform(const std::string& text, const std::string& title, MessageIcon icon) {
    ShowMessage({text, title, icon, MessageButtons::Ok, MessageAnswer::Ok});
}

char Letter(int risposta) {
    return static_cast<char>('A' + risposta - 1);
}

const QColor kDifficultyColour[] = {QColor(0, 192, 0), QColor(192, 192, 0), QColor(192, 0, 0)};
const char* const kDifficultyText[] = {"facile", "media", "difficile"};

} // namespace

frmMain::frmMain(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmMain");
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();
    InizializzaTest();
    setWindowTitle(ToQString("Studiaquiz - " + g_sTitoloEdizione));
}

frmMain::~frmMain() = default;

void frmMain::BuildControls() {
    SetBackground(this, QColor(0, 0, 128));
    resize(TwipsToPixelsX(11475), TwipsToPixelsY(8475));

    picSide_ = new QWidget(this);
    picSide_->setObjectName("picSide");
    picStatDomanda_ = new QWidget(picSide_);
    picStatDomanda_->setObjectName("picStatDomanda");
    const QFont header = DesignFont("Arial", 9);
    const QFont count = DesignFont("Arial", 11.25, true);
    lbhdrVisual_ = DesignLabel(picStatDomanda_, "Visualizzazioni:", 90, 30, header,
                               QColor(255, 255, 128), "lbhdrVisual");
    lbnVisual_ = DesignLabel(picStatDomanda_, "0", 90, 210, count, Qt::white, "lbnVisual");
    lbhdrEsatte_ = DesignLabel(picStatDomanda_, "Esatte:", 90, 510, header, QColor(192, 255, 192),
                               "lbhdrEsatte");
    lbnEsatte_ =
        DesignLabel(picStatDomanda_, "0", 90, 690, count, QColor(192, 255, 192), "lbnEsatte");
    lbhdrErrate_ = DesignLabel(picStatDomanda_, "Errate:", 930, 510, header, QColor(255, 128, 128),
                               "lbhdrErrate");
    lbnErrate_ =
        DesignLabel(picStatDomanda_, "0", 930, 690, count, QColor(255, 128, 128), "lbnErrate");
    lbHdrTempo_ = DesignLabel(picSide_, "TEMPO", 0, 990, DesignFont("Arial", 9.75, true, true),
                              QColor(255, 240, 240), "lbHdrTempo");
    lbTempo_ = DesignLabel(picSide_, "00:00:00", 0, 1200, DesignFont("Arial", 18.75, true),
                           Qt::white, "lbTempo");
    const QFont bold = DesignFont("MS Sans Serif", 8.25, true);
    cmdSalva_ = MakeButton(picSide_, "cmdSalva", "Registra sessione",
                           DesignFont("MS Sans Serif", 8.25), QColor(255, 192, 192));
    cmdRispDopo_ = MakeButton(picSide_, "cmdRispDopo", "F3 - Rispondi DOPO",
                              DesignFont("MS Sans Serif", 8.25), QColor(255, 224, 192));
    cmdLeggiBrano_ = MakeButton(picSide_, "cmdLeggiBrano", "Leggi Brano", bold, QColor(255, 0, 0));
    cmdLeggiBrano_->setVisible(false);
    cmdRispostaCorretta_ =
        MakeButton(picSide_, "cmdRispostaCorretta",
                   "Spostare QUI il mouse per visualizzare la Risposta Corretta !", bold,
                   QColor(255, 128, 255));
    PlaceTwips(cmdRispostaCorretta_, 0, 7000, 1800, 1035);
    WrapCaption(cmdRispostaCorretta_);

    picErrata_ = new QWidget(this);
    picErrata_->setObjectName("picErrata");
    PlaceTwips(picErrata_, 300, 5000, 1800, 1605);
    lbDaRipetere_ = DesignLabel(picErrata_, "", 30, 30, DesignFont("Arial", 9), QColor(255, 0, 0),
                                "lbDaRipetere");
    lbDaRipetere_->setWordWrap(true);
    PlaceTwips(lbDaRipetere_, 30, 30, 1725, 705);
    cmdAddRipetere_ = MakeButton(picErrata_, "cmdAddRipetere", "", DesignFont("Arial", 8.25),
                                 QColor(192, 192, 255));
    WrapCaption(cmdAddRipetere_);

    picTop_ = new QWidget(this);
    picTop_->setObjectName("picTop");
    lbLogoSQ_ = DesignLabel(picTop_, "studiaquiz", 330, 75, DesignFont("Arial", 12.75, true),
                            QColor(160, 160, 160), "lbLogoSQ");
    lbNumero_ =
        DesignLabel(picTop_, "", 2220, 90, DesignFont("Tahoma", 9.75, true), Qt::black, "lbNumero");
    lbDifficolta_ = DesignLabel(picTop_, "", 6840, 120, DesignFont("Tahoma", 8.25, true), Qt::black,
                                "lbDifficolta");
    lbDifficolta_->setAlignment(Qt::AlignCenter);
    PlaceTwips(lbDifficolta_, 6840, 120, 660, 195);
    lbContaRisposte_ = DesignLabel(picTop_, "", 7590, 90, DesignFont("Tahoma", 9.75, true),
                                   Qt::black, "lbContaRisposte");

    lbArgomento_ = DesignLabel(this, "", 2415, 495, DesignFont("Tahoma", 8.25, true), Qt::white,
                               "lbArgomento");
    lbQuesito_ =
        DesignLabel(this, "", 2400, 690, DesignFont("Verdana", 12, true), Qt::white, "lbQuesito");
    lbQuesito_->setWordWrap(true);
    lbQuesito_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const int stripTops[] = {1365, 1365, 1395, 1425, 1425};
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* box = new QWidget(this);
        box->setObjectName(Name("picBoxRisposta", i));
        SetBackground(box, QColor(255, 224, 192));
        auto* strip = new QWidget(box);
        strip->setObjectName(Name("picRispSide", i));
        PlaceTwips(strip, -360, -30, 1005, stripTops[i]);
        auto* letter = DesignLabel(strip, QString(QChar('A' + i)), 390, 120,
                                   DesignFont("Arial Black", 33.75, true), QColor(192, 192, 192),
                                   Name("lbLetter", i).toLatin1().constData());
        auto* text =
            DesignLabel(box, "", kAnswerTextLeft, kAnswerTextTop, DesignFont("Tahoma", 11, true),
                        QColor(0, 0, 128), Name("lbRisposta", i).toLatin1().constData());
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        for (QWidget* w : std::initializer_list<QWidget*>{box, strip, letter, text}) {
            w->installEventFilter(this);
            w->setCursor(Qt::PointingHandCursor);
        }
        picBoxRisposta_[k] = box;
        picRispSide_[k] = strip;
        lbLetter_[k] = letter;
        lbRisposta_[k] = text;
    }
    // The top band and the mark panel lie in front of the side band.
    picSide_->lower();
    picTop_->raise();
    picErrata_->raise();

    timUI_ = new QTimer(this);
    timUI_->setObjectName("timUI");
    timUI_->setInterval(40);
    timCountDown_ = new QTimer(this);
    timCountDown_->setObjectName("timCountDown");
    timCountDown_->setInterval(1000);
    connect(timUI_, &QTimer::timeout, this, &frmMain::PointerTick);
    connect(timCountDown_, &QTimer::timeout, this, &frmMain::CountDownTick);
    connect(cmdRispDopo_, &QPushButton::clicked, this, &frmMain::RispondiDopo);
    connect(cmdRispostaCorretta_, &QPushButton::clicked, this, &frmMain::RevealAnswer);
    connect(cmdAddRipetere_, &QPushButton::clicked, this, &frmMain::ToggleMark);
    connect(cmdLeggiBrano_, &QPushButton::clicked, this, &frmMain::OpenViewer);
    connect(cmdSalva_, &QPushButton::clicked, this, &frmMain::SaveSession);
    setFocusPolicy(Qt::StrongFocus);
}

int frmMain::NumRisposte() const {
    return g_oDocumento ? g_oDocumento->NumRisposte() : 4;
}

const QuesitoPtr& frmMain::Current() const {
    return run_->Current();
}

void frmMain::ShowStatsFailure() {
    if (const std::string failure = run_->TakeStatsFailure(); !failure.empty()) {
        Inform(failure, "Studiaquiz", MessageIcon::Error);
    }
}

void frmMain::InizializzaTest() {
    nLenQuesito_ = 0;
    timUI_->stop();
    PlaceTwips(picStatDomanda_, 0, 840, 1650, 1005);
    run_ = std::make_unique<TestRun>(g_oQuesiti, g_oRecordBase);
    small_ = SchermoPiccolo(ScreenHeightPixels());
    boxes_ = InitialAnswerBoxes(NumRisposte(), small_);
    for (std::size_t i = 0; i < 5; ++i) {
        picBoxRisposta_[i]->setVisible(boxes_.visible[i]);
        PlaceTwips(picRispSide_[i], -360, -30, 1005, boxes_.stripHeight[i]);
    }
    ProssimoQuesito(false);
    ApplicaTema();
    if (g_nOre != 0 || g_nMinuti != 0) {
        lbHdrTempo_->move(TwipsToPixelsX(0), TwipsToPixelsY(3990));
        lbTempo_->move(TwipsToPixelsX(0), TwipsToPixelsY(4200));
        countDown_ = CountDown(g_nOre, g_nMinuti);
        AggiornaTempo(true);
        timCountDown_->start();
    } else {
        lbHdrTempo_->setVisible(false);
        lbTempo_->setVisible(false);
    }
    if (g_nPosizioneRipresa != -1 && !closing_) {
        ShowNextOrEnd(run_->Riprendi(g_nPosizioneRipresa, g_nEsatteRipresa));
    }
}

void frmMain::ProssimoQuesito(bool nonContare) {
    ShowNextOrEnd(run_->ProssimoQuesito(nonContare));
}

void frmMain::ShowNextOrEnd(bool shown) {
    ShowStatsFailure();
    if (shown) {
        MostraQuesito(run_->Posizione());
        timUI_->start();
        return;
    }
    Inform(run_->CompletionText(), "Studiaquiz", MessageIcon::Warning);
    closing_ = true;
    QTimer::singleShot(0, this, &QWidget::close);
}

void frmMain::MostraQuesito(int posizione) {
    const QuesitoPtr& q = Current();
    const cRecordSpec& record = run_->RecordMostrato();
    lbnVisual_->setText(QString::number(record.nVisualizzate));
    lbnEsatte_->setText(QString::number(record.nEsatte));
    lbnErrate_->setText(QString::number(record.nSbagliate));
    for (QLabel* l : {lbnVisual_, lbnEsatte_, lbnErrate_}) {
        l->adjustSize();
    }
    AggiornaPunteggio();
    lbNumero_->setText(QStringLiteral("Quesito n.%1 su %2 totali - (codice %3)")
                           .arg(posizione)
                           .arg(run_->Count())
                           .arg(q->IDGazzetta));
    lbNumero_->adjustSize();
    cmdLeggiBrano_->setVisible(!q->Immagine.empty() || !q->Hint.empty() || !q->Brano.empty());
    cmdLeggiBrano_->setText(!q->Brano.empty()  ? "Leggi Brano"
                            : !q->Hint.empty() ? "Spiegazione"
                                               : "Vedi immagine");
    if (q->Difficolta >= 1 && q->Difficolta <= 3) {
        lbDifficolta_->setText(kDifficultyText[q->Difficolta - 1]);
        SetTextColour(lbDifficolta_, kDifficultyColour[q->Difficolta - 1]);
    } else {
        lbDifficolta_->clear();
    }
    std::string text;
    try {
        text = q->VisualDescrizione();
    } catch (const std::exception&) {
        text.clear(); // a question text that does not decode shows empty
    }
    nLenQuesito_ = static_cast<int>(text.size());
    lbArgomento_->setText(q->Argomento() ? ToQString(q->Argomento()->Descrizione) : QString());
    lbArgomento_->adjustSize();
    lbQuesito_->setText(ToQString(text));
    DimensioneQuesito();
    for (int i = 0; i < 5; ++i) {
        std::string answer;
        try {
            answer = q->VisualRisposta(i + 1);
        } catch (const std::exception&) {
            // an answer that does not decode shows empty
        }
        lbRisposta_[static_cast<std::size_t>(i)]->setText(ToQString(answer));
    }
    DimensioneRisposte();
    MostraContrassegno(*q);
    if (q->Difficolta == cQuesito::kAnnullato) {
        Inform(std::string(
                   "Il quesito attualmente visualizzato \xE8 stato ufficialmente annullato.\r\n") +
                   "Esso NON verr\xE0 proposto in sede d'esame, e quindi NON \xE8 necessario "
                   "memorizzarlo.\r\n\r\n" +
                   "In questo test la risposta esatta \xE8 la lettera  --" +
                   Letter(q->RispostaCorretta) + "--",
               "Quesito annullato", MessageIcon::Information);
    }
}

void frmMain::AggiornaPunteggio() {
    lbContaRisposte_->setText(ToQString(run_->ScoreLine()));
    lbContaRisposte_->adjustSize();
}

void frmMain::MostraContrassegno(const cQuesito& q) {
    const bool marked = run_->Contrassegnata(q);
    ShowStatsFailure();
    auto* caption = cmdAddRipetere_->findChild<QLabel*>("caption");
    if (marked) {
        lbDaRipetere_->setText(ToQString("Questa domanda \xE8 contrassegnata come \"ERRATA\"."));
        caption->setText("Clicca qui per rimuoverla dalla lista");
        PlaceTwips(cmdAddRipetere_, 30, 750, 1725, 795);
    } else {
        lbDaRipetere_->clear();
        caption->setText("Clicca qui per contrassegnare questo quesito come \"ERRATO\"");
        PlaceTwips(cmdAddRipetere_, 30, 30, 1725, 1515);
    }
    caption->setGeometry(cmdAddRipetere_->rect().adjusted(3, 3, -3, -3));
}

void frmMain::ToggleMark() {
    run_->ToggleMark();
    ShowStatsFailure();
    MostraContrassegno(*Current());
}

void frmMain::RevealAnswer() {
    Inform(std::string("La risposta corretta per questa domanda \xE8 la '") +
               Letter(Current()->RispostaCorretta) + "'.",
           "Studiaquiz", MessageIcon::Information);
}

void frmMain::Rispondi(int i) {
    if (closing_ || run_->Posizione() < 1 || run_->Posizione() > run_->Count()) {
        return;
    }
    timUI_->stop();
    for (int j = 0; j < 5; ++j) {
        ColoraRisposta(j, j == i ? 2 : 0);
    }
    const QuesitoPtr q = Current();
    run_->Rispondi(i);
    ShowStatsFailure();
    frmMessage feedback(this);
    feedback.SetMainForm(this);
    feedback.SetRispostaCorretta(q->RispostaCorretta);
    feedback.SetRispostaData(q->RispostaData);
    feedback.exec();
    ProssimoQuesito(false);
}

void frmMain::RispondiDopo() {
    if (closing_) {
        return;
    }
    const QString sheet = cmdRispDopo_->styleSheet();
    SetButtonColour(cmdRispDopo_, QColor(0, 255, 0));
    cmdRispDopo_->repaint();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    cmdRispDopo_->setStyleSheet(sheet);
    cmdRispDopo_->repaint();
    ProssimoQuesito(false);
}

void frmMain::OpenViewer() {
    timUI_->stop();
    const QuesitoPtr q = Current();
    if (!q->Hint.empty() || !q->Brano.empty()) {
        frmBrano viewer(this);
        viewer.SetQuesito(q);
        viewer.exec();
    } else if (!q->Immagine.empty()) {
        frmImmagineDyn viewer(this);
        viewer.SetQuesito(q);
        viewer.exec();
    }
    timUI_->start();
}

void frmMain::SaveSession() {
    const auto path =
        AskFileName(this, {true, "Registra sessione", "Test in sospeso (*.test)|*.test|"});
    if (!path.empty()) {
        SaveSessionFile(path, run_->Posizione());
    }
}

void frmMain::AggiornaTempo(bool iniziale) {
    lbTempo_->setText(ToQString(countDown_.Text()));
    lbTempo_->adjustSize();
    if (!iniziale && countDown_.Scaduto()) {
        timCountDown_->stop();
        Inform("\r\n!!! TEMPO SCADUTO !!!\r\n \r\n", "Attenzione!", MessageIcon::Error);
    }
}

void frmMain::CountDownTick() {
    countDown_.Tick();
    AggiornaTempo(false);
}

void frmMain::PointerTick() {
    if (closing_ || run_->Posizione() < 1 || run_->Posizione() > run_->Count()) {
        return;
    }
    const QPoint at = mapFromGlobal(PointerPosition());
    const QRect reveal(cmdRispostaCorretta_->mapTo(this, QPoint(0, 0)),
                       cmdRispostaCorretta_->size());
    const int h = reveal.contains(at) ? Current()->RispostaCorretta - 1 : -1;
    for (int i = 0; i < 5; ++i) {
        const bool over = picBoxRisposta_[static_cast<std::size_t>(i)]->geometry().contains(at);
        ColoraRisposta(i, i == h ? 2 : over ? 1 : 0);
    }
}

void frmMain::ApplicaTema() {
    if (!g_oTema) {
        return;
    }
    const cTema& t = *g_oTema;
    SetBackground(this, ToQColor(t.Color_Background));
    SetBackground(picErrata_, ToQColor(t.Color_Background));
    SetTextColour(lbArgomento_, ToQColor(t.Color_Argomento));
    SetBackground(picSide_, ToQColor(t.Color_LeftBand));
    SetBackground(picStatDomanda_, ToQColor(t.Color_LeftBand));
    SetTextColour(lbQuesito_, ToQColor(t.Color_QuestionFore));
    SetBackground(picTop_, ToQColor(t.Color_TopB_Background));
    SetTextColour(lbLogoSQ_, ToQColor(t.Color_TopB_Logo));
    SetTextColour(lbContaRisposte_, ToQColor(t.Color_TopB_Counter));
    SetTextColour(lbNumero_, ToQColor(t.Color_TopB_NumeroDom));
    if (!t.Flag_DarkStats) {
        return;
    }
    auto darken = [](QLabel* l) {
        const QColor c = TextColour(l);
        SetTextColour(l, ToQColor(Scurisci(RGB(c.red(), c.green(), c.blue()))));
    };
    for (QLabel* l : {lbhdrVisual_, lbhdrEsatte_, lbnEsatte_, lbhdrErrate_, lbnErrate_}) {
        darken(l);
    }
    const QColor reveal = cmdRispostaCorretta_->property("designColour").value<QColor>();
    SetButtonColour(cmdRispostaCorretta_,
                    ToQColor(Schiarisci(RGB(reveal.red(), reveal.green(), reveal.blue()))));
    darken(lbHdrTempo_);
    darken(lbTempo_);
}

void frmMain::ColoraRisposta(int i, int state) {
    const auto k = static_cast<std::size_t>(i);
    if (!g_oTema || answerState_[k] == state) {
        return;
    }
    answerState_[k] = state;
    const AnswerColours c = ColoriRisposta(*g_oTema, state);
    SetBackground(picRispSide_[k], ToQColor(c.side));
    SetTextColour(lbLetter_[k], ToQColor(c.letter));
    SetBackground(picBoxRisposta_[k], ToQColor(c.box));
    SetTextColour(lbRisposta_[k], ToQColor(c.text));
}

void frmMain::DimensioneQuesito() {
    const int size = QuestionFontSize(frameGeometry().width(), nLenQuesito_);
    QFont f = lbQuesito_->font();
    if (f.pointSize() != size) {
        f.setPointSize(size);
        lbQuesito_->setFont(f);
    }
}

void frmMain::DimensioneRisposte() {
    // All five answers at the smallest size any of them wants.
    int smallest = 100;
    for (const QLabel* l : lbRisposta_) {
        smallest = std::min(
            smallest, AnswerFontSize(frameGeometry().width(), static_cast<int>(l->text().size())));
    }
    for (QLabel* l : lbRisposta_) {
        QFont f = l->font();
        if (f.pointSize() != smallest) {
            f.setPointSize(smallest);
            l->setFont(f);
        }
    }
}

void frmMain::ApplyLayout() {
    RunnerLayoutInput in;
    in.clientWidth = static_cast<int>(width() * TwipsPerPixelX());
    in.clientHeight = static_cast<int>(height() * TwipsPerPixelY());
    in.small = small_;
    in.boxHeight = boxes_.boxHeight;
    const RunnerLayout layout = LayoutRunner(in);
    DimensioneQuesito();
    auto apply = [](QWidget* w, const std::optional<TwipsRect>& r) {
        if (r) {
            Place(w, *r);
        }
    };
    apply(picSide_, layout.picSide);
    apply(picErrata_, layout.picErrata);
    apply(picTop_, layout.picTop);
    lbArgomento_->move(TwipsToPixelsX(layout.lbArgomento.left),
                       TwipsToPixelsY(layout.lbArgomento.top));
    apply(lbQuesito_, layout.lbQuesito);
    apply(cmdSalva_, layout.cmdSalva);
    apply(cmdRispDopo_, layout.cmdRispDopo);
    apply(cmdLeggiBrano_, layout.cmdLeggiBrano);
    apply(cmdRispostaCorretta_, layout.cmdRispostaCorretta);
    if (auto* caption = cmdRispostaCorretta_->findChild<QLabel*>("caption")) {
        caption->setGeometry(cmdRispostaCorretta_->rect().adjusted(4, 4, -4, -4));
    }
    for (std::size_t i = 0; i < 5; ++i) {
        apply(picBoxRisposta_[i], layout.box[i]);
        apply(lbRisposta_[i], layout.answer[i]);
        lbLetter_[i]->move(lbLetter_[i]->x(), layout.letterAtTop ? 0 : TwipsToPixelsY(120));
    }
    // The boxes take box 0's colours until the pointer tracking restores each one's state.
    for (std::size_t i = 1; i < 5; ++i) {
        SetBackground(picBoxRisposta_[i], picBoxRisposta_[0]->palette().color(QPalette::Window));
        SetTextColour(lbRisposta_[i], TextColour(lbRisposta_[0]));
        answerState_[i] = -1;
    }
    DimensioneRisposte();
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyLayout();
}

// An answer is given like a button is pressed: by the left button, released over the box it
// went down on. A right click, or a press dragged off the box, answers nothing.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) {
        return QWidget::eventFilter(watched, event);
    }
    int box = -1;
    for (std::size_t k = 0; k < picBoxRisposta_.size(); ++k) {
        if (watched == picBoxRisposta_[k] || watched == picRispSide_[k] ||
            watched == lbLetter_[k] || watched == lbRisposta_[k]) {
            box = static_cast<int>(k);
        }
    }
    if (box < 0) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return true;
    }
    if (type == QEvent::MouseButtonPress) {
        pressedAnswer_ = box;
        return true;
    }
    const QWidget* target = picBoxRisposta_[static_cast<std::size_t>(box)];
    const bool over =
        target->rect().contains(target->mapFromGlobal(mouse->globalPosition()).toPoint());
    const bool answer = pressedAnswer_ == box && over;
    pressedAnswer_ = -1;
    if (answer) {
        Rispondi(box);
    }
    return true;
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_E) {
        const int i = key - Qt::Key_A;
        if (i < 3 || (i == 3 && NumRisposte() >= 4) || (i == 4 && NumRisposte() >= 5)) {
            Rispondi(i);
        }
        event->accept();
        return;
    }
    if (key == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        RispondiDopo();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    closing_ = true;
    timUI_->stop();
    timCountDown_->stop();
    run_.reset(); // it holds the statistics file open too
    g_oRecordBase.reset();
    g_oDocumento.reset();
    g_oQuesiti.reset();
    g_oTema.reset();
    QWidget::closeEvent(event);
    emit Closed();
}

} // namespace sq

/*
 * Builds the wizard window and walks it through its pages. The constructor sets the run's globals
 * from the command line, builds the band, the page area and the buttons, creates the pages and
 * shows page 1. Any exception there is reported and leaves started_ false. ShowPage is the one
 * path by which a page becomes current: it updates the header texts, resets the buttons, runs the
 * page's Initialize on its first showing and Enter on every showing. Pages may then override the
 * buttons. The window closes only through CloseWizard or while the exit button is enabled.
 */
#include "printwizard/frmMain.h"

#include "platform/MessageBox.h"
#include "platform/qt/DesignLabel.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Screen.h"
#include "printwizard/ModGlobalQP.h"
#include "printwizard/WizardPages.h"
#include "printwizard/WizardState.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace sq::wizard {

namespace {

constexpr int kWidth = 7980;
constexpr int kHeight = 5580;
constexpr int kBandHeight = 960;
constexpr int kContainerHeight = 4060;

void Fill(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
}

} // namespace

frmMain::frmMain(const std::string& commandLine)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmMain");
    // The window deletes itself when it closes, so both a failed start and a finished run free it
    // with close().
    setAttribute(Qt::WA_DeleteOnClose);
    try {
        // In the catch this becomes true, so closeEvent never reads cmdEsci_, which is still null
        // if the failure came before BuildControls.
        m_bCanClose = false;
        setWindowTitle(kProductTitle);
        setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        setWindowFlag(Qt::WindowMaximizeButtonHint, false);
        setFixedSize(TwipsToPixelsX(kWidth), TwipsToPixelsY(kHeight));
        Fill(this, QColor(0, 112, 208));

        const CommandLine line = ParseCommandLine(commandLine);
        // Set before ShowPage(1), which runs the first page's Initialize and Enter.
        g_oMain = this;
        g_sNomeFile = line.nomeFile;
        g_bShuffle = line.shuffle;
        // The page choices go back to their defaults, but g_oStampatest is left as it is.
        g_nFormato = 0;
        g_bMostraArgomenti = g_bMostraCodici = g_bMostraDifficolta = true;

        BuildControls();
        m_colSteps = CreatePages(picContainer_);
        // One flag per page, all false, so each page's Initialize runs only on its first showing.
        m_bInitialized.assign(m_colSteps.size(), false);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Centres the window on the primary screen's available area; with no screen, the
            // default position is kept.
            move(screen->availableGeometry().center() - rect().center());
        }
        ShowPage(1);
        // Reached only when nothing above threw; StartWizard checks this flag.
        started_ = true;
    } catch (const std::exception& e) {
        ShowMessage({std::string("Errore in avvio di ") + kProductTitle + ": " + e.what(),
                     "Attenzione!", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
        m_bCanClose = true;
    }
}

frmMain::~frmMain() {
    if (g_oMain == this) {
        g_oMain = nullptr;
    }
}

void frmMain::BuildControls() {
    auto* band = new QWidget(this);
    band->setObjectName("picHeader");
    Fill(band, QColor(128, 128, 255));
    PlaceTwips(band, 0, 0, kWidth, kBandHeight);
    // The decorative word first, so that the product name and the texts lie over it.
    DesignLabel(band, "quiz", 1950, -780, DesignFont("Arial", 126.75, true), QColor(112, 112, 255),
                "lbDecorazione");
    DesignLabel(band, "Stampatest", 120, -90, DesignFont("Arial", 44.25, true),
                QColor(192, 255, 255), "lbProdotto");
    lbHeader_ =
        DesignLabel(band, QString(), 4950, 90, DesignFont("Arial", 9, true), Qt::white, "lbHeader");
    lbDesc_ = DesignLabel(band, QString(), 4950, 300, DesignFont("Arial", 9), Qt::white, "lbDesc");
    lbDesc_->setWordWrap(true);
    lbDesc_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Gives the description a fixed box of 2850×555 twips, so long descriptions wrap inside the
    // band.
    PlaceTwips(lbDesc_, 4950, 300, 2850, 555);

    picContainer_ = new QWidget(this);
    picContainer_->setObjectName("picContainer");
    PlaceTwips(picContainer_, 0, kBandHeight, kWidth, kContainerHeight);

    auto button = [this](const QString& name, const QString& text, int left, bool bold) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFont(DesignFont("Arial", 9, bold));
        b->setAutoDefault(false);
        PlaceTwips(b, left, 5100, 1305, 435);
        return b;
    };
    cmdWalk_[0] = button("cmdWalk(0)", "<  &Indietro", 3780, false);
    cmdWalk_[1] = button("cmdWalk(1)", "&Avanti  >", 5100, true);
    cmdEsci_ = button("cmdEsci", "Esci", 6630, false);
    connect(cmdWalk_[0], &QPushButton::clicked, this, &frmMain::MoveBack);
    connect(cmdWalk_[1], &QPushButton::clicked, this, &frmMain::MoveOn);
    connect(cmdEsci_, &QPushButton::clicked, this, &frmMain::Exit);
}

IStep* frmMain::CurrentInterface() const {
    // Page numbers run from 1 to the page count; before the first ShowPage the number is 0, so the
    // result is null.
    if (m_nCurrent < 1 || m_nCurrent > static_cast<int>(m_colSteps.size())) {
        return nullptr;
    }
    return dynamic_cast<IStep*>(m_colSteps[static_cast<std::size_t>(m_nCurrent - 1)]);
}

void frmMain::ShowPage(int n) {
    for (QWidget* page : m_colSteps) {
        page->hide();
    }
    // n must lie between 1 and the page count; it is not checked here.
    QWidget* page = m_colSteps[static_cast<std::size_t>(n - 1)];
    page->setGeometry(0, 0, picContainer_->width(), picContainer_->height());
    page->show();
    IStep* step = dynamic_cast<IStep*>(page);
    lbHeader_->setText(step->AHeader());
    lbHeader_->adjustSize();
    lbDesc_->setText(step->ADescription());
    m_nCurrent = n;
    // The buttons are reset before Initialize and Enter, so a page's own SetWizardButtons calls
    // override them; for example, ucsElab turns move-on off again right after it is enabled here.
    RefreshButtons();
    if (!m_bInitialized[static_cast<std::size_t>(n - 1)]) {
        step->Initialize();
        m_bInitialized[static_cast<std::size_t>(n - 1)] = true;
    }
    step->Enter();
}

void frmMain::RefreshButtons() {
    // On the last page, page 7, move-on reads "Fine" and the exit button is disabled.
    const bool last = m_nCurrent == static_cast<int>(m_colSteps.size());
    const IStep* step = CurrentInterface();
    // Back is enabled only after page 1 and when the page is not forward-only; on page 2, for
    // example, it stays off.
    cmdWalk_[0]->setEnabled(m_nCurrent > 1 && step && !step->ForwardOnly());
    cmdWalk_[1]->setEnabled(true);
    cmdWalk_[1]->setText(last ? "&Fine" : "&Avanti  >");
    cmdEsci_->setEnabled(!last);
}

void frmMain::SetButtons(bool bBack, bool bNext, bool bExit) {
    cmdWalk_[0]->setEnabled(bBack);
    cmdWalk_[1]->setEnabled(bNext);
    cmdEsci_->setEnabled(bExit);
}

void frmMain::MoveOn() {
    IStep* step = CurrentInterface();
    // Validate may refuse the move (the layout warning) or save the page's choices (the options
    // page) before the next page is shown.
    if (!step || !step->Validate()) {
        return;
    }
    // On the last page, move-on closes the window instead of showing a next page.
    if (m_nCurrent < static_cast<int>(m_colSteps.size())) {
        ShowPage(m_nCurrent + 1);
    } else {
        CloseWizard();
    }
}

void frmMain::MoveBack() {
    if (m_nCurrent > 1) {
        ShowPage(m_nCurrent - 1);
    }
}

void frmMain::Exit() {
    const std::string title = kProductTitle;
    if (ShowMessage({"Vuoi uscire da " + title + "?", title, MessageIcon::Question,
                     MessageButtons::YesNo, MessageAnswer::No}) == MessageAnswer::Yes) {
        CloseWizard();
    }
}

void frmMain::CloseWizard() {
    m_bCanClose = true;
    close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // A close from outside, such as the title bar, is refused while the exit button is disabled
    // and CloseWizard has not been called; this covers start-up, building and the end page, where
    // only "Fine" closes the window.
    if (!m_bCanClose && !cmdEsci_->isEnabled()) {
        event->ignore();
        return;
    }
    if (g_oMain == this) {
        g_oMain = nullptr;
    }
    QWidget::closeEvent(event);
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // Escape behaves like pressing Esci, question included, and only while that button is enabled.
    if (event->key() == Qt::Key_Escape && cmdEsci_->isEnabled()) {
        cmdEsci_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

frmMain* StartWizard(const std::string& commandLine) {
    // A blank command line opens no window at all.
    if (ParseCommandLine(commandLine).empty) {
        return nullptr;
    }
    auto* window = new frmMain(commandLine);
    // A window whose constructor failed is closed, and therefore deleted, before null is returned.
    if (!window->StartedWell()) {
        window->close();
        return nullptr;
    }
    window->show();
    return window;
}

} // namespace sq::wizard

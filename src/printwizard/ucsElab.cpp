// The building page: it writes the document shortly after it is shown, with every button off
// and the progress bar filling once for the questions and once for the answer grid.
#include "platform/Cp1252.h"
#include "platform/MessageBox.h"
#include "platform/qt/Screen.h"
#include "printwizard/DocumentOutput.h"
#include "printwizard/ModGlobalQP.h"
#include "printwizard/ProgressSlider.h"
#include "printwizard/WizardPages.h"
#include "printwizard/WizardState.h"

#include <QTimer>

namespace sq::wizard {

namespace {

// Errors that are neither the writer's nor the word processor's (a bank text that does not
// decode, memory) are reported under one number.
constexpr int kUnexpectedErrorNumber = 5;

// Error numbers come only from a DocumentError; any other exception gets the number 5. A missing
// word processor gets its own text, which includes the saved path when the document was written
// but not opened.
std::string FailureText(const std::exception& error) {
    const auto* document = dynamic_cast<const DocumentError*>(&error);
    if (document && document->Number() == kErrNoWordProcessor) {
        std::string text = "Errore in fase di creazione del documento: non \xE8 stato possibile "
                           "aprire il documento con un programma di videoscrittura.";
        if (const auto* notOpened = dynamic_cast<const DocumentNotOpened*>(&error)) {
            // The path is converted from UTF-8 to CP1252, matching the encoding of the rest of the
            // message text.
            text += "\r\n\r\nIl documento \xE8 stato salvato in:\r\n" +
                    Utf8ToCp1252(notOpened->Path().string());
        }
        return text + "\r\n\r\nAccertarsi che sul PC sia installato LibreOffice Writer o un altro "
                      "programma di videoscrittura.";
    }
    const int number = document ? document->Number() : kUnexpectedErrorNumber;
    return "Errore inaspettato in fase di creazione del documento: " + std::to_string(number) +
           " - " + error.what();
}

} // namespace

ucsElab::ucsElab(QWidget* parent)
    : WizardPage(parent), timStarter_(new QTimer(this)), slider_(new ProgressSlider(this)) {
    Title(QStringLiteral("Creazione del documento in corso..."), 780, 630, QColor(255, 255, 192));
    slider_->setObjectName("slider");
    slider_->move(TwipsToPixelsX(780), TwipsToPixelsY(1290));
    timStarter_->setObjectName("timStarter");
    // The timer fires every 100 ms, but BuildDocument stops it first, so the build runs once for
    // each Enter.
    timStarter_->setInterval(100);
    connect(timStarter_, &QTimer::timeout, this, &ucsElab::BuildDocument);
}

// Clears the builder's callbacks, which capture this page, before the page goes away.
ucsElab::~ucsElab() {
    ReleasePrinter();
}

QString ucsElab::AHeader() const {
    return QStringLiteral("Attendere!");
}
QString ucsElab::ADescription() const {
    return QStringLiteral("E' in corso l'elaborazione del documento");
}

void ucsElab::Enter() {
    // All buttons stay off while building; the timer lets the page paint before the long build
    // starts.
    SetWizardButtons(false, false, false);
    timStarter_->start();
}

void ucsElab::ReleasePrinter() {
    if (m_oPrinter) {
        // The builder is shared through g_oStampatest, so its callbacks are cleared to stop them
        // from pointing at the slider once the build is over.
        m_oPrinter->OnSetMax = nullptr;
        m_oPrinter->OnSetCurrent = nullptr;
        m_oPrinter = nullptr;
    }
}

void ucsElab::BuildDocument() {
    timStarter_->stop();
    try {
        if (!g_oStampatest) {
            // A missing builder is reported through FailureText as an unexpected error with the
            // number kErrBadArgument.
            throw DocumentError(kErrBadArgument, "nessun quesito caricato");
        }
        m_oPrinter = g_oStampatest.get();
        // The builder sends a new bound and then current values, once for the questions and once
        // for the answer grid; each value lets the window repaint.
        m_oPrinter->OnSetMax = [this](int n) { slider_->SetBarUpper(n); };
        m_oPrinter->OnSetCurrent = [this](int n) { slider_->SetBarValue(n); };
        m_oPrinter->Formato = g_nFormato;
        m_oPrinter->MostraArgomenti = g_bMostraArgomenti;
        m_oPrinter->MostraCodici = g_bMostraCodici;
        m_oPrinter->MostraDifficolta = g_bMostraDifficolta;
        m_oPrinter->Build();
    } catch (const std::exception& e) {
        ShowMessage({FailureText(e), "Attenzione!", MessageIcon::Error, MessageButtons::Ok,
                     MessageAnswer::Ok});
    }
    // These lines run after success and after failure alike, so the wizard reaches the end page
    // either way.
    SetWizardButtons(false, false, true);
    ReleasePrinter();
    GoNext();
}

} // namespace sq::wizard

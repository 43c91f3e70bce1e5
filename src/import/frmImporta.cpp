/*
 * The first import step shows the address read from the import list and two radio options, each
 * with two lines of explanation. Clicking an option paints its texts black and the other option's
 * texts grey, and enables Avanti. Avanti reads which option is checked, closes this window and
 * opens either the download window or the folder window. Every close goes through closeEvent,
 * which reports to the import navigation.
 */
#include "import/frmImporta.h"

#include "import/ImportList.h"
#include "import/ImportNavigation.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Screen.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace sq {

namespace {

// Choose uses kChosen for the picked option's three texts and kOther for the other option's.
const QColor kChosen(0, 0, 0);
const QColor kOther(128, 128, 128);

// The text wraps from the top-left corner, so a long text fills its twip box downward from the
// first line.
QLabel* WrappedLabel(QWidget* parent, const QString& text, const char* name, int left, int top,
                     int width, int height, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    PlaceTwips(label, left, top, width, height);
    return label;
}

// All three text roles are set, so the same helper can colour both radio buttons and labels.
void Paint(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

} // namespace

frmImporta::frmImporta(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmImporta");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Studiaquiz - Selezione file dei Quz"));
    setFixedSize(TwipsToPixelsX(7965), TwipsToPixelsY(6030));

    const QFont text = DesignFont("Arial", 8.25);
    const QFont bold = DesignFont("Arial", 8.25, true);

    auto* lbConcorso = new QLabel(QStringLiteral(" Concorsi Giunta Regionale Lazio"), this);
    lbConcorso->setObjectName("lbConcorso");
    lbConcorso->setFont(DesignFont("Arial", 12, true));
    // Without autoFillBackground the palette's Window colour would not be painted. The banner
    // spans the full 7965-twip width of the window.
    lbConcorso->setAutoFillBackground(true);
    QPalette banner = lbConcorso->palette();
    banner.setColor(QPalette::Window, QColor(0, 0, 128));
    banner.setColor(QPalette::WindowText, QColor(255, 255, 255));
    lbConcorso->setPalette(banner);
    PlaceTwips(lbConcorso, 0, 0, 7965, 480);

    WrappedLabel(this,
                 QStringLiteral("Per funzionare correttamente, e assicurarti una assoluta "
                                "corrispondenza dei quiz con quelli ufficiali pubblicati "
                                "dall'INPS, il software ha bisogno dei file PDF dei quesiti, che "
                                "puoi saricare dal sito INPS a questo indirizzo:"),
                 "Label1", 240, 600, 7485, 720, text);

    ImportList list;
    std::string error;
    LoadImportList(list, error);
    // The field is read-only and centred. It holds the address taken from the import list.
    text1_ = new QLineEdit(ToQString(list.indirizzo), this);
    text1_->setObjectName("Text1");
    text1_->setReadOnly(true);
    text1_->setAlignment(Qt::AlignCenter);
    text1_->setFont(text);
    PlaceTwips(text1_, 240, 1380, 7485, 315);

    // The three arrays are indexed by option: 0 is the files already in a folder, 1 is the
    // automatic download. Avanti relies on index 1 being the download.
    const char* options[2] = {
        "Hai già scaricato manualmente i file da Internet?",
        "Hai una connessione a Internet su questo PC e vuoi scaricare automaticamente i file?"};
    const char* riga1[2] = {
        "Scegli questa opzione se hai già scaricato i file in una cartella del tuo PC.",
        "Con questa opzione Studiaquiz scaricherà i file da Internet in modo del tutto "
        "automatico."};
    const char* riga2[2] = {
        "Il programma ti chiederà di specificare il percorso di almeno uno dei file. Tutti i file "
        "devono trovarsi nella stessa cartella.",
        "E' necessario eseguire questa operazione soltanto una volta (non ti verrà più proposta "
        "in futuro), e prima di procedere devi collegarti a Internet."};
    for (int i = 0; i < 2; ++i) {
        // Each option block is 1560 twips tall, so option 0 starts at 1920 and option 1 at 3480.
        // Its two explanation labels sit 330 and 810 twips below the radio button.
        const int top = 1920 + i * 1560;
        optModo_[i] = new QRadioButton(QString::fromUtf8(options[i]), this);
        optModo_[i]->setObjectName(QStringLiteral("optModo_%1").arg(i));
        optModo_[i]->setFont(bold);
        PlaceTwips(optModo_[i], 240, top, 7485, 300);
        lbRiga1_[i] =
            WrappedLabel(this, QString::fromUtf8(riga1[i]), i == 0 ? "lbRiga1_0" : "lbRiga1_1", 600,
                         top + 330, 7125, 480, text);
        lbRiga2_[i] =
            WrappedLabel(this, QString::fromUtf8(riga2[i]), i == 0 ? "lbRiga2_0" : "lbRiga2_1", 600,
                         top + 810, 7125, 480, text);
        // Each lambda captures its own i, so a click repaints for the option that was clicked.
        connect(optModo_[i], &QRadioButton::clicked, this, [this, i] { Choose(i); });
    }

    cmdAvanti_ = new QPushButton(QStringLiteral("Avanti >"), this);
    cmdAvanti_->setObjectName("cmdAvanti");
    cmdAvanti_->setFont(bold);
    // No option is checked at first, so Avanti stays disabled until the first click reaches
    // Choose.
    cmdAvanti_->setEnabled(false);
    PlaceTwips(cmdAvanti_, 4440, 5220, 1635, 450);
    connect(cmdAvanti_, &QPushButton::clicked, this, &frmImporta::Avanti);
    cmdEsci_ = new QPushButton(QStringLiteral("Esci"), this);
    cmdEsci_->setObjectName("cmdEsci");
    cmdEsci_->setFont(text);
    PlaceTwips(cmdEsci_, 6180, 5220, 1635, 450);
    connect(cmdEsci_, &QPushButton::clicked, this, &QWidget::close);
}

// Both blocks are repainted on every call. Switching options turns the old texts grey and the new
// ones black, and Avanti stays enabled from then on.
void frmImporta::Choose(int modo) {
    for (int i = 0; i < 2; ++i) {
        const QColor& colour = i == modo ? kChosen : kOther;
        Paint(optModo_[i], colour);
        Paint(lbRiga1_[i], colour);
        Paint(lbRiga2_[i], colour);
    }
    cmdAvanti_->setEnabled(true);
}

void frmImporta::Avanti() {
    // This is read before close(), because the window deletes itself once closed. Avanti is
    // enabled only after a choice, so an unchecked option 1 means option 0 was picked.
    const bool download = optModo_[1]->isChecked();
    close();
    if (download) {
        ShowDownloadWindow();
    } else {
        ShowFolderWindow();
    }
}

void frmImporta::closeEvent(QCloseEvent* event) {
    // Not QDialog's: it would reject(), which closes again.
    QWidget::closeEvent(event);
    // Runs for every close, so the navigation hears of each closing of this window.
    ImportWindowClosed();
}

} // namespace sq

// The layout page: two previews with their captions; a click on either chooses that layout.
#include "platform/MessageBox.h"
#include "platform/qt/DesignLabel.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Screen.h"
#include "printwizard/FormatPreview.h"
#include "printwizard/ModGlobalQP.h"
#include "printwizard/WizardPages.h"
#include "printwizard/WizardState.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace sq::wizard {

namespace {

// Number of questions from which the row layout asks for confirmation before moving on.
constexpr int kLargeTest = 500;

// A label that reports a click with the left button.
class ClickLabel : public QLabel {
public:
    ClickLabel(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent), onClick_(std::move(onClick)) {
        setCursor(Qt::UpArrowCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Only the left button chooses, but the base handler still runs for every button.
        if (event->button() == Qt::LeftButton) {
            onClick_();
        }
        QLabel::mousePressEvent(event);
    }

private:
    std::function<void()> onClick_;
};

// Sets only the Window colour, which shows only on labels that fill their background, as the
// pictures do.
void SetBackground(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    label->setPalette(p);
}

} // namespace

ucsFormato::ucsFormato(QWidget* parent) : WizardPage(parent) {
    Title(QStringLiteral("In quale formato vuoi stampare i quiz?"), 420, 240)
        ->setObjectName("lbTop");
    const QString captions[] = {QStringLiteral("Su più righe"), QStringLiteral("Su più colonne")};
    const int lefts[] = {420, 3840};
    for (int i = 0; i < 2; ++i) {
        // The caption and the picture both call Choose with the same index, so a click on either
        // picks that layout.
        auto* caption = new ClickLabel(this, [this, i] { Choose(i); });
        caption->setObjectName(QStringLiteral("lbHeaderFormato(%1)").arg(i));
        caption->setText(captions[i]);
        caption->setFont(DesignFont("Arial", 11.25));
        SetTextColour(caption, QColor(255, 255, 192));
        caption->move(TwipsToPixelsX(lefts[i]), TwipsToPixelsY(690));
        caption->adjustSize();
        lbHeaderFormato_[static_cast<std::size_t>(i)] = caption;

        auto* picture = new ClickLabel(this, [this, i] { Choose(i); });
        picture->setObjectName(QStringLiteral("picFormat(%1)").arg(i));
        picture->setAutoFillBackground(true);
        // Starts in the application's window colour, which stays until a choice recolours it.
        SetBackground(picture, QApplication::palette().color(QPalette::Window));
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(FormatPreview(i));
        PlaceTwips(picture, lefts[i], 990, 3255, 2655);
        picFormat_[static_cast<std::size_t>(i)] = picture;
    }
}

QString ucsFormato::AHeader() const {
    return QStringLiteral("Formato di stampa");
}
QString ucsFormato::ADescription() const {
    return QStringLiteral("Selezionare il formato di stampa dei quesiti");
}

// Runs on the first showing: move-on stays off until a layout is chosen.
void ucsFormato::Initialize() {
    SetWizardButtons(true, false, true);
}

void ucsFormato::Enter() {
    // Back on this page before any choice: moving on would print no questions at all.
    if (g_nFormato == 0) {
        SetWizardButtons(true, false, true);
    }
}

// Recolours both previews and captions: the chosen ones turn green and bold, the other ones turn
// grey and plain.
void ucsFormato::Choose(int index) {
    for (int i = 0; i < 2; ++i) {
        const bool chosen = i == index;
        SetBackground(picFormat_[static_cast<std::size_t>(i)],
                      chosen ? QColor(128, 255, 160) : QColor(128, 128, 128));
        QLabel* caption = lbHeaderFormato_[static_cast<std::size_t>(i)];
        QFont f = caption->font();
        f.setBold(chosen);
        caption->setFont(f);
        caption->adjustSize();
        SetTextColour(caption, chosen ? QColor(160, 255, 160) : QColor(160, 160, 160));
    }
    SetWizardButtons(true, true, true);
    // Index 0 stores 1 ("Su più righe") and index 1 stores 2 ("Su più colonne"), so 0 always means
    // no choice yet.
    g_nFormato = index == 0 ? 1 : 2;
}

bool ucsFormato::Validate() {
    // Only the row layout with at least 500 questions asks. The default answer is No, which keeps
    // the user on this page; 499 questions, or no builder, never ask.
    if (g_oStampatest && g_oStampatest->Quesiti().Count() >= kLargeTest && g_nFormato == 1) {
        return ShowMessage({"Per il formato selezionato e il numero di quesiti da stampare, "
                            "l'operazione potrebbe richiedere alcuni minuti.\r\n"
                            "Si vuole proseguire?",
                            "Attenzione!", MessageIcon::Warning, MessageButtons::YesNo,
                            MessageAnswer::No}) == MessageAnswer::Yes;
    }
    return true;
}

} // namespace sq::wizard

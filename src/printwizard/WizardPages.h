// The seven pages of the print wizard, in the order the frame shows them: start-up (reads the
// hand-off file), welcome, layout, content options, confirmation, building, end.
#pragma once

#include "printwizard/IStep.h"

#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QTimer;

namespace sq::wizard {

class CStampatest;
class ProgressSlider;

// The pages as children of `container`, named "ucStep0" to "ucStep6", hidden.
std::vector<QWidget*> CreatePages(QWidget* container);

// What every page shares: its size and colour, and labels placed in twips.
class WizardPage : public QWidget, public IStep {
    Q_OBJECT
public:
    // The constructor fixes the page's size and colour and leaves the page hidden.
    explicit WizardPage(QWidget* parent);

protected:
    // Titles use bold 14.25-point Arial with the object name "lbTitolo", in white unless a colour
    // is given.
    QLabel* Title(const QString& text, int left, int top, const QColor& colour = Qt::white);
    // Left, top and width are in twips; a width of 0 keeps the text on one line.
    QLabel* Text(const QString& text, int left, int top, int width = 0);
};

class ucsStartup : public WizardPage {
    Q_OBJECT
public:
    explicit ucsStartup(QWidget* parent);
    QString AHeader() const override;
    QString ADescription() const override;
    // Back is allowed here, but Initialize turns every button off while the hand-off file is read.
    bool ForwardOnly() const override { return false; }
    void Initialize() override;
    void Enter() override;

private:
    void ReadHandOff();
    // The timer is a child of the page. It is started by Enter and stopped by ReadHandOff, so it
    // fires once per visit.
    QTimer* timStarter_;
};

class ucsIntro : public WizardPage {
    Q_OBJECT
public:
    explicit ucsIntro(QWidget* parent);
    QString AHeader() const override;
    QString ADescription() const override;
    // Because this is forward-only, the back button stays disabled on the welcome page, and the
    // start-up page cannot be shown again.
    bool ForwardOnly() const override { return true; }
};

class ucsFormato : public WizardPage {
    Q_OBJECT
public:
    explicit ucsFormato(QWidget* parent);
    QString AHeader() const override;
    QString ADescription() const override;
    bool ForwardOnly() const override { return false; }
    void Initialize() override;
    void Enter() override;
    bool Validate() override;

private:
    // Index 0 or 1, the same index used in both arrays below; the choice is stored in g_nFormato
    // as 1 or 2.
    void Choose(int index);
    std::array<QLabel*, 2> lbHeaderFormato_{};
    std::array<QLabel*, 2> picFormat_{};
};

class ucsOpzioni1 : public WizardPage {
    Q_OBJECT
public:
    explicit ucsOpzioni1(QWidget* parent);
    QString AHeader() const override;
    QString ADescription() const override;
    bool ForwardOnly() const override { return false; }
    void Enter() override;
    bool Validate() override;

private:
    QCheckBox* ckArgomenti_;
    QCheckBox* ckNumeri_;
    QCheckBox* ckDifficolta_;
};

class ucsConferma : public WizardPage {
    Q_OBJECT
public:
    explicit ucsConferma(QWidget* parent);
    QString AHeader() const override;
    QString ADescription() const override;
    bool ForwardOnly() const override { return false; }
};

class ucsElab : public WizardPage {
    Q_OBJECT
public:
    explicit ucsElab(QWidget* parent);
    ~ucsElab() override;
    QString AHeader() const override;
    QString ADescription() const override;
    // Forward-only, although Enter turns every button off during the build anyway.
    bool ForwardOnly() const override { return true; }
    void Enter() override;

private:
    void BuildDocument();
    void ReleasePrinter();
    QTimer* timStarter_;
    ProgressSlider* slider_;
    // Does not own the builder: it points into g_oStampatest only while a build runs and is null
    // otherwise.
    CStampatest* m_oPrinter = nullptr;
};

class ucsFine : public WizardPage {
    Q_OBJECT
public:
    explicit ucsFine(QWidget* parent);
    QString AHeader() const override;
    QString ADescription() const override;
    bool ForwardOnly() const override { return true; }
    void Enter() override;
};

} // namespace sq::wizard

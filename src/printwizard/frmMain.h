// The print wizard's one window: a coloured header band with the current page's header and
// description, the page area, and the back, move-on and exit buttons. The frame knows its
// pages only through IStep. Opening it starts the program; closing it ends the program.
#pragma once

#include "printwizard/IStep.h"

#include <QWidget>
#include <array>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace sq::wizard {

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(const std::string& commandLine);
    ~frmMain() override;

    IStep* CurrentInterface() const;
    int CurrentIndex() const { return m_nCurrent; }
    bool StartedWell() const { return started_; }

    void SetButtons(bool bBack, bool bNext, bool bExit);
    void MoveOn();
    void MoveBack();
    void Exit();
    // Closes the window for good, whatever the buttons say.
    void CloseWizard();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ShowPage(int n);
    void RefreshButtons();

    QLabel* lbHeader_ = nullptr;
    QLabel* lbDesc_ = nullptr;
    QWidget* picContainer_ = nullptr;
    std::array<QPushButton*, 2> cmdWalk_{};
    QPushButton* cmdEsci_ = nullptr;

    std::vector<QWidget*> m_colSteps;
    int m_nCurrent = 0;
    std::vector<bool> m_bInitialized;
    bool m_bCanClose = false;
    bool started_ = false;
};

// Starts the wizard on its command line (everything after the program name): nothing when it
// is blank, else the window, shown on its first page. Null when the program must end.
frmMain* StartWizard(const std::string& commandLine);

} // namespace sq::wizard

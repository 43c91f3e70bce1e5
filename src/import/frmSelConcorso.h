// The choice of the competition whose bank the trainer uses, among those the import has
// built. The choice is kept in the preferences and holds at the next start.
#pragma once

#include "import/ImportList.h"

#include <QDialog>
#include <vector>

class QTreeWidget;

namespace sq {

class frmSelConcorso : public QDialog {
    Q_OBJECT
public:
    explicit frmSelConcorso(QWidget* parent = nullptr);

    void reject() override { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Choose();

    std::vector<cConcorso> concorsi_;
    QTreeWidget* lvLista_;
};

} // namespace sq

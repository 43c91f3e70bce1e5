// The conversion window: on its first showing it converts every expected PDF of the source
// folder to text, one converter process at a time, then builds the competitions' banks from
// the texts and offers the choice of competition. Its private conversion folder goes with it.
#pragma once

#include "import/ImportChain.h"

#include <QDialog>
#include <filesystem>

class QLabel;
class QProgressBar;

namespace sq {

class frmImpElabora : public QDialog {
    Q_OBJECT
public:
    explicit frmImpElabora(std::filesystem::path sourceFolder, QWidget* parent = nullptr);

    // Where the converted files are while the window is open (empty before the work starts).
    const std::filesystem::path& ConversionPath() const { return conversion_.Path(); }

    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Run();
    bool Convert(std::vector<ConvertedFile>& converted);

    std::filesystem::path source_;
    ConversionFolder conversion_;
    QLabel* lbStato_;
    QLabel* lbProgress_;
    QProgressBar* pbPro_;
    bool firstActivation_ = true;
    bool working_ = false;
};

} // namespace sq

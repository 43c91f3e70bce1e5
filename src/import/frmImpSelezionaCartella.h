// The folder of files saved by hand: the user picks any one of the official PDF files, and
// the folder it lies in must hold all the expected files.
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>

class QPushButton;

namespace sq {

class frmImpSelezionaCartella : public QDialog {
    Q_OBJECT
public:
    explicit frmImpSelezionaCartella(QWidget* parent = nullptr);

    // True when the folder of `nomeFile` holds every expected file; otherwise tells the user
    // which are missing.
    bool Verifica(const std::filesystem::path& nomeFile);
    const std::filesystem::path& SourceFolder() const { return sourceFolder_; }

    void reject() override { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Avanti();

    std::filesystem::path sourceFolder_;
};

} // namespace sq

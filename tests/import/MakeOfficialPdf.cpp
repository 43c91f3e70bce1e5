// make_official_pdf HEADER_LINES SOURCE.txt TARGET.pdf
//
// Turns a UTF-8 text into an official-style PDF (see OfficialPdf.h). Used by
// tests/data/import/make-fixtures to regenerate the committed fixture PDFs.
#include "OfficialPdf.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "uso: make_official_pdf RIGHE_INTESTAZIONE SORGENTE.txt DEST.pdf\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[2]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_official_pdf: impossibile leggere %s\n", argv[2]);
        return 1;
    }
    QString text = QString::fromUtf8(source.readAll());
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    if (!sq::test::WriteOfficialPdf(lines, std::atoi(argv[1]), QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "make_official_pdf: impossibile scrivere %s\n", argv[3]);
        return 1;
    }
    return 0;
}

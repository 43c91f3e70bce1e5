// Writes plain text lines into a real PDF laid out like an official publication: one line of
// text per printed line, a page header repeated on every page. The import tests and the
// import benchmark feed such files to the PDF-to-text converter.
#pragma once

#include <QString>
#include <QStringList>

namespace sq::test {

// The first `headerLines` lines of `lines` open every page. Needs a QGuiApplication.
bool WriteOfficialPdf(const QStringList& lines, int headerLines, const QString& path);

} // namespace sq::test

/*
 * Draws each line in 9-point type at 12-unit steps, 40 units from the left edge, on A4 pages at 72
 * units per inch. It starts a new page once the pen has passed 40 units above the bottom edge. The
 * first headerLines lines are drawn once at the top of the first page and again on every later
 * page, where newPage adds a blank line below them.
 */
#include "OfficialPdf.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace sq::test {

bool WriteOfficialPdf(const QStringList& lines, int headerLines, const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    writer.setCreator(QStringLiteral("Studiaquiz tests"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(9);
    painter.setFont(font);
    const int lineHeight = 12;
    const int top = 40;
    const int bottom = writer.height() - 40;
    const QStringList header = lines.mid(0, headerLines);
    int y = top;
    auto newPage = [&] {
        y = top;
        for (const QString& h : header) {
            painter.drawText(40, y, h);
            y += lineHeight;
        }
        y += lineHeight; // a gap under the header, as printed pages have
    };
    for (int i = 0; i < headerLines && i < lines.size(); ++i) {
        painter.drawText(40, y, lines[i]);
        y += lineHeight;
    }
    for (int i = headerLines; i < lines.size(); ++i) {
        if (y > bottom) {
            writer.newPage();
            newPage();
        }
        painter.drawText(40, y, lines[i]);
        y += lineHeight;
    }
    return painter.end();
}

} // namespace sq::test

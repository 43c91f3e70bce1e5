/*
 * Paints the small preview pictures of the layout page on a transparent pixmap: a white sheet with
 * a soft shadow, then either numbered questions with four lettered answers beneath, or the same
 * questions as rows of a bordered table with a shaded header. Text is shown as ink or grey bars of
 * varying width rather than letters. Index 0 chooses the paragraph layout; any other index chooses
 * the table.
 */
#include "printwizard/FormatPreview.h"

#include <QFont>
#include <QPainter>

namespace sq::wizard {

namespace {

constexpr int kWidth = 217;
constexpr int kHeight = 177;
const QColor kInk(40, 40, 40);
const QColor kGrey(150, 150, 150);

// A line of "text": a grey bar, since the sheet is too small for letters to be read.
void TextBar(QPainter& p, int x, int y, int width, const QColor& colour = kGrey) {
    p.fillRect(x, y, width, 3, colour);
}

void Label(QPainter& p, int x, int y, const QString& text, bool bold = false) {
    QFont f("Arial");
    f.setPixelSize(9);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(x, y, text);
}

void DrawRows(QPainter& p, const QRect& sheet) {
    int y = sheet.top() + 14;
    const int left = sheet.left() + 8;
    for (int q = 1; q <= 2; ++q) {
        Label(p, left, y + 4, QString::number(q) + ".", true);
        TextBar(p, left + 14, y, sheet.width() - 30, kInk);
        TextBar(p, left + 14, y + 6, sheet.width() - 70, kInk);
        y += 15;
        const char* letters[] = {"A)", "B)", "C)", "D)"};
        for (int a = 0; a < 4; ++a) {
            Label(p, left + 14, y + 4, letters[a]);
            // The formula varies answer widths between 50 and 109 pixels; for example, question 1,
            // answer A gives 50 + 17 % 60 = 67.
            TextBar(p, left + 30, y, 50 + (a * 23 + q * 17) % 60);
            y += 11;
        }
        // Each question takes 15 + 4 * 11 + 8 = 67 pixels, so two questions starting 14 below the
        // top fit the 157-pixel sheet.
        y += 8;
    }
}

void DrawTable(QPainter& p, const QRect& sheet) {
    const int left = sheet.left() + 6;
    const int top = sheet.top() + 10;
    const int widths[] = {14, 62, 24, 24, 24, 24};
    const int rowHeight = 22;
    const int rows = 6;
    int right = left;
    for (int w : widths) {
        right += w;
    }
    // The column widths sum to 172, so the table spans 178 pixels of the 193-pixel sheet.
    p.fillRect(left, top, right - left, 12, QColor(225, 225, 225));
    p.setPen(QPen(kInk, 1));
    const char* headers[] = {"N.", "Domanda", "A", "B", "C", "D"};
    int x = left;
    for (int c = 0; c < 6; ++c) {
        Label(p, x + 3, top + 9, headers[c], true);
        x += widths[c];
    }
    // The header takes 12 pixels and the other five rows 22 each, so the bottom is 122 below the
    // top.
    const int bottom = top + 12 + rowHeight * (rows - 1);
    p.setPen(QPen(kInk, 1));
    p.drawRect(left, top, right - left, bottom - top);
    x = left;
    // Only the five inner column lines are drawn here; the outer edges come from the rectangle.
    for (int c = 0; c < 5; ++c) {
        x += widths[c];
        p.drawLine(x, top, x, bottom);
    }
    for (int r = 0; r < rows - 1; ++r) {
        const int y = top + 12 + r * rowHeight;
        p.drawLine(left, y, right, y);
        Label(p, left + 3, y + 10, QString::number(r + 1));
        TextBar(p, left + widths[0] + 3, y + 5, widths[1] - 8, kInk);
        TextBar(p, left + widths[0] + 3, y + 11, widths[1] - 20 - (r % 3) * 8, kInk);
        x = left + widths[0] + widths[1];
        for (int c = 2; c < 6; ++c) {
            TextBar(p, x + 3, y + 7, widths[c] - 8 - ((r + c) % 3) * 3);
            x += widths[c];
        }
    }
}

} // namespace

QPixmap FormatPreview(int index) {
    QPixmap pixmap(kWidth, kHeight);
    // The transparent fill keeps the margin outside the sheet showing the background behind the
    // picture.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QRect sheet(12, 10, kWidth - 24, kHeight - 20);
    // The shadow is offset 3 pixels and painted first, so the sheet covers all of it except its
    // right and bottom edges.
    p.fillRect(sheet.adjusted(3, 3, 3, 3), QColor(0, 0, 0, 60));
    p.fillRect(sheet, Qt::white);
    if (index == 0) {
        DrawRows(p, sheet);
    } else {
        DrawTable(p, sheet);
    }
    return pixmap;
}

} // namespace sq::wizard

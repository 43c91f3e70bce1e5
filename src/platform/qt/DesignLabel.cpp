/*
 * Creates a plain-text QLabel under `parent` at a twip position, in the given font and colour, and
 * sizes it to its text. SetTextColour edits only the palette's WindowText entry.
 */
#include "platform/qt/DesignLabel.h"

#include "platform/qt/Screen.h"

#include <QLabel>

namespace sq {

QLabel* DesignLabel(QWidget* parent, const QString& text, int leftTwips, int topTwips,
                    const QFont& font, const QColor& colour, const char* objectName) {
    auto* label = new QLabel(text, parent);
    if (objectName) {
        label->setObjectName(objectName);
    }
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    SetTextColour(label, colour);
    label->move(TwipsToPixelsX(leftTwips), TwipsToPixelsY(topTwips));
    // The size is taken after the font is set, so it fits the text as drawn in that font.
    label->adjustSize();
    return label;
}

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    if (p.color(QPalette::WindowText) == colour) {
        return;
    }
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace sq

// Labels as the windows were designed: plain text at a position in twips, in a named font and
// a colour, sized to their text.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace sq {

QLabel* DesignLabel(QWidget* parent, const QString& text, int leftTwips, int topTwips,
                    const QFont& font, const QColor& colour, const char* objectName = nullptr);

// Changes the text colour only when it differs, so that an unchanged label is not repainted.
void SetTextColour(QLabel* label, const QColor& colour);

} // namespace sq

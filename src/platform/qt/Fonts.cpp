/*
 * Builds a QFont whose family list Qt tries in order. The list is the named face first, then
 * substitutes chosen by that name, then DejaVu Sans and the generic Sans Serif as a last resort.
 */
#include "platform/qt/Fonts.h"

#include <QStringList>

namespace sq {

QFont DesignFont(const QString& family, double points, bool bold, bool underline) {
    QFont font;
    QStringList families{family};
    if (family == "Arial" || family == "MS Sans Serif") {
        families << "Liberation Sans"
                 << "Arimo";
    } else if (family == "Arial Black") {
        families << "DejaVu Sans"
                 << "Liberation Sans";
    } else if (family == "Tahoma" || family == "Verdana") {
        families << "DejaVu Sans"
                 << "Liberation Sans";
    }
    families << "DejaVu Sans"
             << "Sans Serif";
    font.setFamilies(families);
    font.setPointSizeF(points);
    // Arial Black is always made bold, so any fallback family still prints heavy.
    font.setBold(bold || family == "Arial Black");
    font.setUnderline(underline);
    return font;
}

} // namespace sq

// Fonts by the names the windows were designed with. Arial, Tahoma, Verdana and the old
// system faces fall back through fontconfig to their metric twins or to DejaVu Sans.
#pragma once

#include <QFont>
#include <QString>

namespace sq {

QFont DesignFont(const QString& family, double points, bool bold = false, bool underline = false);

} // namespace sq

/*
 * Makes Italian the default locale and installs Qt's own qtbase Italian translation. The
 * translator is parented to the application, and it is deleted if it cannot load.
 */
#include "platform/qt/Italian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace sq {

bool LoadItalianTranslation(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    auto* translator = new QTranslator(&app);
    if (!translator->load("qtbase_it", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace sq

/*
 * Loads Qt's French texts and installs them in the running application, which must exist before
 * the call.
 */
#include "gui/app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

bool InstallQtFrenchTranslations(const QString& folder) {
    static QTranslator* installed = nullptr;
    // Only a success is remembered, so after a failure another folder can be tried.
    if (installed) return true;
    const QString where = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_fr"), where)) return false;
    QCoreApplication::installTranslator(translator.get());
    // From here the application, the translator's parent, owns it; a failed load deletes it
    // instead.
    installed = translator.release();
    return true;
}

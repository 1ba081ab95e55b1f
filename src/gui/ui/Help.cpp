#include "gui/ui/Help.h"

#include "core/platform/Message.h"
#include "gui/ui/FenetreAide.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString& baseDirectory() {
    static QString dir;
    return dir;
}
HelpOpener& opener() {
    static HelpOpener o;
    return o;
}
} // namespace

void SetHelpBaseDirectory(const QString& dir) {
    baseDirectory() = dir;
}

QString GetHelpBaseDirectory() {
    return baseDirectory();
}

QString HelpFilePath(int context) {
    const QString name =
        context == kHelpTopics ? QStringLiteral("index.html") : QStringLiteral("%1.html").arg(context);
    return QDir(baseDirectory()).filePath(QStringLiteral("Aide/") + name);
}

bool OpenHelp(int context) {
    if (baseDirectory().isEmpty()) return false;
    const QString path = HelpFilePath(context);
    if (!QFileInfo(path).isFile()) return false;
    if (opener())
        opener()(path);
    else
        CFenetreAide::Affiche(path);
    return true;
}

void ShowHelp(int context) {
    if (!OpenHelp(context)) ShowMessage(kAideNonDisponible, MessageKind::information);
}

HelpOpener SetHelpOpener(HelpOpener o) {
    HelpOpener previous = std::move(opener());
    opener() = std::move(o);
    return previous;
}

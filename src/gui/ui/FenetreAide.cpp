#include "gui/ui/FenetreAide.h"

#include "core/platform/Message.h"
#include "gui/ui/Help.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPointer<CFenetreAide>& fenetre() {
    static QPointer<CFenetreAide> f;
    return f;
}

// A modal dialog blocks every window but its own children, so the help of a dialog opens as a child of
// that dialog; otherwise the window belongs to the main window and closes with the program.
QWidget* proprietaire() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}

// The window whole on the available part of its screen: made smaller when the screen is, and moved back
// when it was placed over the window that asked so low or so far right that it would run off the edge.
void tenirDansLEcran(QWidget* f) {
    const QScreen* ecran = f->screen();
    if (!ecran) return;
    const QRect zone = ecran->availableGeometry();
    const QSize cadre = f->frameGeometry().size() - f->geometry().size();
    f->resize(f->size().boundedTo(zone.size() - cadre));
    const QRect r = f->frameGeometry();
    const int x = std::clamp(r.left(), zone.left(), std::max(zone.left(), zone.right() - r.width() + 1));
    const int y = std::clamp(r.top(), zone.top(), std::max(zone.top(), zone.bottom() - r.height() + 1));
    if (x != r.left() || y != r.top()) f->move(x, y);
}

} // namespace

CFenetreAide* CFenetreAide::GetFenetre() {
    return fenetre();
}

CFenetreAide* CFenetreAide::Affiche(const QString& path) {
    QWidget* parent = proprietaire();
    if (fenetre() && parent == fenetre().data()) parent = fenetre()->parentWidget();
    if (!fenetre()) {
        fenetre() = new CFenetreAide(parent);
    } else if (fenetre()->parentWidget() != parent) {
        const bool visible = fenetre()->isVisible();
        fenetre()->setParent(parent, fenetre()->windowFlags());
        if (visible) fenetre()->show();
    }
    CFenetreAide* f = fenetre();
    f->AffichePage(path);
    f->show();
    tenirDansLEcran(f);
    f->raise();
    f->activateWindow();
    return f;
}

CFenetreAide::CFenetreAide(QWidget* parent) : QWidget(parent, Qt::Window), m_navigateur(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("fenetreAide"));
    setWindowTitle(QStringLiteral("Aide de Molvaria"));
    // Opened from a dialog, the window is its child: without its own sheet the page would take the colours of
    // the dialog's edit fields.
    m_navigateur->setStyleSheet(QStringLiteral("QTextBrowser { background-color: white; color: black; }"));
    resize(680, 620);
    auto* barre = new QToolBar(this);
    barre->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_precedent = barre->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Précédent"));
    m_precedent->setToolTip(QStringLiteral("Revenir à la page lue avant"));
    m_suivant = barre->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Suivant"));
    m_suivant->setToolTip(QStringLiteral("Aller à la page lue après"));
    m_sommaire = barre->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Sommaire"));
    m_sommaire->setToolTip(QStringLiteral("Afficher les rubriques de l'aide"));
    m_precedent->setShortcut(QKeySequence::Back);
    m_suivant->setShortcut(QKeySequence::Forward);
    m_precedent->setEnabled(false);
    m_suivant->setEnabled(false);

    // Links are followed here, so that a missing page gets the program's message and not a blank page.
    m_navigateur->setOpenLinks(false);
    m_navigateur->setOpenExternalLinks(false);
    connect(m_navigateur, &QTextBrowser::anchorClicked, this, &CFenetreAide::onLien);
    connect(m_navigateur, &QTextBrowser::backwardAvailable, m_precedent, &QAction::setEnabled);
    connect(m_navigateur, &QTextBrowser::forwardAvailable, m_suivant, &QAction::setEnabled);
    connect(m_navigateur, &QTextBrowser::sourceChanged, this, &CFenetreAide::onPageChangee);
    connect(m_precedent, &QAction::triggered, m_navigateur, &QTextBrowser::backward);
    connect(m_suivant, &QAction::triggered, m_navigateur, &QTextBrowser::forward);
    connect(m_sommaire, &QAction::triggered, this, &CFenetreAide::onSommaire);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barre);
    layout->addWidget(m_navigateur, 1);
}

void CFenetreAide::AffichePage(const QString& path) {
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (m_navigateur->source() == url)
        m_navigateur->reload();
    else
        m_navigateur->setSource(url);
}

QString CFenetreAide::GetPage() const {
    return m_navigateur->source().toLocalFile();
}

void CFenetreAide::onSommaire() {
    const QString index = HelpFilePath(kHelpTopics);
    if (GetHelpBaseDirectory().isEmpty() || !QFileInfo(index).isFile()) {
        ShowMessage(kAideNonDisponible, MessageKind::information);
        return;
    }
    AffichePage(index);
}

void CFenetreAide::onPageChangee(const QUrl&) {
    const QString titre = m_navigateur->documentTitle();
    setWindowTitle(titre.isEmpty() ? QStringLiteral("Aide de Molvaria")
                                   : QStringLiteral("Aide de Molvaria - ") + titre);
    m_sommaire->setEnabled(QFileInfo(HelpFilePath(kHelpTopics)).isFile());
}

void CFenetreAide::onLien(const QUrl& lien) {
    const QUrl cible = m_navigateur->source().resolved(lien);
    if (!cible.isLocalFile()) {
        QDesktopServices::openUrl(cible);
        return;
    }
    QUrl page = cible;
    page.setFragment(QString());
    if (!QFileInfo(page.toLocalFile()).isFile()) {
        ShowMessage(kAideNonDisponible, MessageKind::information);
        return;
    }
    m_navigateur->setSource(cible);
}

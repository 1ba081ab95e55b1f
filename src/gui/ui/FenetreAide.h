#pragma once

#include <QWidget>

class QAction;
class QTextBrowser;
class QUrl;

// The program's own help window: the French pages of Aide/ read in a text browser, with the previous and
// next pages of the reading and the topics page. It needs nothing outside the program, so help works on a
// machine without a web browser. One window serves the whole run.
class CFenetreAide : public QWidget {
    Q_OBJECT
public:
    // The window of the run, made on first use; null before.
    static CFenetreAide* GetFenetre();
    // Shows the page (an existing file) in the window of the run, raised above the window that asked.
    static CFenetreAide* Affiche(const QString& path);

    explicit CFenetreAide(QWidget* parent = nullptr);

    void AffichePage(const QString& path);
    QTextBrowser* GetNavigateur() const { return m_navigateur; }
    QAction* GetPrecedent() const { return m_precedent; }
    QAction* GetSuivant() const { return m_suivant; }
    QAction* GetSommaire() const { return m_sommaire; }
    // The file shown.
    QString GetPage() const;

private:
    void onSommaire();
    void onPageChangee(const QUrl& url);
    void onLien(const QUrl& url);

    QTextBrowser* m_navigateur;
    QAction* m_precedent;
    QAction* m_suivant;
    QAction* m_sommaire;
};

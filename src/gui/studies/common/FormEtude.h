#pragma once

#include "core/document/MolvariaDoc.h"
#include "gui/app/PageView.h"

#include <QColor>
#include <QRect>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CSimulation;
class QLabel;
class QMenu;
class QPushButton;
class matrice;

// What every study page does alike: the two strips with the common buttons, the name, the graph and memory
// menus, plotting through the document, the memorised simulations, the alert, the messages, the set-up and
// collection commands, the hints and the help. A study's page gives its model and the hooks that read and
// write its own controls, compute and open its set-up dialog.
class CFormEtude : public CPageView {
    Q_OBJECT
public:
    // Control ids shared by the study pages (also the widgets' object names).
    enum : int {
        kBandeHaut = 1114,
        kBandeBas = 1115,
        kNom = 1068,
        kAide = 1086,
        kBaseDonnees = 1087,
        kMessage = 1088,
        kCaracteristiques = 1121,
        kCollection = 1961,
        kTracer = 1705,
        kReseau = 1113,
        kGraphe3D = 1116,
        kResultats = 1110,
        kMemorisation = 1914,
        kGrapheParticulier = 1112,
        kCalculPonctuel = 1109,
        kOptions = 1915,
    };
    // The memory menu reaches four memorised simulations.
    static constexpr int kMemoiresAccessibles = 4;
    static constexpr int kMarge = 8;

    static const QColor kCouleurBande; // the two strips
    static const QColor kCouleurFond;  // page and static texts: palette entry 9
    static const QColor kCouleurEdit;  // edit fields: palette entry 10, with red text
    // Gives an edit field (or a grid) the pages' look: kCouleurEdit behind red text.
    static void ColorerChamp(QWidget* champ);

    // The help context of the common controls; any other id has the page's own.
    static int ContexteAideCommun(int controlId, int contextePage);

    CFormEtude(int pageId, KindSimulation kind, CPageFrame* frame, QWidget* parent = nullptr);
    // A study the document keeps outside the hand-over kinds (the crystal): the page's model is the
    // document's own object, so showing copies nothing in and storing copies nothing out.
    CFormEtude(int pageId, int typeEtude, CPageFrame* frame, QWidget* parent = nullptr);

    KindSimulation GetKind() const { return m_kind; }
    // The study's type code (10 the titration...).
    int GetTypeEtude() const { return m_typeEtude >= 0 ? m_typeEtude : CMolvariaDoc::GetTypeOfKind(m_kind); }
    // The page's model.
    virtual CSimulation& Simulation() = 0;

    void OnInitialUpdate() override;
    void OnUpdate(int hint, const CObject* hintObject) override;
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& cmdUI) override;

    // -1 the active simulation, n from 0 the n-th memorised one.
    void AfficherSimulation(int n);
    // After the model was replaced: controls, enabling, the alert.
    void Actualiser();
    virtual void ActiverControles();
    void ActiverMenuMemoire();
    // Index 0..n-1 one graph of the document, 100 every graph; a negative index does nothing.
    void Tracer(int graphe);
    void OnGrapheChoisi();
    void OnResultats();
    void OnCaracteristiques();
    void OnCollection();
    void OnMessage();
    void OnMemoriser();
    void OnRemplacer();
    void OnEffacerMemoire();

    // "Accés non autorisé ! " and the reason, when refused; the caller then stops its command.
    static bool RefuserSi(bool refus, const std::string& raison);

    int GetIndexMemoire() const { return m_indexMemoire; }
    bool IsChange() const { return m_change; }
    QMenu* GetMenuMemoire() const { return m_menuMemoire; }
    QMenu* GetMenuGraphe() const { return m_menuGraphe; }
    // The control of that id, or null.
    QWidget* Controle(int id) const;

protected:
    // --- the study's hooks ---
    // The model takes a copy of that simulation; false when it is of another class.
    virtual bool CopierSimulation(const CSimulation& source) = 0;
    // A document without this study: the model goes back to its defaults.
    virtual void RepartirDeZero() { Simulation().Reset(); }
    virtual void SimulationVersControles() = 0;
    // False when a typed number was refused (message shown); the model keeps what was read before it.
    virtual bool ControlesVersSimulation() = 0;
    // Computes what the plot draws; false (the study has said why) stops the plot.
    virtual bool CalculerPourTracer() = 0;
    // The study's own run made again from its values, without a word, where a family's curves were computed: a
    // document saved with a family's last run as its study shows its own again.
    virtual void RecalculerEtude() {}
    // Just before the document plots the model on that graph index (100 every graph).
    virtual void AvantTrace(int graphe) { (void)graphe; }
    // Just after the document plotted the model, before the graph module is shown.
    virtual void ApresTrace(int graphe) { (void)graphe; }
    // The study's set-up dialog on the model; true when the model was replaced.
    virtual bool EditerCaracteristiques() = 0;
    // The start of the log line of a plot, before the study's name.
    virtual std::string PrefixeLog() const = 0;
    // The results table; 1 when the user asked for the spreadsheet.
    virtual int AfficherResultats(std::vector<std::string>& titres, matrice& table);
    virtual int ContexteAide(int controlId) const;
    virtual std::string MessageMemoirePleine() const;
    // The set-up buttons of the top strip, left to right.
    virtual std::vector<int> BoutonsBandeHaut() const { return {kCaracteristiques, kCollection}; }
    virtual void OnBaseDonnees();
    // The commands a study may offer; a study that does not offer one keeps its button disabled.
    virtual void OnReseau() {}
    virtual void OnGraphe3D() {}
    virtual void OnCalculPonctuel() {}
    virtual void OnOptions() {}

    // Lays out the strips, their buttons and the name; gives the room left between the name and the bottom
    // strip, and where the top strip's buttons end.
    QRect DisposerPageEtude();
    int GetFinBandeHaut() const { return m_finBandeHaut; }
    void Enregistrer(QWidget* widget, int id);
    QPushButton* Bouton(int id, const QString& texte, const char* bulle);
    QPushButton* BoutonImage(int id, int normal, int survol, const char* bulle);
    void SetNom(const std::string& nom);
    void SetChange(bool change) { m_change = change; }
    // A value the page obtained for the user (from a dialog of its own), as if typed.
    void MarquerSaisie() { m_saisie = true; }
    CMolvariaDoc* document() const;
    bool IsInitialise() const { return m_initialise; }
    // The study takes an id from the document the first time it is handed over or plotted.
    void identifier();
    // Called just before the study fills the graphs.
    void premierTrace();
    // Fills the graphs with the page's study: it takes its id, the graphs it filled are cleared first when asked,
    // and the first plot since the page showed it starts them anew.
    bool TracerEtude(int graphe, bool variante, bool effacer);
    // The family the page's study has just computed, plotted on every graph as TracerEtude does (the axes started
    // anew with axesNeufs), then the graphs shown. Graphs that already show that very family are left as they
    // are, and siMontree is called: plotting it again would only start them anew, losing the scales and
    // constructions put on them.
    bool TracerFamille(bool variante, bool effacer, bool axesNeufs = false,
                       const std::function<void()>& siMontree = {});

    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The study's own layout, after the common one.
    virtual void Disposer() { DisposerPageEtude(); }

private:
    void executerMenu(QPushButton* bouton, QMenu* menu);
    // The page's study to the document on a hint: a set-up study always, an undefined one when the user typed in
    // it or the document already keeps one.
    void remettre();
    // The user's own typing, ticking and choosing on the page mark it: an undefined study is kept only then.
    void suivreSaisies();
    // What was typed goes to the study shown before another is shown.
    void garderSaisie();
    void stockerDansDocument();
    bool grapheActif(int id) const;

    KindSimulation m_kind;
    int m_typeEtude = -1;
    bool m_change = true;
    bool m_premierTrace = true;
    std::vector<std::uint8_t> m_octetsMontres; // the study as the page last showed or handed it over
    int m_indexMemoire = -1;
    bool m_initialise = false;
    bool m_saisie = false; // typed into since the study was shown
    int m_finBandeHaut = 0;
    QMenu* m_menuGraphe = nullptr;
    QMenu* m_menuMemoire = nullptr;
    QLabel* m_labelNom = nullptr;
    std::map<int, QWidget*> m_controles;
};

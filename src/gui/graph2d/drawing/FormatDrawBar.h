#pragma once

#include "core/platform/Geometry.h"

#include <QComboBox>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

class CDrawObj;
class CFormGraphe;
class QGridLayout;
class QMenu;

// The format bar's font box: an editable list of the installed families, each shown in its own face, read
// from the font database when the list first opens or takes the focus rather than at start-up.
class CBoitePolice : public QComboBox {
    Q_OBJECT
public:
    explicit CBoitePolice(QWidget* parent = nullptr);
    // Shows the face, selecting its family once the list is filled.
    void SetPolice(const QString& face);
    void showPopup() override;
    bool EstRemplie() const { return m_remplie; }
    void Remplir();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool m_remplie = false;
};

// What the format bar shows of the graph page's selection: the last object that has each attribute wins;
// without one, white fill, black line and text, 12-point Arial.
struct EtatSelectionFormat {
    COLORREF fond = RGB(255, 255, 255);
    COLORREF trait = RGB(0, 0, 0);
    COLORREF texte = RGB(0, 0, 0);
    std::string police = "Arial";
    int taille = 12;
    friend bool operator==(const EtatSelectionFormat&, const EtatSelectionFormat&) = default;
};
EtatSelectionFormat LireEtatSelection(const std::vector<CDrawObj*>& selection);
// The colours the objects use (fill, line, text), each once, in the objects' order; at most one row of the
// colour menus.
std::vector<COLORREF> LireCouleursObjets(const std::vector<CDrawObj*>& objets);

// A colour button of the format bar: a click sends its command with the colour it shows; its menu offers
// "Automatic" (black), the 40 named colours in 8 columns with their names as tooltips, and "More Colors...".
class CColorMenuButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kColonnes = 8;
    CColorMenuButton(int commande, QAction* action, std::function<void(int)> executer, QWidget* parent = nullptr);
    int GetCommande() const { return m_commande; }
    COLORREF GetCouleur() const { return m_couleur; }
    void SetCouleur(COLORREF couleur);
    // The palette's button of a colour index, for tests.
    QToolButton* GetCase(int index) const;
    QMenu* GetMenu() const { return m_menu; }
    // Where the section "Document's Colors" takes its colours when the menu opens.
    void SetCouleursDocument(std::function<std::vector<COLORREF>()> source) { m_couleursDocument = std::move(source); }
    // The section's buttons as last shown.
    const std::vector<QToolButton*>& GetCasesDocument() const { return m_casesDocument; }

private:
    // The palette is built when the menu first opens (or a test asks for a colour's button): start-up does not
    // pay for three menus of 40 pictures that most sessions never open.
    void construirePalette();
    void choisir(COLORREF couleur);
    void remplirCouleursDocument();
    void autresCouleurs();
    int m_commande;
    COLORREF m_couleur = RGB(0, 0, 0);
    std::function<void(int)> m_executer;
    QMenu* m_menu;
    std::vector<QToolButton*> m_cases;
    std::function<std::vector<COLORREF>()> m_couleursDocument;
    QGridLayout* m_grilleDocument = nullptr;
    std::vector<QToolButton*> m_casesDocument;
};

// The drawing mode's format bar: z-order, the three colour buttons, the font name and size boxes, and the
// line width, dash and arrow popups. Its buttons send the commands of the main frame's routing; its boxes and
// colour buttons follow the graph page's selection, leaving alone a box that holds the focus.
class CFormatDrawBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kBarId = 32792;
    static constexpr int kCommandePolice = 167;
    static constexpr int kCommandeTaille = 168;
    static constexpr int kCouleurTexte = 31840;
    static constexpr int kCouleurFond = 31841;
    static constexpr int kCouleurTrait = 31842;

    using CommandLookup = std::function<QAction*(int id)>;
    using Executer = std::function<void(int id)>;
    using PageSource = std::function<CFormGraphe*()>;

    CFormatDrawBar(CommandLookup commandes, Executer executer, PageSource page, QWidget* parent = nullptr);

    // Builds the buttons again in their order (the toolbar dialog's reset does so too).
    void OnReset();
    // The bar is built when first shown or asked for its buttons: it starts hidden.
    void Remplir();
    void setVisible(bool visible) override;
    // Shows the state, leaving alone the box or button that has the focus.
    void Afficher(const EtatSelectionFormat& etat);
    // Reads the active graph page's selection and shows it.
    void RafraichirSelection();

    CBoitePolice* GetBoitePolice() {
        Remplir();
        return m_police;
    }
    QComboBox* GetBoiteTaille() {
        Remplir();
        return m_taille;
    }
    CColorMenuButton* GetBoutonCouleur(int commande);
    // What the boxes hold: the face, and the size typed or chosen (the page checks it).
    QString GetPolice();
    QString GetTexteTaille();
    int GetLargeurCaractere() const { return m_largeurCaractere; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void suivrePage();
    CommandLookup m_commandes;
    Executer m_executer;
    PageSource m_page;
    int m_largeurCaractere;
    CBoitePolice* m_police = nullptr;
    QComboBox* m_taille = nullptr;
    std::vector<CColorMenuButton*> m_couleurs;
    QPointer<QWidget> m_surfaceSuivie;
    bool m_rempli = false;
};

#pragma once

#include "core/studies/thermo/binary/EditionBinaire.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"

#include <map>
#include <vector>

class CADTable;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;

// "Caractéristiques de la simulation étudiée" of a binary mixture: the kind of diagram by tab, the two pure
// components, the abscissa unit and the kind of mixture with its data. It edits a copy; the page takes
// GetSimulation().
class CDLOGCaracteristiquesBinaire : public CDLOGCaracteristiquesEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 373;
    static constexpr int kHelpContext = 34100;
    enum : int {
        kNom = 1683,
        kOnglets = 1518,
        kFormuleA = 2129, kMasseA = 2130, kTA = 2115, kLA = 2122,
        kFormuleB = 2138, kMasseB = 2139, kTB = 2116, kLB = 2123,
        kLibelleTA = 2131, kUniteTA = 2132, kLibelleLA = 2133, kUniteLA = 2134,
        kLibelleTB = 2135, kLibelleLB = 2136, kUniteLB = 2137, kUniteTB = 2140,
        kMolaire = 2188, kMassique = 2189,
        kIdeal = 2141, kEcart = 2142, kAzeotropie = 2145, kPartiellement = 2149, kNonMiscibles = 2153,
        kComposes = 2154,
        kW = 2076, kXAzeotrope = 2103, kTAzeotrope = 2104, kLibelleTAzeotrope = 2147, kUniteTAzeotrope = 2148,
        kLimiteGauche = 2155, kLimiteDroite = 2156, kXMiscibilite = 2107, kTMiscibilite = 2108,
        kLibelleXMiscibilite = 2157, kLibelleTMiscibilite = 2158,
        kXEutectique = 2105, kTEutectique = 2106, kLibelleXEutectique = 2150, kLibelleTEutectique = 2151,
        kNombreComposes = 2161,
    };

    explicit CDLOGCaracteristiquesBinaire(QWidget* parent = nullptr);

    void SetSimulation(const CBinaire& binaire);
    const CBinaire& GetSimulation() const { return m_binaire; }
    CSimulation& Simulation() override { return m_binaire; }

    int GetOnglet() const { return m_onglet; }
    int GetChoix() const;
    QLineEdit* Champ(int id) const;
    QLabel* Libelle(int id) const;
    QRadioButton* Radio(int id) const;
    QTabBar* GetOnglets() const { return m_onglets; }
    CADTable* GetGrilleComposes() const { return m_composes; }
    CADTable* GetGrilleEutectiques() const { return m_eutectiques; }

public slots:
    // A tab chosen by the user takes that tab's defaults.
    void OnOnglet(int onglet);
    void OnChoixType();
    void OnNombreComposes();
    void OnBaseDeDonnees() override;

protected:
    void RestaurerInitiale() override { m_binaire = m_initial; }
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    bool EditerCache() override;
    void ApresNouvelle() override;

private:
    void montrerOnglet(int onglet, bool defauts);
    // The component's data from the thermodynamic table. A formula the user typed and the table does not know
    // is said and leaves the fields as they are; on a tab change the fields take what the tab holds for it.
    void rechercherFormule(bool a, bool saisie);
    // What the user typed in the components' temperature and heat fields of a tab, kept while he looks at
    // another one and given back on his return, for as long as the formula stays the same.
    void retenirSaisies(int onglet);
    void reprendreSaisies(int onglet);
    // The end of typing in a formula field: a look-up when its text changed since the last one.
    void formuleSaisie(bool a);
    void garderValeur(int id, double valeur, int decimales);
    void garderValeurs();
    EditionBinaire::Saisie lireSaisie() const;
    void dimensionnerGrilles(int n);

    CBinaire m_binaire;
    CBinaire m_initial;
    int m_onglet = -1;
    bool m_remplissage = false;
    // The formula texts last looked up (or shown from the study), A then B.
    QString m_formulesCherchees[2];
    // Whether the study's component temperatures and heats are melting ones (solid-liquid) rather than
    // boiling ones: a study holds one transition per component.
    bool m_temperaturesFusion = false;
    struct Saisi {
        QString formule, texte;
    };
    std::map<std::pair<int, int>, Saisi> m_saisis; // by tab and field
    QTabBar* m_onglets = nullptr;
    QButtonGroup* m_types = nullptr;
    QButtonGroup* m_unites = nullptr;
    CADTable* m_composes = nullptr;
    CADTable* m_eutectiques = nullptr;
    std::map<int, QLineEdit*> m_champs;
    std::map<int, QLabel*> m_libelles;
    std::map<int, QRadioButton*> m_radios;
    // The fields of each kind choice, shown with it.
    std::vector<std::vector<QWidget*>> m_champsType;
};

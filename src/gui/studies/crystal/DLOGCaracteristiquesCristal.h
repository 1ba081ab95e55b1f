#pragma once

#include "core/studies/crystal/Cristal.h"
#include "core/studies/crystal/EditionCristal.h"
#include "gui/studies/common/DLOGCacheEtude.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"
#include "gui/ui/ADTable.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;
class QTabWidget;

// The atoms of one motif group: label, radius, colour (a button cell painted in the atom's colour) and the
// offsets from the group's origin, in pm.
class CTableMotif : public CADTable {
    Q_OBJECT
public:
    enum : int { kFormule = 0, kRayon = 1, kCouleur = 2, kX = 3, kY = 4, kZ = 5 };
    enum : int { kMsgMemeEtiquette = 3231 };
    explicit CTableMotif(QWidget* parent = nullptr);
    void SetCouleur(int row, COLORREF couleur);
    COLORREF GetCouleur(int row) const;

signals:
    void CouleurChoisie(int row, unsigned couleur);
    // A radius menu choice wrote the row's radius cell.
    void RayonChoisi(int row);
    void MemeEtiquette(int row);

protected:
    void OnSetup() override;
    std::unique_ptr<QMenu> OnMenuStart(int col, int row, int section) override;
    void OnMenuCommand(int col, int row, int section, int item) override;
};

// "Données à cacher en mode élève" of the crystal: the buttons alone, the code given back as it came.
class CDLOGCacheCristal : public CDLOGCacheBoutons {
    Q_OBJECT
public:
    explicit CDLOGCacheCristal(QWidget* parent = nullptr) : CDLOGCacheBoutons(50, parent) {}
};

// "Caractéristiques de la simulation étudiée" of the crystal: lattice, motif and added atoms on a working
// copy; the page takes the copy back on "Valider".
class CDLOGCaracteristiquesCristal : public CDLOGCaracteristiquesEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 374;
    enum : int {
        kNom = 1683,
        kFormule = 2212,
        kMetallique = 1030,
        kListe = 2201,
        kA = 2076,
        kB = 150,
        kC = 2046,
        kAlpha = 1664,
        kBeta = 1665,
        kGamma = 1530,
        kMasse = 2250,
        kMultiplicite = 2251,
        kVolume = 2252,
        kMasseVolumique = 2253,
        kCompacite = 2254,
        kNbNoeuds = 2209,
        kNbGroupes = 2219,
        kOngletsGroupes = 2220,
        kOrigineX = 2225,
        kOrigineY = 2228,
        kOrigineZ = 2229,
        kNbAtomes = 2231,
        kNbAjouts = 2236,
        kOngletsAjouts = 2237,
        kSymbole = 2244,
        kRayonAjout = 2245,
        kNbPositions = 2246,
        kCouleurAjout = 2247,
        kPages = 2200,
    };
    // Counts beyond these are refused: no real crystal comes near.
    static constexpr int kMaxGroupes = 1000;
    static constexpr int kMaxAtomesGroupe = 100;
    static constexpr int kMaxAjouts = 100;
    static constexpr int kMaxPositions = 1000;

    explicit CDLOGCaracteristiquesCristal(QWidget* parent = nullptr);

    void SetCristal(const CCristal& cristal);
    const CCristal& GetCristal() const { return m_cristal; }
    CSimulation& Simulation() override { return m_cristal; }

    // Also the steps a test drives.
    void ChoisirType(int type);
    void ChoisirReseau(int index);
    void AfficherPage(int page);
    void ChoisirGroupe(int groupe);
    void ChoisirAjout(int ajout);
    void RemplirChamps();
    QComboBox* GetListe() const { return m_liste; }
    CADTable* GetGrilleNoeuds() const { return m_noeuds; }
    CTableMotif* GetGrilleMotif() const { return m_motif; }
    CADTable* GetGrilleAjouts() const { return m_ajouts; }
    QLineEdit* Champ(int id) const;
    int GetPage() const { return m_page; }
    int GetGroupe() const { return m_groupe; }
    int GetAjoutCourant() const { return m_ajoutCourant; }

    void accept() override;

protected:
    void RestaurerInitiale() override { m_cristal = m_initial; }
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    bool EditerCache() override;

private:
    QLineEdit* champ(QWidget* parent, int id, bool lectureSeule = false);
    void remplirListe();
    void derivees();
    void activerMaille();
    void onLongueur(int id);
    void onAngle(int id);
    void onFormule();
    void onMasse();
    void appliquerNbNoeuds(int n);
    void appliquerNbGroupes(int n);
    void appliquerNbAtomes(int n);
    void appliquerNbAjouts(int n);
    void appliquerNbPositions(int n);
    void remplirMotif();
    void remplirPositions();
    void visibiliteAjouts();
    void onOrigine();
    void onNoeudEdite(int row);
    void onMotifEdite(int col, int row);
    void onAjoutEdite(int row);
    void onMemeEtiquette(int row);
    void onCouleurAjout();

    CCristal m_cristal;
    CCristal m_initial;
    int m_typeListe = -1;
    std::vector<EditionCristal::EntreeReseau> m_entrees;
    int m_page = 0;
    int m_groupe = 0;
    int m_ajoutCourant = -1;
    bool m_remplissage = false;

    QRadioButton* m_types[4] = {};
    QComboBox* m_liste = nullptr;
    QTabWidget* m_pages = nullptr;
    QTabBar* m_ongletsGroupes = nullptr;
    QTabBar* m_ongletsAjouts = nullptr;
    QWidget* m_zoneAjout = nullptr;
    QLabel* m_legendeAjout = nullptr;
    CADTable* m_noeuds = nullptr;
    CTableMotif* m_motif = nullptr;
    CADTable* m_ajouts = nullptr;
    QPushButton* m_boutonCouleur = nullptr;
};

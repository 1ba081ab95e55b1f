#pragma once

#include "core/numeric/Matrice.h"
#include "core/platform/Geometry.h"
#include "core/studies/crystal/SystemeCristallin.h"

// A cell: its system, its lattice mode with the nodes listed inside one cell besides the origin node, and
// three families of interstitial sites (cubic, octahedral, tetrahedral). Positions are fractions of the
// cell edges; a family's count is the number of rows the scene reads from its table, which may hold more.
class CMaille : public CSystemeCristallin {
    DECLARE_SERIAL(CMaille)
public:
    enum : int {
        kModeP = 0,
        kModeI = 1,
        kModeC = 2,
        kModeF = 3,
        kModeHexagonalCompact = 4,
        kModePrismeHexagonal = 5,
        kModeDiamant = 6,
        kModeGraphite = 7,
        kModeNaCl = 10
    };

    // Node and site counts read from a file beyond this are refused: no lattice comes near.
    static constexpr int kMaxNoeuds = 1000;

    CMaille() { CMaille::Initialise(); }
    CMaille(const CMaille&) = default;
    CMaille& operator=(const CMaille&) = default;

    void Initialise();

    // Builds the node table of the mode; another mode value is stored alone and keeps the table.
    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    // 1, 2, 4 or 8; only a lower bound for the modes without a fixed count.
    int GetNbNoeudsParMaille() const;
    // n nodes per cell in all, the origin included: refused when n <= 0 or n <= GetNbNoeudsParMaille(); the
    // rows kept, new rows at the origin.
    void SetNbNoeuds(int n);
    void SetNoeud(int i, double x, double y, double z);
    int GetNbNoeuds() const { return m_nbNoeuds; }
    void GetNoeud(int i, double& x, double& y, double& z) const;

    int GetNbSitesCubiques() const { return m_nbSitesCubiques; }
    COLORREF GetCouleurSitesCubiques() const { return m_couleurSitesCubiques; }
    double GetRayonSitesCubiques() const { return m_rayonSitesCubiques; }
    void GetSiteCubique(int i, double& x, double& y, double& z) const;
    int GetNbSitesOctaedriques() const { return m_nbSitesOctaedriques; }
    COLORREF GetCouleurSitesOctaedriques() const { return m_couleurSitesOctaedriques; }
    double GetRayonSitesOctaedriques() const { return m_rayonSitesOctaedriques; }
    void GetSiteOctaedrique(int i, double& x, double& y, double& z) const;
    int GetNbSitesTetraedriques() const { return m_nbSitesTetraedriques; }
    COLORREF GetCouleurSitesTetraedriques() const { return m_couleurSitesTetraedriques; }
    double GetRayonSitesTetraedriques() const { return m_rayonSitesTetraedriques; }
    void GetSiteTetraedrique(int i, double& x, double& y, double& z) const;
    void SetCouleurSitesCubiques(COLORREF c) { m_couleurSitesCubiques = c; }
    void SetCouleurSitesOctaedriques(COLORREF c) { m_couleurSitesOctaedriques = c; }
    void SetCouleurSitesTetraedriques(COLORREF c) { m_couleurSitesTetraedriques = c; }

    // Cell builders: each starts from the reset cell, so sites of two builders never mix.
    void CubiqueP(double a);
    void CubiqueI(double a);
    void CubiqueF(double a);
    void HexagonaleP(double a, double c);
    // c = 0 takes the ideal ratio c = a·√(8/3).
    void HexagonaleCompacte(bool prisme, double a, double c);
    void QuadratiqueP(double a, double c);
    void QuadratiqueI(double a, double c);
    void RhomboedriqueP(double a, double alpha);
    void OrthorhombiqueP(double a, double b, double c);
    void OrthorhombiqueI(double a, double b, double c);
    void OrthorhombiqueC(double a, double b, double c);
    void OrthorhombiqueF(double a, double b, double c);
    void MonocliniqueP(double a, double b, double c, double beta);
    void MonocliniqueC(double a, double b, double c, double beta);
    void TricliniqueP(double a, double b, double c, double alpha, double beta, double gamma);
    void Diamant(double a);
    void Graphite(double a, double c);

    void Serialize(CArchive& ar) override;

private:
    static void getRow(const matrice& m, int i, double& x, double& y, double& z);

    int m_mode = 0;
    int m_nbNoeuds = 0;
    matrice m_noeuds{1, 3};
    int m_nbSitesCubiques = 0;
    COLORREF m_couleurSitesCubiques = RGB(0, 255, 0);
    double m_rayonSitesCubiques = 0.0;
    matrice m_sitesCubiques{1, 3};
    int m_nbSitesOctaedriques = 0;
    COLORREF m_couleurSitesOctaedriques = RGB(0, 255, 255);
    double m_rayonSitesOctaedriques = 0.0;
    matrice m_sitesOctaedriques{1, 3};
    int m_nbSitesTetraedriques = 0;
    COLORREF m_couleurSitesTetraedriques = RGB(125, 0, 125);
    double m_rayonSitesTetraedriques = 0.0;
    matrice m_sitesTetraedriques{1, 3};
};

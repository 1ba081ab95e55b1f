#pragma once

#include "core/numeric/Matrice.h"
#include "core/numeric/Vecteur.h"
#include "core/simulation/Simulation.h"
#include "core/studies/crystal/Ajout.h"
#include "core/studies/crystal/Maille.h"
#include "core/studies/crystal/Motif.h"
#include "core/studies/crystal/PlanEmpilement.h"

#include <memory>
#include <string>
#include <vector>

// The values of a crystal's collection row, by column: [Nom], [Formule], [Masse], [Type], [TypeStructure],
// the six cell values, [nbMotif], [nbAjout], and the motif and added-atom texts before the collection cuts
// them into their three columns each.
struct LigneCristal {
    std::string nom;
    std::string formule;
    double masse = 0.0;
    int type = 0;
    int typeStructure = 0;
    double a = 0.0, b = 0.0, c = 0.0, alpha = 0.0, beta = 0.0, gamma = 0.0;
    int nbMotif = 0;
    int nbAjout = 0;
    std::string motif;
    std::string ajout;
};

// The crystallography study (type 50): a cell, a motif repeated on its lattice nodes, added atoms, kept
// planes and polyhedra, and the scene of a block of cells built from them. Lengths and radii in pm, angles in
// degrees, positions of nodes, sites and added atoms in fractions of the cell edges.
//
// The scene tables are derived data: ConstruitScene rebuilds them from the rest, and they are not saved.
class CCristal : public CSimulation {
    DECLARE_SERIAL(CCristal)
public:
    enum : int { kMetallique = 0, kIonique = 1, kCovalent = 2, kMoleculaire = 3 };
    // The kind of a scene row: the compactness and the neighbours look at motif and added atoms only.
    enum GenreLigne : int { kAtomeMotif = 0, kAtomeAjoute = 1, kCentreSite = 2 };
    // Columns of the atoms table.
    enum : int { kColAffiche = 5, kColCouleur = 6, kColMarque = 7, kColSelection = 9, kNbColonnesAtomes = 10 };
    static constexpr int kMaxMaillesParAxe = 20;
    // A scene beyond this many rows is not built (an absurd motif times a large block).
    static constexpr int kMaxLignesScene = 2'000'000;

    CCristal();
    CCristal(const CCristal& source);
    // Copies everything but the current plane.
    CCristal& operator=(const CCristal& source);
    ~CCristal() override = default;

    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CCristal>(*this); }
    void Copy(const CCristal& source) { *this = source; }
    void Reset() override;
    // A crystal draws no 2D curve.
    int PlotGraphe(CDataGraphe& graphe) override;
    // Version 2 written; version 1 (no planes nor polyhedra, an integer radius percentage) read.
    void Serialize(CArchive& ar) override;

    // The crystal's own name (its collection column), apart from the simulation's name.
    void SetNom(const std::string& nom) { m_nomCristal = nom; }
    const std::string& GetNom() const { return m_nomCristal; }
    void SetFormule(const std::string& formule) { m_formule = formule; }
    const std::string& GetFormule() const { return m_formule; }
    CMaille* GetMaille() { return &m_maille; }
    const CMaille* GetMaille() const { return &m_maille; }
    CMotif* GetMotif() { return &m_motif; }
    const CMotif* GetMotif() const { return &m_motif; }
    CAjoutListe* GetAjouts() { return &m_ajouts; }
    const CAjoutListe* GetAjouts() const { return &m_ajouts; }
    CPlanEmpilement* GetPlan() { return &m_plan; }
    const CPlanEmpilement* GetPlan() const { return &m_plan; }
    int GetTypeCristal() const { return m_typeCristal; }
    void SetTypeCristal(int type) { m_typeCristal = type; }
    int GetCodeModele() const { return m_codeModele; }
    void SetMasseMolaireStockee(double masse) { m_masseMolaire = masse; }
    double GetMasseMolaireStockee() const { return m_masseMolaire; }
    double GetPourcentageRayons() const { return m_pourcentageRayons; }
    void SetPourcentageRayons(double p) { m_pourcentageRayons = p; }
    int GetContourMaille() const { return m_contourMaille; }
    void SetContourMaille(int c) { m_contourMaille = c; }
    int GetOptionsSites() const { return m_optionsSites; }
    int GetOptionsPolyedres() const { return m_optionsPolyedres; }
    void SetOptionsPolyedres(int options) { m_optionsPolyedres = options; }
    const std::vector<std::string>& GetOctaedres() const { return m_octaedres; }
    const std::vector<std::string>& GetTetraedres() const { return m_tetraedres; }
    const std::vector<std::unique_ptr<CPlanEmpilement>>& GetPlans() const { return m_plans; }
    // Keeps a copy of the plane among the crystal's planes.
    void AjoutePlan(const CPlanEmpilement& plan) { m_plans.push_back(std::make_unique<CPlanEmpilement>(plan)); }
    void GetDirection(double& x, double& y, double& z) const;
    void SetDirection(double x, double y, double z);

    // Reset, then the predefined model of that code with its default cell; an unknown code stays stored on
    // the reset crystal.
    void ChoisirModele(int code);
    // The palette colour of a collection-text keyword ("m", "a1", "c2"...); false for another text.
    static bool CouleurPalette(const std::string& motCle, COLORREF& couleur);
    void SaveToRecord(LigneCristal& ligne);
    // False, with a reset crystal, when a count of the row is beyond the limits of real crystals.
    bool LoadFromRecord(const LigneCristal& ligne);

    // The predefined models.
    void ModeleCubique(double a);
    void ModeleCubiqueCentre(double a);
    void ModeleCubiqueFacesCentrees(double a);
    void ModeleHexagonal(double a, double c);
    void ModeleHexagonalCompact(bool prisme, double a, double c);
    void ModeleQuadratique(double a, double c);
    void ModeleQuadratiqueCentre(double a, double c);
    void ModeleRhomboedrique(double a, double alpha);
    void ModeleOrthorhombique(double a, double b, double c);
    void ModeleOrthorhombiqueCentre(double a, double b, double c);
    void ModeleOrthorhombiqueBaseCentree(double a, double b, double c);
    void ModeleOrthorhombiqueFacesCentrees(double a, double b, double c);
    void ModeleMonoclinique(double a, double b, double c, double beta);
    void ModeleMonocliniqueBaseCentree(double a, double b, double c, double beta);
    void ModeleTriclinique(double a, double b, double c, double alpha, double beta, double gamma);
    void ModeleDiamant(double a);
    void ModeleChlorureCesium(double a);
    void ModeleChlorureSodium(double a);
    void ModeleBlende(double a);
    void ModeleFluorine(double a);
    void ModeleGraphite(double a, double c);
    void ModeleWurtzite(double a, double c);
    void ModeleGlaceI();
    void ModeleGlaceDiamant();
    void ModeleCarboglace();
    void ModeleDiiode();
    void ModelePerovskite();
    void ModeleSpinelle();
    void ModeleSpinelleInverse();
    struct Ion {
        std::string etiquette;
        COLORREF couleur = 0;
        double rayon = 0.0;
    };
    void ModeleTypeSpinelle(int code, const std::string& nom, const std::string& formule, double masse, double a,
                            const Ion& A, const Ion& B1, const Ion& B2, const Ion& X);
    // Never builds: no element of the database has a lattice code.
    bool ModeleElement(const std::string& symbole, int code);

    // The scene of the block of cells. False, with an empty scene, beyond kMaxLignesScene rows.
    bool ConstruitScene();
    // Refused (false, nothing changed) outside 0 … kMaxMaillesParAxe.
    bool SetNbMailles(int nx, int ny, int nz);
    void GetNbMailles(int& nx, int& ny, int& nz) const;
    void SetAffichageSitesCubiques(bool affiche);
    void SetAffichageSitesOctaedriques(bool affiche);
    void SetAffichageSitesTetraedriques(bool affiche);
    bool GetAffichageSitesCubiques() const { return (m_optionsSites & 1) != 0; }
    bool GetAffichageSitesOctaedriques() const { return (m_optionsSites & 2) != 0; }
    bool GetAffichageSitesTetraedriques() const { return (m_optionsSites & 4) != 0; }
    // Every row shown in its own colour, unmarked, unselected.
    void AnnuleOperationsPlan();
    // Also drops the kept planes.
    void InitialiseAffichage();

    // g/mol; computed once from the formula when 0 and kept.
    double GetMasseMolaire();
    // Formula units per cell, counted on the scene.
    int GetNbMotifs() const;
    // kg/m³; 0 with added atoms or a cell without volume.
    double GetMasseVolumique();
    // 0 with added atoms or a cell without volume; site centres never count.
    double GetCompacite() const;
    // The size of the shown atoms along the widest of the three Cartesian axes (pm); when there is nothing
    // to measure, the block's diagonal, else 1, so that a scale made from it is always finite and positive.
    double GetEtendue() const;

    // Tools on the scene's display (columns 5, 6, 7 and 9 of the atoms table), the current and kept planes,
    // the direction and the polyhedra; never on the cell, motif or added atoms. A row index outside the
    // table makes a tool do nothing.
    //
    // Plane operations on the current plane: 1 isolate, 2 colour (value a COLORREF), 3 mark, 10 direction
    // := the plane's normal, 20 cut off the positive side, 30 keep a copy. A plane without a normal
    // (A = B = C = 0) does nothing.
    void OperationPlan(int code, double value);
    // The current plane through three rows (the given one when >= 0, then the selected rows in table order),
    // then OperationPlan for codes 1, 2, 10, 20 and 30. Nothing with fewer than three rows.
    void OperationPlanSelection(int code, int ligne, double value);
    int GetNbSelectionnes() const;
    // 0 hide, 1 flip the selection, 2 colour (and every selected row), 3 mark, 10 direction := the row's
    // block coordinates, 11 direction from the row to the first selected one, 20 distance dialog (right-angled
    // cells only), 22 neighbours dialog, 41 and 44 coordination polyhedron.
    void CommandeAtome(int code, int ligne, double value);
    // 0 display as built and no kept plane, 1 nothing selected, 40 no polyhedron, 42 and 43 the octahedron of
    // the first or of every row of coordination 6, 45 and 46 the tetrahedron of coordination 4.
    void CommandeScene(int code);
    // The row's label and block coordinates; with calcul, its coordination number when its nearest neighbours
    // surround it (their centroid within 1 pm of it), else -1. False, with a French text, for a row outside
    // the table.
    bool GetInfoAtome(int ligne, std::string& texte, int& coordination, bool calcul) const;
    // The rows at the nearest distance (within 1 pm) from the row, in table order; site centres are never
    // neighbours.
    std::vector<int> GetVoisins(int ligne) const;
    // Six neighbours give an octahedron (vertices in opposite pairs), four a tetrahedron; the code is unused.
    void AjoutePolyedre(int code, int ligne);
    // Octahedra first, then tetrahedra. Each query answers 0 (outputs left untouched) for a polyhedron
    // outside the lists, one whose rows are no longer in the scene, or when its bit of optionsPolyedres
    // (0 bonds, 1 edges, 2 faces) is clear. Positions are Cartesian, pm.
    int GetNbPolyedres() const;
    int GetNbLiaisons(int p) const;
    int GetNbAretes(int p) const;
    int GetNbFaces(int p) const;
    void GetLiaison(int p, int k, double& xc, double& yc, double& zc, double& x, double& y, double& z) const;
    void GetArete(int p, int k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) const;
    // Turned so that its normal points away from the centre.
    void GetFace(int p, int k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2, double& x3,
                 double& y3, double& z3) const;

    // A polyhedron read once, for callers that draw every bond, edge and face of many polyhedra: its rows
    // (centre first; none when the queries above would answer 0) and the vertex numbers of its edges.
    struct PolyedreLu {
        int nbLignes = 0; // 0, 5 (tetrahedron) or 7 (octahedron)
        int lignes[7] = {};
        // The edges found, in query order: any pair of vertices that are not opposite, so up to 15 when the
        // entry's vertices are not in opposite pairs; the count announced stays 12 or 6.
        int nbAretes = 0;
        int aretes[15][2] = {};
    };
    PolyedreLu LitPolyedre(int p) const;
    // The queries above on a polyhedron already read: the same answers.
    int GetNbLiaisons(const PolyedreLu& poly) const;
    int GetNbAretes(const PolyedreLu& poly) const;
    int GetNbFaces(const PolyedreLu& poly) const;
    void GetLiaison(const PolyedreLu& poly, int k, double& xc, double& yc, double& zc, double& x, double& y,
                    double& z) const;
    void GetArete(const PolyedreLu& poly, int k, double& x1, double& y1, double& z1, double& x2, double& y2,
                  double& z2) const;
    void GetFace(const PolyedreLu& poly, int k, double& x1, double& y1, double& z1, double& x2, double& y2,
                 double& z2, double& x3, double& y3, double& z3) const;
    // pm; -1 when either row is outside the table.
    double GetDistance(int ligne1, int ligne2) const;

    // Scene tables.
    int GetNbAtomes() const { return m_nbAtomes; }
    int GetNbNoeudsScene() const { return m_nbNoeudsScene; }
    const matrice& GetAtomes() const { return m_atomes; }
    matrice& GetAtomes() { return m_atomes; }
    const matrice& GetNoeudsScene() const { return m_noeudsScene; }
    const matrice& GetPositionsAtomes() const { return m_positionsAtomes; }
    const matrice& GetPositionsNoeuds() const { return m_positionsNoeuds; }
    const vecteur& GetRayonsAtomes() const { return m_rayonsAtomes; }
    const vecteur& GetCouleursAtomes() const { return m_couleursAtomes; }
    const std::vector<std::string>& GetEtiquettesAtomes() const { return m_etiquettesAtomes; }
    GenreLigne GetGenreLigne(int j) const;
    // The Cartesian position (pm) of fractional block coordinates with an offset along the axes, in the frame
    // of the scene (the block centred on the origin).
    void Cartesien(double u, double v, double w, double dx, double dy, double dz, double& x, double& y,
                   double& z) const;

private:
    struct Repere;
    Repere repere() const;
    void identite(const std::string& nom, const std::string& formule, double masse, int type, int code);
    void motifModeleReseau(double rayon);
    void scenePrisme(const Repere& r, bool compter, int& n, int& nNoeuds);
    void sceneBloc(const Repere& r, bool compter, int& n, int& nNoeuds);
    void ligneScene(bool compter, int& n, const std::string& etiquette, double rayon, COLORREF couleur,
                    GenreLigne genre, const Repere& r, double u, double v, double w, double pu, double pv,
                    double pw, double dx, double dy, double dz);
    void copieDepuis(const CCristal& source);
    bool ligneValide(int j) const { return j >= 0 && j < m_nbAtomes; }
    int premierSelectionne(int sauf) const;
    // The coordination number of a row from its neighbours, -1 when they do not surround it.
    int coordinationDe(int ligne, const std::vector<int>& voisins) const;
    void ajoutePolyedre(int ligne, const std::vector<int>& voisins);
    // Polyhedron entries hold row numbers, which a rebuilt scene gives to other atoms: each polyhedron is
    // carried over by its centre, told by what stays true of it from one block to another.
    struct AncrePolyedre {
        bool octaedre = true;
        // Its neighbours surrounded it: a centre that no longer sits amid them loses the polyhedron.
        bool entoure = false;
        // Label, kind of row and fractional block coordinates; rang tells apart the rows that share them
        // (atoms of one group), in table order.
        std::string cle;
        int rang = 0;
    };
    // The centres of the listed polyhedra that join their own centre's neighbours in this scene; tousJustes
    // tells whether every entry did.
    std::vector<AncrePolyedre> ancresPolyedres(bool& tousJustes) const;
    // The lists rebuilt on this scene from those centres: a centre gone, or whose neighbours no longer make
    // its polyhedron, loses it.
    void reposePolyedres(const std::vector<AncrePolyedre>& ancres);
    // After reading: entries saved against a block of other counts are found on theirs and carried over.
    void recalePolyedresLus();

    std::string m_formule;
    std::string m_nomCristal;
    double m_masseMolaire = 0.0;
    int m_typeCristal = -1;
    int m_codeModele = 0;
    int m_nbMaillesX = 1, m_nbMaillesY = 1, m_nbMaillesZ = 1;
    double m_pourcentageRayons = 100.0;
    int m_optionsSites = 0;
    int m_contourMaille = 1;
    CMaille m_maille;
    CMotif m_motif;
    CAjoutListe m_ajouts;
    std::vector<std::unique_ptr<CPlanEmpilement>> m_plans;
    int m_optionsPolyedres = 1;
    std::vector<std::string> m_octaedres;
    std::vector<std::string> m_tetraedres;

    CPlanEmpilement m_plan;
    double m_direction[3] = {1.0, 1.0, 1.0};
    int m_nbAtomes = 0;
    int m_nbNoeudsScene = 0;
    matrice m_atomes{0, kNbColonnesAtomes};
    matrice m_noeudsScene{0, 3};
    matrice m_positionsAtomes{0, 3};
    matrice m_positionsNoeuds{0, 3};
    vecteur m_rayonsAtomes{0};
    vecteur m_couleursAtomes{0};
    std::vector<std::string> m_etiquettesAtomes;
    std::vector<int> m_genresAtomes;
};

#pragma once

#include "core/numeric/Matrice.h"
#include "core/numeric/Vecteur.h"
#include "core/platform/Object.h"
#include "core/species/CplxPb.h"
#include "core/species/DataEquationRedox.h"
#include "core/species/EspecePb.h"
#include "core/species/PcptPb.h"

#include <string>
#include <vector>

class CConstantes;
class CResultat;
class CSelectionListe;
class CSorvekDataBase;
class CDataCompose;

// The chemical system a titration solver works on, built from the beaker, the burette and the titration
// constants by one of the assemblies: the species with their amounts, the complexes (the hydroxide ion and
// the protonated forms of acids among them) and precipitates with their constants, the redox equations,
// the curve labels and the main quantity of the titration curve.
//
// When water takes part, H+ is the species at m_indexProton and the hydroxide ion is complex 0; without
// it the problem has no proton balance and m_indexProton is -1: no other species stands for H+. The
// electron "e" of a redox problem is species 0. The forms of an acid follow each other in the complex list;
// the complexes of the constants come after those the selections made (the last water complex marks the
// boundary).
class CDataPb : public CObject {
    DECLARE_SERIAL(CDataPb)
public:
    enum : int { kGeneral = 0, kAcideBase = 1, kRedox = 2 };

    CDataPb() = default;
    // The problem type is not copied.
    CDataPb(const CDataPb& other);
    CDataPb& operator=(const CDataPb& other);
    ~CDataPb() override = default;

    virtual void Reset();
    // The follow flag makes a complexation problem whose curve follows a species.
    virtual void BuildProblemeGeneral(const CSelectionListe& becher, const CSelectionListe& burette,
                                      const CConstantes& constantes, double volumeMl, bool suivi);
    virtual void BuildProblemeAcideBase(const CSelectionListe& becher, const CSelectionListe& burette,
                                        const CConstantes& constantes, double volumeMl);
    virtual void BuildProblemeRedox(const CSelectionListe& becher, const CSelectionListe& burette,
                                    const CConstantes& constantes, double volumeMl);
    // The half-equations a redox problem takes: for each species present (beaker, burette) its first usable
    // half-equation in the constants' order, then the shortest chains linking the species present of one
    // system, without any half-equation that the others already imply. Usable: taken into account, both
    // members dissolved.
    struct CouplesRedox {
        std::vector<int> retenus;    // indexes in the constants' half-equations, in their order
        std::vector<int> sansCouple; // species present that no usable half-equation names
        std::vector<int> separes;    // species present that no chain links to the others of their system
    };
    static CouplesRedox ChoisirCouplesRedox(const CConstantes& constantes, const std::vector<int>& idsPresents);
    // Why the last redox assembly cannot be computed, naming the species concerned; empty when every
    // species present is linked.
    std::string GetMessageRedox() const;
    bool HasEspecesSeparees() const { return !m_redoxSepares.empty(); }

    virtual void BuildProblemeSolution(const CSelectionListe& liste, const CConstantes& constantes,
                                       double volumeMl);
    // Lays the results out: three series of the results, one per species, complex and precipitate, and
    // the species table.
    virtual void PrepareResultat(CResultat& resultat, int n, double v) const;

    // New amounts into an assembled problem: mol in the beaker, mol/L in the burette.
    void SetQuantitesFromSelections(const CSelectionListe& becher, const CSelectionListe& burette,
                                    double volumeMl);
    void GetNomsCourbes(std::vector<std::string>& elementaires, std::vector<std::string>& combines) const;
    // Indexes in the elementary labels of the parts of combined label i; returns their count.
    int GetIndexesCourbeCombinee(int i, std::vector<int>& indexes) const;
    vecteur GetVecteurQuantitesBecher() const;
    vecteur GetVecteurConcentrationsBurette() const;
    // Operands that would be empty are the single value 1.0.
    vecteur GetVecteurConstantesCplx() const;
    matrice GetMatriceCplx() const;
    // Per equation: system id, oxidant id, reductant id, E0, electrons, oxidant coefficient, atoms of the
    // system's element in the oxidant, its degree, reductant coefficient, atoms, degree.
    matrice GetMatriceRedox() const;
    vecteur GetVecteurConstantesPcpt() const;
    matrice GetMatricePcpt() const;
    // Code 5 labels "log[" texte "]".
    void SetGrandeurPrincipale(int code, const std::string& texte, int index, int id);
    std::string GetTexte() const { return m_texte; }

    // Version 2.
    void Serialize(CArchive& ar) override;

    CEspecePbListe m_especes;
    CCplxPbListe m_cplx;
    std::vector<int> m_cplxOH;
    CPcptPbListe m_pcpt;
    std::vector<int> m_pcptOH;
    CDataEquationRedoxListe m_equations;
    int m_eau = 0;
    // H+ among the species, -1 without the water part. Not stored: a problem read back finds it by id.
    int m_indexProton = -1;
    int m_fCplx = 0;
    int m_fPcpt = 0;
    int m_nbCouples = 0;
    int m_compteurVariables = 0;
    int m_compteurProtons = 0;
    int m_compteur3 = 0;
    int m_dernierCplxEau = 0;
    int m_indexPrincipal = 0;
    int m_codePrincipal = 2; // 2 pH, 3 conductivity, 5 log of a concentration, 21 potential
    int m_idPrincipal = 1;
    int m_typeProbleme = 0; // 0 acid-base, 1 complexes, 2 precipitates, 4 redox
    std::vector<std::string> m_nomsEspeces;
    std::vector<std::string> m_nomsCplx;
    std::vector<std::string> m_nomsElementaires;
    std::vector<std::string> m_nomsCombines;
    std::vector<std::string> m_coefficientsCombines;
    std::vector<std::string> m_nomsPcpt;
    std::vector<int> m_multiplicites; // atoms of the principal element per elementary label
    int m_kind = kGeneral;
    std::vector<double> m_conductivitesEspeces;
    std::vector<double> m_conductivitesCplx;
    std::string m_texte;
    // Formulas of the species present that the redox assembly left without a half-equation, or that no chain
    // links to the other species of their system; not stored.
    std::vector<std::string> m_redoxSansCouple;
    std::vector<std::string> m_redoxSepares;

private:
    void calculDrapeaux(const CConstantes& constantes);
    void partieEau(bool general);
    void addEspecesGeneral(const CSelectionListe& liste, int ou, const CConstantes& constantes, double volumeMl);
    void addEspecesAcideBase(const CSelectionListe& liste, int ou, const CConstantes& constantes,
                             double volumeMl);
    void addEspecesRedox(const CSelectionListe& liste, int ou, const CConstantes& constantes, double volumeMl,
                         const std::vector<bool>& retenus, std::vector<int>& systemesFaits);
    // The acid-base species with its protonated forms as complexes of H+.
    void addAcide(const CDataEspece& record, int ou, double q, int protons, const CConstantes& constantes,
                  bool general);
    // Chromate and dichromate; false when the pair is not in the database.
    bool addChrome(const CDataEspece& record, int ou, double q, bool general);
    bool ajouteIonEau(const CDataEspece& record, int ou, double q);
    // Protons a solution brings go to H+; a problem without the water part has no proton balance for them.
    void ajouteProtons(int ou, double q);
    // The amount of a species the problem already holds: its own, its protons, or chromate for dichromate.
    void ajouteQuantite(const CDataEspece& record, int ou, double q, int protons);
    // Some selected species whose equilibrium exchanges protons (the chromium pair), or that brings protons
    // of its own (an ammonium salt, its reaction switched off), asks for the water part.
    bool demandeEau(const CSelectionListe& becher, const CSelectionListe& burette) const;
    // Ids of chromate and dichromate in the species database; false when the pair is not there.
    static bool idsChrome(int& idChromate, int& idDichromate);
    void cplxEtPcpt(const CConstantes& constantes, bool general);
    int nouvelleEspece(const CDataEspece& record);
    void addCplx(int a, int b, int exposantA, int exposantB, double k, double conductivite, int oh, int variable);
    int couplesActifs(const CConstantes& constantes) const;

    // Walks the species of every compound of the list with q, the amount (beaker) or concentration
    // (burette) of each.
    template <class F> void parcourir(const CSelectionListe& liste, int ou, double volumeMl, F f) const;
};

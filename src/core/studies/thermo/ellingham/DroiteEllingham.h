#pragma once

#include "core/platform/Object.h"
#include "core/species/DataThermo.h"
#include "core/species/ListeObjets.h"

#include <memory>
#include <string>
#include <vector>

class CConstruction;
class CDataCourbe;

// One straight segment DrG° = a - b T of an Ellingham line, valid on [Tmin, Tmax] (K); a in J/mol, b in
// J/(K.mol).
class CDroiteEllingham : public CObject {
    DECLARE_SERIAL(CDroiteEllingham)
public:
    CDroiteEllingham() = default;
    CDroiteEllingham(double tmin, double tmax, double a, double b) : m_tmin(tmin), m_tmax(tmax), m_a(a), m_b(b) {}
    CDroiteEllingham(const CDroiteEllingham&) = default;
    CDroiteEllingham& operator=(const CDroiteEllingham&) = default;

    virtual bool IsDansIntervalle(double t) const { return m_tmin <= t && t <= m_tmax; }
    double GetDeltaRG(double t) const { return m_a - m_b * t; }
    void Serialize(CArchive& ar) override;

    double m_tmin = 0.0;
    double m_tmax = 0.0;
    double m_a = 0.0;
    double m_b = 0.0;
};

// The broken line of one couple (reduced form / oxidised form) per mole of O2 (type 0) or Cl2 (type 1),
// segments in increasing temperature, with the balanced equation of its reaction.
class CDroiteEllinghamListe : public CObject {
    DECLARE_SERIAL(CDroiteEllinghamListe)
public:
    explicit CDroiteEllinghamListe(int type = 0) : m_type(type) {}
    CDroiteEllinghamListe(const CDroiteEllinghamListe& source);
    CDroiteEllinghamListe& operator=(const CDroiteEllinghamListe& source);
    ~CDroiteEllinghamListe() override = default;

    // "4/3 Al + O2 == 2/3 Al2O3".
    virtual std::string GetEquation() const;
    // DrG° (J/mol) of the first segment holding T and its index; 0 and -1 when none does.
    virtual double GetDeltaRG(double t, int& index) const;
    // Each segment becomes its own polyline of the curve (kJ/mol), from polyline k on, k then naming the next
    // free one, so that no line joins the end of one segment to the start of another; a segment whose result
    // row is already in traces is not drawn again. With labels on a new graph, the two formulas beside each
    // segment; mode 1 always adds new labels, mode 0 merges labels of the same text.
    int AddToCourbe(int mode, CDataCourbe& courbe, int& k, bool labels, CConstruction* construction,
                    bool nouveauGraphe, int couleur, int idSimulation,
                    std::vector<std::string>* traces = nullptr) const;
    // One "couple#Tmin < T < Tmax#DrG° = ..." row per segment; a row already present from debutSection on is
    // not added again (the "after dismutation" section repeats rows of the "before" one on purpose).
    void GetLignesResultats(std::vector<std::string>& lignes, std::size_t debutSection = 0) const;
    std::string GetLigneResultat(const CDroiteEllingham& segment) const;
    // The coefficient texts from the coefficients.
    void SetCoefficients(double coefRed, double coefOx);

    int GetSize() const { return static_cast<int>(m_segments.size()); }
    CDroiteEllingham* GetAt(int i) { return i >= 0 && i < GetSize() ? m_segments[std::size_t(i)].get() : nullptr; }
    const CDroiteEllingham* GetAt(int i) const {
        return i >= 0 && i < GetSize() ? m_segments[std::size_t(i)].get() : nullptr;
    }
    void Add(double tmin, double tmax, double a, double b) {
        m_segments.push_back(std::make_unique<CDroiteEllingham>(tmin, tmax, a, b));
    }
    void RemoveAll() { m_segments.clear(); }
    ListeObjets<CDroiteEllingham>& Segments() { return m_segments; }
    const ListeObjets<CDroiteEllingham>& Segments() const { return m_segments; }

    void Serialize(CArchive& ar) override;

    int m_type = 0;
    std::string m_formuleOx;
    std::string m_formuleRed;
    double m_coefOx = 0.0;
    double m_coefRed = 0.0;
    std::string m_texteCoefOx;
    std::string m_texteCoefRed;

private:
    ListeObjets<CDroiteEllingham> m_segments;
};

// Joins touching segments of the same straight line and drops exact duplicates (tolerance 0.001).
void FusionnerSegments(CDroiteEllinghamListe& liste);

// One species of an element (the element, an oxide or a chloride) with its atom counts and the couple lines
// that touch it. Dismutation sense: +1 unstable above TDismutation, -1 below it (or everywhere), 0 stable.
class CEspeceEllingham : public CDataThermo {
    DECLARE_SERIAL(CEspeceEllingham)
public:
    CEspeceEllingham() : CEspeceEllingham(CDataThermo(), 0) {}
    CEspeceEllingham(const CDataThermo& donnees, int type);
    CEspeceEllingham(const CEspeceEllingham& source);
    CEspeceEllingham& operator=(const CEspeceEllingham& source);
    ~CEspeceEllingham() override = default;

    // A melting and a boiling temperature other than 0 count one each.
    virtual int GetNbTransitions() const;
    void FusionnerDroites();

    void Serialize(CArchive& ar) override;

    int m_type = 0;
    int m_nbAtomesElement = 1;
    int m_nbAtomesX = 0;
    double m_tDismutation = 0.0;
    int m_sensDismutation = 0;
    std::unique_ptr<CDroiteEllinghamListe> m_droiteHaut;
    std::unique_ptr<CDroiteEllinghamListe> m_droiteBas;
    std::unique_ptr<CDroiteEllinghamListe> m_droiteDismutationRed;
    std::unique_ptr<CDroiteEllinghamListe> m_droiteDismutationOx;
    std::unique_ptr<CDroiteEllinghamListe> m_droiteHautAvant;
    std::unique_ptr<CDroiteEllinghamListe> m_droiteBasAvant;
};

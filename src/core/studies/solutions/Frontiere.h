#pragma once

#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"

#include <memory>
#include <string>
#include <vector>

// One straight segment of a frontier of a potential-pH diagram, from (x1, y1) to (x2, y2), between the form
// on its oxidised side and the form on its reduced side.
class CFrontiere : public CObject {
    DECLARE_SERIAL(CFrontiere)
public:
    static constexpr double kInfini = 1e100;       // slope and ordinate of a segment without a slope
    static constexpr double kPenteNulle = 1e-6;    // a smaller slope is exactly 0
    static constexpr double kToleranceFusion = 1e-4; // two lines closer than this are one

    CFrontiere() = default;
    CFrontiere(const CFrontiere&) = default;
    CFrontiere& operator=(const CFrontiere&) = default;
    CFrontiere(double x1, double y1, double x2, double y2) : m_x1(x1), m_x2(x2), m_y1(y1), m_y2(y2) {}

    // Version 2; version 1 has no texts, which read "?".
    void Serialize(CArchive& ar) override;

    // 1e100 for a vertical segment, equal or non-numeric abscissas; a slope below 1e-6 in magnitude is 0.
    double GetPente() const;
    // The line's value at x = 0; 1e100 when the slope is.
    double GetOrdonnee() const;
    void GetDroite(double& ordonnee, double& pente) const;
    // slope . x + ordinate.
    double GetPotentiel(double x) const { return GetPente() * x + GetOrdonnee(); }

    int m_verticale = 0;
    double m_x1 = 0.0;
    double m_x2 = 0.0;
    double m_y1 = 0.0;
    double m_y2 = 0.0;
    std::string m_nomOxyde;
    std::string m_nomReduit;
    std::string m_equation;
};

// A polyline of frontier segments; copies are deep.
class CFrontiereListe : public CObject {
    DECLARE_SERIAL(CFrontiereListe)
public:
    CFrontiereListe() = default;
    CFrontiereListe(const CFrontiereListe& other) : CObject(other), m_segments(CopieObjets(other.m_segments)) {}
    CFrontiereListe& operator=(const CFrontiereListe& other) {
        if (this != &other) m_segments = CopieObjets(other.m_segments);
        return *this;
    }

    // Version 1 (read and ignored), then the segments with their class.
    void Serialize(CArchive& ar) override;

    // Appends the row "couple#range#half-equation#E = ..." of each segment that the rows do not hold yet;
    // abscisse names the abscissa ("pH", or the ligand's formula).
    void GetLignesEquations(std::vector<std::string>& lignes, const std::string& abscisse) const;

    // Appends what of the segment lies right of the cursor (a polyline built from left to right), merging it
    // into the last segment when their lines agree within 1e-4; the cursor moves to the segment's right end.
    // A segment wholly left of the cursor, or empty, changes nothing.
    void AjouterVersDroite(const CFrontiere& segment, double& curseur);
    // The mirror, for a polyline built from right to left.
    void AjouterVersGauche(const CFrontiere& segment, double& curseur);

    int GetSize() const { return static_cast<int>(m_segments.size()); }
    CFrontiere& operator[](int i) { return *m_segments.at(static_cast<std::size_t>(i)); }
    const CFrontiere& operator[](int i) const { return *m_segments.at(static_cast<std::size_t>(i)); }
    void Add(const CFrontiere& segment) { m_segments.push_back(std::make_unique<CFrontiere>(segment)); }
    void RemoveAll() { m_segments.clear(); }
    auto begin() const { return m_segments.begin(); }
    auto end() const { return m_segments.end(); }

private:
    ListeObjets<CFrontiere> m_segments;
};

#pragma once

#include "core/graph2d/OwnedArray.h"
#include "core/platform/Object.h"

#include <string>
#include <vector>

// One elementary step of a mechanism, such as "2 A + B -> C": its text, one signed whole coefficient per
// species term (reactants negative, products positive) and its rate constant in the user's unit.
class CCinetiqueFormelle : public CObject {
    DECLARE_SERIAL(CCinetiqueFormelle)
public:
    CCinetiqueFormelle() { Reset(); }
    CCinetiqueFormelle(const CCinetiqueFormelle&) = default;
    CCinetiqueFormelle& operator=(const CCinetiqueFormelle&) = default;
    ~CCinetiqueFormelle() override = default;

    virtual void Reset();
    void SetTexte(const std::string& texte) { m_texte = texte; }
    const std::string& GetTexte() const { return m_texte; }
    void AddEspece(const std::string& nom, double coefficient);
    int GetNbTermes() const { return static_cast<int>(m_noms.size()); }
    // "" and 0 outside the terms.
    std::string GetNomEspece(int j) const;
    double GetCoefficient(int j) const;
    double GetConstante() const { return m_k; }
    void SetConstante(double k) { m_k = k; }
    void Serialize(CArchive& ar) override;

private:
    std::string m_texte;
    std::vector<std::string> m_noms;
    std::vector<double> m_coefficients;
    double m_k = 1.0;
};

// The ordered steps of one mechanism and its species: each distinct term name once, in order of first
// appearance, with an initial concentration (mol/L) and a mark that keeps it constant during a run.
// Species names compare exactly: "a" and "A" are two species.
class CCinetiqueFormelleListe : public CObject {
    DECLARE_SERIAL(CCinetiqueFormelleListe)
public:
    // AddEtape's result: bits for a text without "=" and for a constant that reads as 0; alone, a text that
    // RefusEtape refuses.
    enum : int { kEtapeAjoutee = 0, kSansEgal = 1, kConstanteNulle = 2, kTexteRefuse = 4 };

    CCinetiqueFormelleListe() { Reset(); }
    CCinetiqueFormelleListe(const CCinetiqueFormelleListe& source) { *this = source; }
    // Everything but the reserved value.
    CCinetiqueFormelleListe& operator=(const CCinetiqueFormelleListe& source);
    ~CCinetiqueFormelleListe() override = default;

    virtual void Reset();
    // One arrow, "->" or "=", splits reactants from products; terms are cut at " + " only; control characters
    // count as blanks. The constant text is read with "," as "."; a negative constant is accepted. The
    // species are not updated. A side with nothing on it is not followed: "2 A ->" consumes A into products
    // the mechanism ignores, "-> B" forms B at the constant rate k.
    int AddEtape(const std::string& texteEtape, const std::string& texteConstante);
    // Why a step text makes no step, a French message naming it ("" when it makes one): no arrow, an arrow
    // written twice or with other signs ("->->", "=>"), a coefficient that is not a whole number ("0,5 O2"),
    // a name that begins with a digit, a comma, a point, a bar or an arrow sign.
    static std::string RefusEtape(const std::string& texteEtape);
    // Appends the term's species and signed coefficient to the step; a term without a name adds nothing.
    // Returns why the term is refused ("" when it is added, or has no name).
    std::string AddTerme(CCinetiqueFormelle& etape, const std::string& terme, bool reactif) const;
    // Rebuilds the species from the steps; clears the marks and gives every species its default initial
    // concentration (|coefficient| at its first occurrence when that is a reactant, else 0). With no step
    // the vectors keep their contents. Returns the number of species.
    int UpdateEspeces();

    int GetNbEtapes() const { return m_etapes.GetSize(); }
    int GetNbEspeces() const { return static_cast<int>(m_especes.size()); }
    const CCinetiqueFormelle* GetEtape(int i) const { return m_etapes.GetAt(i); }
    void AddEtapeObjet(std::unique_ptr<CCinetiqueFormelle> etape) { m_etapes.Add(std::move(etape)); }
    void RemoveAllEtapes() { m_etapes.RemoveAll(); }

    // Out of range: setters do nothing, getters give "", 0 or false.
    std::string GetTexteEtape(int i) const;
    double GetConstante(int i) const;
    void SetConstante(int i, double k);
    std::string GetNomEspece(int i) const;
    const std::vector<std::string>& GetEspeces() const { return m_especes; }
    double GetConcentrationInitiale(int i) const;
    void SetConcentrationInitiale(int i, double valeur, bool constante);
    void SetConcentrationConstante(int i, bool constante);
    bool IsConcentrationConstante(int i) const;
    const std::vector<double>& GetConcentrationsInitiales() const { return m_concentrations; }
    const std::vector<double>& GetMarquesConstantes() const { return m_constantes; }
    void SetMarquesConstantes(const std::vector<double>& marques) { m_constantes = marques; }

    // Replaces the study's name as the title of the mechanism's graphs when not empty.
    const std::string& GetTitre() const { return m_titre; }
    void SetTitre(const std::string& titre) { m_titre = titre; }
    int GetReserve() const { return m_reserve; }

    void Serialize(CArchive& ar) override;

private:
    COwnedArray<CCinetiqueFormelle> m_etapes;
    int m_reserve = -1;
    std::vector<std::string> m_especes;
    std::vector<double> m_concentrations;
    std::vector<double> m_constantes;
    std::string m_titre;
};

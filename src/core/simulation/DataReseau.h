#pragma once

#include "core/graph2d/DataGraphe.h"
#include "core/numeric/Matrice.h"
#include "core/platform/Object.h"

#include <string>
#include <vector>

// A family of curves: one study computed once per value of a range of one parameter (modes 1 and 2), or once
// per row of a table holding every parameter (mode 3), and the curves computed.
//
// A computed curve is kept as a text of four "#"-separated fields: a label, the parameter value, the x values
// separated by ":" and the y values separated by ":" (the y field ends with ":").
class CDataReseau : public CObject {
    DECLARE_SERIAL(CDataReseau)
public:
    enum : int { kModeNombre = 1, kModePas = 2, kModeTableau = 3 };

    CDataReseau();
    CDataReseau(const CDataReseau&) = default;
    CDataReseau& operator=(const CDataReseau&) = default;
    ~CDataReseau() override = default;

    virtual void Reset();
    void Assign(const CDataReseau& source) { *this = source; }

    // Mode 1: number is the count of curves; 1 when start equals end or the number is negative.
    void SetParametreNombre(const std::string& nom, int id, double debut, double fin, int nombre);
    // Mode 2: one curve per step from start while the end is not passed; a step of the wrong sign, 0 or NaN
    // gives one curve at the start (the end becomes the start).
    void SetParametrePas(const std::string& nom, int id, double debut, double fin, double pas);
    // Mode 3: one curve per row of the table.
    void SetParametreTableau(const std::string& nom, const matrice& tableau);
    // The value table alone, the mode and the range kept.
    void SetTableau(const matrice& tableau) { m_tableau = tableau; }
    // The varied parameter's position alone, the mode and the range kept.
    void SetIdParametre(int id) { m_idParametre = id; }

    // Outside the table a write does nothing and a read gives 0.0.
    void SetValeurTableau(int ligne, int colonne, double valeur);
    double GetValeurTableau(int ligne, int colonne) const;

    // A position at or past the end appends; a negative position does nothing.
    void SetValeurAt(int position, double valeur);
    // 0.0 outside the list.
    double GetValeurAt(int position) const;
    int GetNbValeurs() const { return static_cast<int>(m_valeurs.size()); }
    const std::vector<double>& GetValeurs() const { return m_valeurs; }
    void SetValeurs(const std::vector<double>& valeurs) { m_valeurs = valeurs; }

    void AddCourbe(const std::string& texte) { m_courbes.push_back(texte); }
    void RemoveAllCourbes() { m_courbes.clear(); }
    int GetNbCourbesCalculees() const { return static_cast<int>(m_courbes.size()); }
    // The text of curve i, empty outside the list.
    std::string GetCourbe(int i) const;
    // Readers of curve i: 0 (0.0) when i or j is outside the curves or the points.
    double GetValeurParametre(int i) const;
    int GetNbPoints(int i) const;
    double GetAbscisse(int i, int j) const;
    double GetOrdonnee(int i, int j) const;

    int GetEtat() const { return m_etat; }
    void SetEtat(int etat) { m_etat = etat; }
    int GetMode() const { return m_mode; }
    std::string GetNomParametre() const { return m_nomParametre; }
    int GetIdParametre() const { return m_idParametre; }
    double GetDebut() const { return m_debut; }
    double GetFin() const { return m_fin; }
    int GetNbCourbes() const { return m_nbCourbes; }
    const matrice& GetTableau() const { return m_tableau; }
    CDataGraphe* GetDataGraphe() { return &m_dataGraphe; }
    const CDataGraphe* GetDataGraphe() const { return &m_dataGraphe; }

    void Serialize(CArchive& ar) override;

private:
    double lirePoint(int i, int champ, int j) const;

    int m_etat = -1; // -1 no family; 1 a family is defined
    CDataGraphe m_dataGraphe;
    int m_mode = kModeTableau;
    std::string m_nomParametre;
    int m_idParametre = -1; // position of the parameter in the study's list
    double m_debut = 0.0;
    double m_fin = 0.0;
    int m_nbCourbes = 1;
    matrice m_tableau;                  // one row per curve, one column per parameter
    std::vector<double> m_valeurs;      // the study's parameters when the family was set up
    std::vector<std::string> m_courbes; // computed curves, in order
};

// The count of a range by step, shared with the surfaces: 0 when the step does not lead from start to end.
int NombreParPas(double debut, double fin, double pas);
// A number of a curve text, read as the C library reads it with "." as the decimal point; 0.0 when the text
// does not start with a number.
double LireNombreCourbe(const std::string& texte);

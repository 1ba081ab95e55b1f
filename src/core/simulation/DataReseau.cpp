/*
 * Defines a family of curves by a range or a table, stores each computed curve as text, and reads
 * numbers back out of that text. Each of the three setters named SetParametre fixes mode, range
 * and count together, so the last one called decides. Computed curves arrive separately: the
 * readers are bounded by the texts held, not by the requested count. Nothing parsed is kept, so
 * each read cuts the text again, and numbers go through one "C" locale reader.
 */
#include "core/simulation/DataReseau.h"

#include "core/platform/ArchiveArrays.h"
#include "core/platform/Archive.h"
#include "core/text/StringHelpers.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>

IMPLEMENT_SERIAL(CDataReseau, CObject, 1)

int NombreParPas(double debut, double fin, double pas) {
    // The comparison is negated so that NaN also gives 0, since comparing with NaN is false. Range
    // and step of the same sign pass: 1 to 0 by -0.25 has a product of 0.25 and gives 4 + 1 = 5.
    if (!((fin - debut) * pas > 0.0)) return 0;
    // A step that divides the range gives a quotient a hair below the whole number once it has been written
    // in decimal and read back (0 to 0.3 by 0.1 is 2.9999999999999996): such a step still reaches the end.
    const double n = std::trunc((fin - debut) / pas * (1.0 + 1e-8)) + 1.0;
    // A step far below the width would ask for more curves than an int counts.
    return n >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

double LireNombreCourbe(const std::string& texte) {
    // Built once, on the first call, and kept for the life of the process. Plain strtod follows
    // the current locale, where a decimal comma would make "0.5" stop at 0.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c ? strtod_l(texte.c_str(), nullptr, c) : 0.0;
}

CDataReseau::CDataReseau() : m_tableau(1, 1) {
    // Qualified because a virtual call in a constructor never reaches a derived class; the 1 by 1
    // table becomes 0 by 0 here.
    CDataReseau::Reset();
}

void CDataReseau::Reset() {
    m_etat = -1;
    m_dataGraphe.ResetAll();
    m_mode = kModeTableau;
    m_nomParametre = "Param.";
    m_idParametre = -1;
    m_debut = 0.0;
    m_fin = 0.0;
    m_nbCourbes = 1;
    m_tableau = matrice(0, 0);
    m_valeurs.clear();
    m_courbes.clear();
}

void CDataReseau::SetParametreNombre(const std::string& nom, int id, double debut, double fin, int nombre) {
    m_mode = kModeNombre;
    m_nomParametre = nom;
    m_debut = debut;
    m_fin = fin;
    m_idParametre = id;
    // Equal bounds would only repeat the same value. A count of 0 is kept when the bounds differ.
    m_nbCourbes = debut == fin || nombre < 0 ? 1 : nombre;
}

void CDataReseau::SetParametrePas(const std::string& nom, int id, double debut, double fin, double pas) {
    m_mode = kModePas;
    m_nomParametre = nom;
    m_idParametre = id;
    m_debut = debut;
    m_fin = fin;
    // The end stays as given even when no step lands on it: 0 to 1 by 0.3 counts 4 values (0, 0.3,
    // 0.6, 0.9) and m_fin remains 1.
    m_nbCourbes = NombreParPas(debut, fin, pas);
    if (m_nbCourbes == 0) {
        m_fin = debut;
        m_nbCourbes = 1;
    }
}

void CDataReseau::SetParametreTableau(const std::string& nom, const matrice& tableau) {
    m_mode = kModeTableau;
    m_tableau = tableau;
    // The count is taken from the table at this moment; SetTableau swaps the table without
    // touching it.
    m_nbCourbes = tableau.GetNbLignes();
    m_nomParametre = nom;
    m_debut = 0.0;
    m_fin = 0.0;
    m_idParametre = -1;
}

void CDataReseau::SetValeurTableau(int ligne, int colonne, double valeur) {
    if (ligne < 0 || ligne >= m_tableau.GetNbLignes() || colonne < 0 || colonne >= m_tableau.GetNbColonnes())
        return;
    m_tableau.GetElement(ligne, colonne) = valeur;
}

double CDataReseau::GetValeurTableau(int ligne, int colonne) const {
    if (ligne < 0 || ligne >= m_tableau.GetNbLignes() || colonne < 0 || colonne >= m_tableau.GetNbColonnes())
        return 0.0;
    return m_tableau.GetElement(ligne, colonne);
}

void CDataReseau::SetValeurAt(int position, double valeur) {
    if (position < 0) return;
    // No gap is filled: with 3 values held, position 10 writes at index 3.
    if (static_cast<std::size_t>(position) < m_valeurs.size())
        m_valeurs[static_cast<std::size_t>(position)] = valeur;
    else
        m_valeurs.push_back(valeur);
}

double CDataReseau::GetValeurAt(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= m_valeurs.size()) return 0.0;
    return m_valeurs[static_cast<std::size_t>(position)];
}

std::string CDataReseau::GetCourbe(int i) const {
    if (i < 0 || i >= GetNbCourbesCalculees()) return {};
    return m_courbes[static_cast<std::size_t>(i)];
}

double CDataReseau::GetValeurParametre(int i) const {
    if (i < 0 || i >= GetNbCourbesCalculees()) return 0.0;
    return LireNombreCourbe(ExtractField(m_courbes[static_cast<std::size_t>(i)], "#", 1));
}

int CDataReseau::GetNbPoints(int i) const {
    if (i < 0 || i >= GetNbCourbesCalculees()) return 0;
    // Counted on the x field, because the y field carries a closing ":".
    return CountFields(ExtractField(m_courbes[static_cast<std::size_t>(i)], "#", 2), ":");
}

double CDataReseau::lirePoint(int i, int champ, int j) const {
    if (i < 0 || i >= GetNbCourbesCalculees()) return 0.0;
    const std::string valeurs = ExtractField(m_courbes[static_cast<std::size_t>(i)], "#", champ);
    // The bound comes from the chosen field itself, so x and y are each checked against their own
    // length. The whole field is copied for one number, which makes a loop over a long curve
    // costly.
    if (j < 0 || j >= CountFields(valeurs, ":")) return 0.0;
    return LireNombreCourbe(ExtractField(valeurs, ":", j));
}

double CDataReseau::GetAbscisse(int i, int j) const {
    return lirePoint(i, 2, j);
}

double CDataReseau::GetOrdonnee(int i, int j) const {
    return lirePoint(i, 3, j);
}

// Both branches must handle the same fields in the same order, as the archive is read purely by
// position. The fixed-width integers keep the stored size independent of int.
void CDataReseau::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
        m_dataGraphe.Serialize(ar);
        ar << std::int32_t{m_etat} << std::int32_t{m_mode} << m_nomParametre << std::int32_t{m_idParametre}
           << m_debut << m_fin << std::int32_t{m_nbCourbes};
        m_tableau.Serialize(ar);
        ar.WriteStringList(m_courbes);
        WriteDoubleArray(ar, m_valeurs);
        return;
    }
    std::int32_t version = 0, etat = 0, mode = 0, id = 0, nombre = 0;
    ar >> version;
    m_dataGraphe.Serialize(ar);
    ar >> etat >> mode >> m_nomParametre >> id >> m_debut >> m_fin >> nombre;
    m_etat = etat;
    m_mode = mode;
    m_idParametre = id;
    m_nbCourbes = nombre;
    m_tableau.Serialize(ar);
    m_courbes = ar.ReadStringList();
    m_valeurs = ReadDoubleArray(ar);
}

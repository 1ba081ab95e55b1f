/*
 * Keeps the definition and the values of a surface over two parameters, each axis set on its own
 * by a count or by a step. Both ways end as a start, an end and a count, using the same step rule
 * as the families of curves. The parameter names are not members here: they live as axis titles in
 * the 3D graph, so changing a title there renames the parameter. X is handed back as a count and Y
 * as a step.
 */
#include "core/simulation/DataReseau3D.h"

#include "core/platform/ArchiveArrays.h"
#include "core/platform/Archive.h"
#include "core/simulation/DataReseau.h"

#include <cstdint>

IMPLEMENT_SERIAL(CDataReseau3D, CObject, 1)

namespace {

// Equal bounds or a negative count give one value; 0 passes through when the bounds differ, which
// GetParametreY allows for.
int nombreDeValeurs(double debut, double fin, int nombre) {
    return debut == fin || nombre < 0 ? 1 : nombre;
}

// The end and the count of a range by step, as for a family of curves.
void plageParPas(double debut, double& fin, int& nombre, double pas) {
    // Both references are outputs, but the end changes only when the step leads nowhere: 2 to 5 by
    // -1 gives an end of 2 and a count of 1, while 2 to 5 by 1 keeps 5 and gives 4.
    nombre = NombreParPas(debut, fin, pas);
    if (nombre == 0) {
        fin = debut;
        nombre = 1;
    }
}

} // namespace

CDataReseau3D::CDataReseau3D() : m_valeurs(1, 1) {
    CDataReseau3D::Reset();
}

// These values repeat the member initialisers of the class, so the two must change together. The
// parameter names depend on the graph's own Reset, since the graph holds them.
void CDataReseau3D::Reset() {
    m_etat = -1;
    m_dataGraphe3D.Reset();
    m_code1 = -1;
    m_code2 = -1;
    m_code3 = 1000;
    m_texteGrandeur.clear();
    m_modeX = kModeNombre;
    m_idX = -1;
    m_debutX = 0.0;
    m_finX = 1.0;
    m_nbX = 100;
    m_modeY = kModeNombre;
    m_idY = -1;
    m_debutY = 0.0;
    m_finY = 1.0;
    m_nbY = 10;
    m_valeurs = matrice(0, 0);
    m_listeValeurs.clear();
}

void CDataReseau3D::SetGrandeur(const std::string& titreZ, int code1, int code2, int code3,
                                const std::string& texte) {
    // The title goes to the graph, while the codes and the text stay here.
    m_dataGraphe3D.SetTitreZ(titreZ);
    m_code1 = code1;
    m_code2 = code2;
    m_code3 = code3;
    m_texteGrandeur = texte;
}

void CDataReseau3D::SetParametreXNombre(const std::string& nom, int id, double debut, double fin,
                                        int nombre) {
    m_modeX = kModeNombre;
    m_dataGraphe3D.SetTitreX(nom);
    m_debutX = debut;
    m_finX = fin;
    m_idX = id;
    m_nbX = nombreDeValeurs(debut, fin, nombre);
}

void CDataReseau3D::SetParametreYNombre(const std::string& nom, int id, double debut, double fin,
                                        int nombre) {
    m_modeY = kModeNombre;
    m_dataGraphe3D.SetTitreY(nom);
    m_debutY = debut;
    m_finY = fin;
    m_idY = id;
    m_nbY = nombreDeValeurs(debut, fin, nombre);
}

void CDataReseau3D::SetParametreXPas(const std::string& nom, int id, double debut, double fin, double pas) {
    m_modeX = kModePas;
    m_dataGraphe3D.SetTitreX(nom);
    m_idX = id;
    m_debutX = debut;
    m_finX = fin;
    // The end must be stored before this call, which may move it back to the start; assigning it
    // afterwards would undo that.
    plageParPas(m_debutX, m_finX, m_nbX, pas);
}

void CDataReseau3D::SetParametreYPas(const std::string& nom, int id, double debut, double fin, double pas) {
    m_modeY = kModePas;
    m_dataGraphe3D.SetTitreY(nom);
    m_idY = id;
    m_debutY = debut;
    m_finY = fin;
    // As for X, the stored end is both read and possibly corrected here.
    plageParPas(m_debutY, m_finY, m_nbY, pas);
}

void CDataReseau3D::GetParametreX(std::string& nom, int& id, double& debut, double& fin, int& nombre) const {
    nom = m_dataGraphe3D.GetTitreX();
    id = m_idX;
    debut = m_debutX;
    fin = m_finX;
    // The count is given whichever mode set the range: after 0 to 1 by 0.3 it is 4.
    nombre = m_nbX;
}

void CDataReseau3D::GetParametreY(std::string& nom, int& id, double& debut, double& fin, double& pas) const {
    nom = m_dataGraphe3D.GetTitreY();
    id = m_idY;
    debut = m_debutY;
    // A count of 0 would give a step of the wrong sign.
    if (m_nbY < 2) {
        fin = m_debutY;
        pas = 0.0;
    } else {
        fin = m_finY;
        // n values are separated by n - 1 steps: 0 to 1 with 10 values gives 1/9, which
        // NombreParPas turns back into 10.
        pas = (m_finY - m_debutY) / (m_nbY - 1);
    }
}

double CDataReseau3D::GetValeurAt(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= m_listeValeurs.size()) return 0.0;
    return m_listeValeurs[static_cast<std::size_t>(position)];
}

// The archive holds no field names, so a field added or moved in one branch needs the same place
// in the other.
void CDataReseau3D::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
        m_dataGraphe3D.Serialize(ar);
        ar << std::int32_t{m_etat} << std::int32_t{m_code1} << std::int32_t{m_code2} << std::int32_t{m_code3}
           << m_texteGrandeur << std::int32_t{m_modeX} << std::int32_t{m_idX} << m_debutX << m_finX
           << std::int32_t{m_nbX} << std::int32_t{m_modeY} << std::int32_t{m_idY} << m_debutY << m_finY
           << std::int32_t{m_nbY};
        m_valeurs.Serialize(ar);
        WriteDoubleArray(ar, m_listeValeurs);
        return;
    }
    std::int32_t version = 0, etat = 0, code1 = 0, code2 = 0, code3 = 0, modeX = 0, idX = 0, nbX = 0,
                 modeY = 0, idY = 0, nbY = 0;
    ar >> version;
    m_dataGraphe3D.Serialize(ar);
    ar >> etat >> code1 >> code2 >> code3 >> m_texteGrandeur >> modeX >> idX >> m_debutX >> m_finX >> nbX >>
        modeY >> idY >> m_debutY >> m_finY >> nbY;
    // The members are plain ints, so the values pass through fixed-width locals that match what
    // was stored.
    m_etat = etat;
    m_code1 = code1;
    m_code2 = code2;
    m_code3 = code3;
    m_modeX = modeX;
    m_idX = idX;
    m_nbX = nbX;
    m_modeY = modeY;
    m_idY = idY;
    m_nbY = nbY;
    m_valeurs.Serialize(ar);
    m_listeValeurs = ReadDoubleArray(ar);
}

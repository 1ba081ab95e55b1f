/*
 * Reads and writes the user's default graph appearance as a database row, and feeds it to new
 * CInfoGraphe3D objects through the installed loader. The loader queries the row "Défaut" on its
 * first call and then answers from a process-wide cache. A successful Save marks that cache stale,
 * so the next appearance built queries again. Database exceptions of type CException end as a
 * false result.
 */
#include "core/graph3d/OptionsInfoGraphe3D.h"

#include "core/app/Databases.h"
#include "core/graph3d/InfoGraphe3D.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Exceptions.h"
#include "core/text/Couleurs.h"

#include <optional>

// Binds each column to its member; the same list serves reading a row and writing it back, so a
// column left out here would be neither loaded nor saved.
void CRecordInfoGraphe3D::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Text(fx, "[Identificateur]", m_identificateur);
    DFX_Short(fx, "[Type]", m_type);
    DFX_Short(fx, "[flag_axes]", m_axes);
    DFX_Short(fx, "[flag_boite]", m_boite);
    DFX_Short(fx, "[flag_cotes]", m_cotes);
    DFX_Short(fx, "[flag_fond]", m_fond);
    DFX_Short(fx, "[couleur_fond_R]", m_fondR);
    DFX_Short(fx, "[couleur_fond_G]", m_fondG);
    DFX_Short(fx, "[couleur_fond_B]", m_fondB);
    DFX_Short(fx, "[couleur_texte_R]", m_texteR);
    DFX_Short(fx, "[couleur_texte_G]", m_texteG);
    DFX_Short(fx, "[couleur_texte_B]", m_texteB);
    DFX_Short(fx, "[couleur_debut_R]", m_debutR);
    DFX_Short(fx, "[couleur_debut_G]", m_debutG);
    DFX_Short(fx, "[couleur_debut_B]", m_debutB);
    DFX_Short(fx, "[couleur_fint_R]", m_finR);
    DFX_Short(fx, "[couleur_fint_G]", m_finG);
    DFX_Short(fx, "[couleur_fint_B]", m_finB);
    DFX_Short(fx, "[nb_couleur]", m_nbCouleurs);
}

namespace {
// Lowers ASCII letters only: "BASE" and "Base" both choose kQueryBase, while "Défaut", or a
// misspelt name, falls to kQueryDefaut.
const char* requete(const std::string& nomLigne) {
    std::string minuscules = nomLigne;
    for (char& ch : minuscules)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return minuscules == "base" ? CRecordInfoGraphe3D::kQueryBase : CRecordInfoGraphe3D::kQueryDefaut;
}

// Keeps the low byte of each component, so 256 becomes 0 and -1 becomes 255.
COLORREF couleur(std::int16_t r, std::int16_t g, std::int16_t b) {
    return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

// The row "Défaut" as last read; empty until read, and after a change of the options.
std::optional<CInfoGraphe3D>& cache() {
    static std::optional<CInfoGraphe3D> c;
    return c;
}
// Tells "not read yet" from "read, but no row": true with an empty cache() means the built-in
// defaults apply without another query.
bool& cacheLu() {
    static bool lu = false;
    return lu;
}
} // namespace

bool COptionsInfoGraphe3D::Load(CInfoGraphe3D& info, const std::string& nomLigne) const {
    CDaoDatabase* database = GetOptionsDatabase();
    if (!database || !database->IsOpen()) return false;
    try {
        CRecordInfoGraphe3D rs(database);
        rs.OpenQuery(requete(nomLigne));
        if (rs.IsEOF()) return false;
        info.m_type = rs.m_type;
        // A positive number counts as set: 3 gives 1, while 0 and -1 give 0.
        info.m_axes = rs.m_axes > 0 ? 1 : 0;
        info.m_boite = rs.m_boite > 0 ? 1 : 0;
        info.m_cotes = rs.m_cotes > 0 ? 1 : 0;
        info.m_fond = rs.m_fond > 0 ? 1 : 0;
        info.m_couleurFond = couleur(rs.m_fondR, rs.m_fondG, rs.m_fondB);
        info.m_couleurTexte = couleur(rs.m_texteR, rs.m_texteG, rs.m_texteB);
        info.m_couleurDebut = couleur(rs.m_debutR, rs.m_debutG, rs.m_debutB);
        info.m_couleurFin = couleur(rs.m_finR, rs.m_finG, rs.m_finB);
        info.m_nbCouleurs = rs.m_nbCouleurs;
        return true;
    } catch (const CException&) {
        return false;
    }
}

bool COptionsInfoGraphe3D::Save(const CInfoGraphe3D& info, const std::string& nomLigne) const {
    CDaoDatabase* database = GetOptionsDatabase();
    if (!database || !database->IsOpen()) return false;
    try {
        CRecordInfoGraphe3D rs(database);
        rs.OpenQuery(requete(nomLigne));
        if (rs.IsEOF() || !rs.CanUpdate()) return false;
        // Edit opens the current row for change and Update writes it; the members must be filled
        // between the two.
        rs.Edit();
        rs.m_type = static_cast<std::int16_t>(info.m_type);
        rs.m_axes = info.m_axes == 1 ? 1 : 0;
        rs.m_boite = info.m_boite == 1 ? 1 : 0;
        rs.m_cotes = info.m_cotes == 1 ? 1 : 0;
        rs.m_fond = info.m_fond == 1 ? 1 : 0;
        const auto composantes = [](COLORREF c, std::int16_t& r, std::int16_t& g, std::int16_t& b) {
            r = static_cast<std::int16_t>(GetCouleurR(c));
            g = static_cast<std::int16_t>(GetCouleurG(c));
            b = static_cast<std::int16_t>(GetCouleurB(c));
        };
        composantes(info.m_couleurFond, rs.m_fondR, rs.m_fondG, rs.m_fondB);
        composantes(info.m_couleurTexte, rs.m_texteR, rs.m_texteG, rs.m_texteB);
        composantes(info.m_couleurDebut, rs.m_debutR, rs.m_debutG, rs.m_debutB);
        composantes(info.m_couleurFin, rs.m_finR, rs.m_finG, rs.m_finB);
        rs.m_nbCouleurs = static_cast<std::int16_t>(info.m_nbCouleurs);
        rs.Update();
        // Reached only once Update has succeeded, so a failed save leaves the cached appearance in
        // use.
        cacheLu() = false;
        return true;
    } catch (const CException&) {
        return false;
    }
}

// When the row "Base" cannot be read, the row "Défaut" is left as it was.
bool COptionsInfoGraphe3D::ResetDefault() const {
    CInfoGraphe3D info;
    if (!Load(info, "Base")) return false;
    return Save(info, "Défaut");
}

void InstalleChargeurInfoGraphe3D() {
    // Installing again also forgets the earlier reading, so the next appearance queries the
    // database.
    cacheLu() = false;
    SetInfoGraphe3DLoader([](CInfoGraphe3D& info) {
        if (!cacheLu()) {
            // The appearance read into starts from the built-in defaults: the loader must not enter itself.
            static bool enLecture = false;
            if (enLecture) return false;
            enLecture = true;
            cache().reset();
            // This constructor calls the loader again; enLecture is true by then, so the inner
            // call returns false and lu gets the built-in values.
            CInfoGraphe3D lu;
            if (COptionsInfoGraphe3D().Load(lu, "Défaut")) cache() = lu;
            // Set even when Load failed: a missing row is not queried again for each new
            // appearance, only after a Save or a new installation.
            cacheLu() = true;
            enLecture = false;
        }
        if (!cache()) return false;
        info = *cache();
        return true;
    });
}

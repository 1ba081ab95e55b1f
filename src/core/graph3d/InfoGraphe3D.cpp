/*
 * Resets an appearance to its defaults and archives it. A reset starts from the built-in values,
 * then lets the installed loader, shared by the whole program, replace them when it returns true.
 * Archiving writes and reads the same fields in the same order, colours first.
 */
#include "core/graph3d/InfoGraphe3D.h"

#include "core/platform/Archive.h"

#include <cstdint>
#include <utility>

IMPLEMENT_SERIAL(CInfoGraphe3D, CObject, 1)

namespace {
// A local static is built on first use, so a loader can be installed even during static
// initialisation.
InfoGraphe3DLoader& defaultsLoader() {
    static InfoGraphe3DLoader loader;
    return loader;
}
} // namespace

InfoGraphe3DLoader SetInfoGraphe3DLoader(InfoGraphe3DLoader loader) {
    return std::exchange(defaultsLoader(), std::move(loader));
}

// Both objects here are built with BuiltIn because the default constructor calls LoadDefaults and
// would recurse without end.
void CInfoGraphe3D::LoadDefaults() {
    *this = CInfoGraphe3D(BuiltIn{});
    if (const auto& loader = defaultsLoader()) {
        // A loader that fails half-way must not leave a mixture of two appearances.
        CInfoGraphe3D loaded(BuiltIn{});
        if (loader(loaded)) *this = loaded;
    }
}

void CInfoGraphe3D::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::uint32_t{m_couleurFond} << std::uint32_t{m_couleurTexte}
           << std::uint32_t{m_couleurDebut} << std::uint32_t{m_couleurFin} << std::int32_t{m_nbCouleurs}
           << std::int32_t{m_type} << std::int32_t{m_reserve} << std::int32_t{m_axes} << std::int32_t{m_boite}
           << std::int32_t{m_cotes} << std::int32_t{m_fond};
    } else {
        // Fixed-width temporaries match the widths written, and the members change only after the
        // whole sequence has been read.
        std::int32_t version = 0, nbCouleurs = 0, type = 0, reserve = 0, axes = 0, boite = 0, cotes = 0,
                     fond = 0;
        std::uint32_t couleurFond = 0, couleurTexte = 0, couleurDebut = 0, couleurFin = 0;
        ar >> version >> couleurFond >> couleurTexte >> couleurDebut >> couleurFin >> nbCouleurs >> type >>
            reserve >> axes >> boite >> cotes >> fond;
        m_couleurFond = couleurFond;
        m_couleurTexte = couleurTexte;
        m_couleurDebut = couleurDebut;
        m_couleurFin = couleurFin;
        m_nbCouleurs = nbCouleurs;
        m_type = type;
        m_reserve = reserve;
        m_axes = axes;
        m_boite = boite;
        m_cotes = cotes;
        m_fond = fond;
    }
}

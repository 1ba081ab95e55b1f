#include "core/graph2d/GoldenBytes.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Exceptions.h"
#include "core/studies/thermo/ThermoTestSupport.h"
#include "core/studies/thermo/binary/Binaire.h"
#include "core/studies/thermo/ellingham/DiagrammeEllingham.h"
#include "core/studies/thermo/equilibria/Equilibres.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"

#include <functional>
#include <gtest/gtest.h>

using namespace thermo_test;

namespace {

// Every cut of a good archive, and every byte of it flipped, is either read or refused with the archive's
// exception: never a crash, a hang or an allocation sized by a damaged count.
template <class T> void Abimer(const T& objet) {
    const auto octets = ArchiveBytes(objet);
    for (std::size_t n = 0; n < octets.size(); n += 1 + octets.size() / 400) {
        std::vector<std::uint8_t> coupe(octets.begin(), octets.begin() + static_cast<std::ptrdiff_t>(n));
        CArchive ar(coupe);
        T lu;
        EXPECT_THROW(lu.Serialize(ar), CArchiveException) << n;
    }
    for (std::size_t i = 0; i < octets.size(); i += 1 + octets.size() / 400) {
        auto faux = octets;
        faux[i] ^= 0xFF;
        CArchive ar(faux);
        T lu;
        try {
            lu.Serialize(ar);
        } catch (const CArchiveException&) {
        }
    }
}

TEST(ThermoArchiveFault, DamagedArchivesOfEveryStudy) {
    CEquilibre e;
    e.GetReaction().Add(Espece(Substance{}, -1, 1, 1));
    e.GetReaction().Add(Espece(Substance{}, 2, 0, 2));
    Abimer(e);

    CDiagrammeEllingham d;
    auto element = std::make_unique<CEllingham>();
    auto espece = std::make_unique<CEspeceEllingham>(Record(Substance{}), 0);
    espece->m_droiteHaut->Add(300, 400, -1, 2);
    element->Add(std::move(espece));
    d.GetElements().Add(std::move(element));
    d.m_pressions = {1, 2};
    Abimer(d);

    CBinaire b;
    b.SetConstituant(true, "A", 0, 110, 0, 33);
    b.SetConstituant(false, "B", 0, 80, 0, 31);
    b.SetComposesDefinis(1, "AB", "0,5", "120", "20", "0,2;0,8", "80;90");
    b.Calcule();
    Abimer(b);

    CEquilibres m;
    m.m_reactions = {"A = B"};
    m.m_constantes = {1, 2};
    Abimer(m);
}

} // namespace

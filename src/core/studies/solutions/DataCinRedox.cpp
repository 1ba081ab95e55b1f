/*
 * Stores one redox system with its concentrations and pH, saves it as a binary archive or as a
 * $-separated text, and computes its current. CLoiSysteme takes what it needs from the data when
 * built, so later changes to the data do not reach it. It follows either the diffusion law alone
 * or, with passivation, three successive ranges of E: reduction, a ramp, then water oxidation. The
 * archive and the text each have their own way of accepting older, shorter content.
 */
#include "core/studies/solutions/DataCinRedox.h"

#include "core/platform/Archive.h"
#include "core/studies/solutions/CourantCinRedox.h"
#include "core/text/NumberFormat.h"
#include "core/text/JoinFields.h"
#include "core/text/StringHelpers.h"

#include <cmath>
#include <cstdint>
#include <vector>

IMPLEMENT_SERIAL(CDataCinRedox, CDataEquationRedox, 1)

namespace {

// The passivation ramp is 0.2 V wide.
constexpr double kLargeurRampe = 0.2;

std::string reel(double x) {
    return FormatNombreCollection(x);
}

std::string entier(int n) {
    return FormatEntier(n);
}

} // namespace

// $ separates the fields in GetTexte, so one inside a function is replaced by its full-width form
// to keep the field count right. SetTexte does not convert it back.
std::string FonctionXPourTexte(const std::string& fonction) {
    std::string t = SansDiese(fonction);
    FindReplace(t, "$", "＄", true);
    FindReplace(t, ":", "=", true);
    return t;
}

CDataCinRedox::CDataCinRedox(const CDataEquationRedox& equation, double cOx, double cRed, double cAutre, double pH,
                             double reserve1, double reserve2, const std::string& fonctionOx,
                             const std::string& fonctionRed, const std::string& fonctionAutre)
    : CDataEquationRedox(equation), m_cOx(cOx), m_cRed(cRed), m_pH(pH), m_reserve1(reserve1),
      m_reserve2(reserve2), m_cAutre(cAutre), m_fonctionOx(fonctionOx), m_fonctionRed(fonctionRed),
      m_fonctionAutre(fonctionAutre) {}

void CDataCinRedox::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Reading follows the same order as this writing. A new field goes at the end, with a
        // higher number here, a wider range check and its own version test below.
        ar << std::int32_t{3};
        CDataEquationRedox::Serialize(ar);
        ar << m_cOx << m_cRed << m_pH << m_reserve1 << m_reserve2 << m_cAutre << m_fonctionOx << m_fonctionRed
           << m_fonctionAutre;
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    if (version < 1 || version > 3) ar.Fail(CArchiveException::Cause::badSchema, "CDataCinRedox");
    CDataEquationRedox::Serialize(ar);
    ar >> m_cOx >> m_cRed >> m_pH >> m_reserve1 >> m_reserve2;
    // Older archives lack these fields. A concentration of 1 leaves the factors unchanged, since 1
    // to any power is 1.
    m_cAutre = 1.0;
    if (version >= 2) ar >> m_cAutre;
    m_fonctionOx = m_fonctionRed = m_fonctionAutre = "1";
    if (version >= 3) ar >> m_fonctionOx >> m_fonctionRed >> m_fonctionAutre;
}

double CDataCinRedox::GetCourant(double E) const {
    // The whole law is rebuilt at each call; for many potentials, build one CLoiSysteme and call
    // it repeatedly.
    return CLoiSysteme(*this)(E);
}

CLoiSysteme::CLoiSysteme(const CDataCinRedox& s) : m_passivation(s.m_intensiteFlade > 0.0) {
    // m_j0 holds a decimal logarithm, so -3 means 0.001 A/cm2.
    const double j0 = std::pow(10.0, s.m_j0);
    if (!m_passivation) {
        const ConcentrationsCinRedox c{s.m_cOx, s.m_cRed, s.m_cAutre, static_cast<double>(s.m_coeffOx),
                                       static_cast<double>(s.m_coeffRed), static_cast<double>(s.m_coeffAutre)};
        m_loi = LoiCinRedox(s.m_E0, s.m_nNernst, j0, s.m_alpha, c, s.m_diffusionOx, s.m_diffusionRed,
                            s.m_diffusionAutre);
        return;
    }
    // Below the ramp only the reduction branch counts.
    const ConcentrationsCinRedox c{s.m_cOx, 0.0, 0.0, 1.0, 1.0, 0.0};
    // cRed = 0 cancels the oxidation factor, and the exponent of cOx is 1 whatever m_coeffOx is.
    // As nuAutre is 0, m_diffusionAutre has no effect here.
    m_loi = LoiCinRedox(s.m_E0, s.m_nNernst, j0, s.m_alpha, c, s.m_diffusionOx, s.m_diffusionRed,
                        s.m_diffusionAutre);
    m_potentielFlade = s.m_potentielFlade;
    m_intensiteFlade = s.m_intensiteFlade;
    const double e = std::exp(0.1);
    // Chosen so that u runs from -(e - 1)/(e + 1) to +(e - 1)/(e + 1), about -0.05 to 0.05, across
    // the ramp. The logarithm then runs from -0.1 to 0.1 and the bracket in operator() from 0 to
    // 2. With m_intensiteFlade = 20, the current climbs from 0 to 20 * 2 * 0.0005 = 0.02.
    m_penteRampe = 2.0 * (e - 1.0) / (kLargeurRampe * (e + 1.0));
    m_eau = LoiOxydationEau(s.m_pH);
}

double CLoiSysteme::operator()(double E) const {
    if (!m_passivation) return m_loi(E);
    const double Ep = m_potentielFlade;
    // The lower bound belongs to the ramp, but E = Ep already belongs to the water law, with no
    // blending between the two.
    if (E < Ep - kLargeurRampe) return m_loi(E);
    if (E < Ep) {
        const double u = m_penteRampe * (E - Ep + 0.1);
        return (1.0 + 10.0 * std::log((1.0 + u) / (1.0 - u))) * m_intensiteFlade * 0.0005;
    }
    return m_eau(E);
}

std::string CDataCinRedox::GetTexte() const {
    // The position of each field is its meaning: SetTexte reads them back by index, so a new one
    // can only go at the end.
    const std::vector<std::string> champs{
        reel(m_cOx),           reel(m_cRed),          reel(m_cAutre),         reel(m_pH),
        reel(m_reserve1),      reel(m_reserve2),      entier(m_id),           entier(m_refRedoxId),
        entier(m_idAutre),     reel(m_E0),            entier(m_nNernst),      m_formuleOx,
        m_formuleRed,          m_formuleAutre,        m_texteEquation,        entier(m_coeffOx),
        entier(m_coeffRed),    entier(m_coeffH),      entier(m_coeffH2),      entier(m_coeffO2),
        entier(m_coeffH2O),    entier(m_coeffAutre),  entier(m_fAutoRedox),   entier(m_fDataCinRedox),
        reel(m_j0),            reel(m_diffusionOx),   reel(m_diffusionRed),   reel(m_diffusionAutre),
        reel(m_alpha),         reel(m_intensiteFlade), reel(m_potentielFlade), entier(m_param),
        FonctionXPourTexte(m_fonctionOx), FonctionXPourTexte(m_fonctionRed), FonctionXPourTexte(m_fonctionAutre)};
    return JoinFields(champs, "$");
}

void CDataCinRedox::SetTexte(const std::string& texte) {
    const int n = CountFields(texte, "$");
    auto champ = [&](int i) { return ExtractField(texte, "$", i); };
    auto r = [&](int i) { return ParseNombre(champ(i)); };
    auto e = [&](int i) { return ParseEntier(champ(i)); };
    m_cOx = r(0);
    m_cRed = r(1);
    m_cAutre = r(2);
    m_pH = r(3);
    m_reserve1 = r(4);
    m_reserve2 = r(5);
    m_id = e(6);
    m_refRedoxId = e(7);
    m_idAutre = e(8);
    m_E0 = r(9);
    m_nNernst = e(10);
    m_formuleOx = champ(11);
    m_formuleRed = champ(12);
    m_formuleAutre = champ(13);
    m_texteEquation = champ(14);
    m_coeffOx = e(15);
    m_coeffRed = e(16);
    m_coeffH = e(17);
    m_coeffH2 = e(18);
    m_coeffO2 = e(19);
    m_coeffH2O = e(20);
    m_coeffAutre = e(21);
    m_fAutoRedox = e(22);
    m_fDataCinRedox = e(23);
    m_j0 = r(24);
    m_diffusionOx = r(25);
    m_diffusionRed = r(26);
    m_diffusionAutre = r(27);
    m_alpha = r(28);
    m_intensiteFlade = r(29);
    m_potentielFlade = r(30);
    m_param = e(31);
    // The text carries no version number, so the field count tells which functions are present:
    // with 33 fields only m_fonctionOx is read and the other two become "1".
    m_fonctionOx = n > 32 ? champ(32) : "1";
    m_fonctionRed = n > 33 ? champ(33) : "1";
    m_fonctionAutre = n > 34 ? champ(34) : "1";
}

/*
 * Holds the data of a binary phase diagram and converts it between the interface's units and the
 * stored ones, then copies, resets, saves and reloads it. Typed values pass through setters that
 * shift temperatures to K and turn compositions into mole fractions of B; the getters run the
 * opposite conversion. The composition conversions read the abscissa unit and both molar masses,
 * so these must be set before a composition is entered or read. Computed curves are only emptied,
 * copied and stored here, and no setter empties them when an input changes. The display choices
 * are packed into the base class's hidden-data code.
 */
#include "core/studies/thermo/binary/Binaire.h"

#include "core/platform/Archive.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CBinaire, CSimulation, 1)

namespace {
// Added on entry and taken off on reading, so 25 °C is held as 298 K. Saved files hold the shifted
// values: another constant would move every temperature read from them.
constexpr double kZeroCelsius = 273.0;

// Works on its own copy of the text. Semicolons are untouched, so "0,2;0,5" becomes "0.2;0.5" and
// still splits into two fields.
std::string virgulesEnPoints(std::string texte) {
    for (char& c : texte)
        if (c == ',') c = '.';
    return texte;
}

// The added 0.1 keeps a multiple of ten from falling just under its integer in floating point: 20
// gives 2.01, cut to 2, and 23 gives 2.31, also 2.
int dizaines(int code) { return static_cast<int>(std::trunc((code + 0.1) * 0.1)); }
// What remains once the tens are removed: 23 - 10 * 2 = 3.
int unites(int code) { return code - 10 * dizaines(code); }
} // namespace

CBinaire::CBinaire() { Reset(true); }

// The fields start from their in-class values and the assignment then fills them, so one list of
// fields serves both kinds of copy.
CBinaire::CBinaire(const CBinaire& source) : CSimulation(source) { *this = source; }

// Each field is copied by hand. A new field must be added to this list, or it is silently lost in
// copies, in Clone and in loading, since Serialize also ends with this assignment.
CBinaire& CBinaire::operator=(const CBinaire& source) {
    if (this == &source) return *this;
    CSimulation::Assign(source);
    m_typeIso = source.m_typeIso;
    m_typeBinaire = source.m_typeBinaire;
    m_uniteAbscisse = source.m_uniteAbscisse;
    m_reserve = source.m_reserve;
    m_uniteTemperature = source.m_uniteTemperature;
    m_unitePression = source.m_unitePression;
    m_temperatureReference = source.m_temperatureReference;
    m_pressionReference = source.m_pressionReference;
    m_formuleA = source.m_formuleA;
    m_masseA = source.m_masseA;
    m_tA = source.m_tA;
    m_pA = source.m_pA;
    m_lA = source.m_lA;
    m_formuleB = source.m_formuleB;
    m_masseB = source.m_masseB;
    m_tB = source.m_tB;
    m_pB = source.m_pB;
    m_lB = source.m_lB;
    m_coeffActivite = source.m_coeffActivite;
    m_xAz = source.m_xAz;
    m_tAz = source.m_tAz;
    m_pAz = source.m_pAz;
    m_limiteMiscibiliteA = source.m_limiteMiscibiliteA;
    m_limiteMiscibiliteB = source.m_limiteMiscibiliteB;
    m_formulesComposes = source.m_formulesComposes;
    m_composes = source.m_composes;
    m_eutectiques = source.m_eutectiques;
    m_courbe1 = source.m_courbe1;
    m_courbe2 = source.m_courbe2;
    m_segmentsInvariants = source.m_segmentsInvariants;
    m_modeCourbesRefroidissement = source.m_modeCourbesRefroidissement;
    m_compositionsRefroidissement = source.m_compositionsRefroidissement;
    m_courbesRefroidissement = source.m_courbesRefroidissement;
    m_pressionsPartielles = source.m_pressionsPartielles;
    m_pressionPartielleA = source.m_pressionPartielleA;
    m_pressionPartielleB = source.m_pressionPartielleB;
    m_compositionsSansRacine = source.m_compositionsSansRacine;
    // Set again after the base's copy, so the object is a binary study whatever type that copy
    // left.
    SetType(kTypeBinaire);
    return *this;
}

// The partial form leaves the base class and all the inputs alone, so a new computation can start
// from the same data with no stale curve left.
void CBinaire::Reset(bool complet) {
    if (complet) {
        CSimulation::Reset();
        m_typeIso = 0;
        m_typeBinaire = 1;
        m_uniteAbscisse = 0;
        m_reserve = 1;
        m_uniteTemperature = 1;
        m_unitePression = 0;
        m_temperatureReference = 298.0;
        m_pressionReference = 1.0;
        m_formuleA = "A";
        m_formuleB = "B";
        m_masseA = m_tA = m_pA = m_lA = 0.0;
        m_masseB = m_tB = m_pB = m_lB = 0.0;
        m_coeffActivite = m_xAz = m_tAz = m_pAz = 0.0;
        // With compositions counted in B, these limits sit at the two pure constituents: 0 is pure
        // A, 1 is pure B.
        m_limiteMiscibiliteA = 0.0;
        m_limiteMiscibiliteB = 1.0;
        m_modeCourbesRefroidissement = 0;
        m_formulesComposes.clear();
        m_compositionsRefroidissement.clear();
        m_composes = matrice(0, 0);
        m_eutectiques = matrice(0, 0);
    }
    // From here on, results are emptied in both forms; the partial-pressure setting goes with them
    // and returns to 0.
    m_courbe1 = matrice(0, 0);
    m_courbe2 = matrice(0, 0);
    m_segmentsInvariants = matrice(0, 0);
    m_courbesRefroidissement = matrice(0, 0);
    m_pressionPartielleA = matrice(0, 0);
    m_pressionPartielleB = matrice(0, 0);
    m_pressionsPartielles = 0;
    m_compositionsSansRacine.clear();
    SetType(kTypeBinaire);
}

// Codes 0 to 4 are liquid-gas and 10 to 15 solid-liquid. Any other code, such as 5 to 9, gives an
// empty text. The isobaric or isothermal choice does not change the name.
std::string CBinaire::GetNomType() const {
    switch (m_typeBinaire) {
    case 0: return "Binaire liquide - gaz dans le cas idéal";
    case 1: return "Binaire liquide - gaz";
    case 2: return "Binaire liquide - gaz avec azéotrope";
    case 3: return "Binaire liquide - liquide - gaz";
    case 4: return "Binaire liquides partiellement miscibles - gaz";
    case 10: return "Binaire solide - liquide idéal";
    case 11: return "Binaire solide - liquide";
    case 12: return "Binaire solide - liquide avec azéotrope";
    case 13: return "Binaire solide - solide - liquide";
    case 14: return "Binaire solides partiellement miscibles - liquide";
    case 15: return "Binaire solide - liquide avec composé(s) défini(s)";
    default: return {};
    }
}

// Counts the moles of each constituent in a unit mass of mixture. With masses 18 for A and 46 for
// B, w = 0.5 gives 0.01087 mol of B and 0.02778 mol of A, so x = 0.281.
double CBinaire::FractionMassiqueVersMolaire(double w) const {
    // Without two positive masses the fraction passes unchanged. A mass fraction entered at that
    // point is stored as a mole fraction, and reads back different once the masses are set.
    if (m_masseA <= 0.0 || m_masseB <= 0.0) return w;
    const double d = w / m_masseB + (1.0 - w) / m_masseA;
    // With positive masses the divisor can vanish only for a fraction outside 0 to 1.
    return d != 0.0 ? (w / m_masseB) / d : w;
}

// Inverse of the previous conversion as long as the masses are the same: with 18 and 46, x =
// 0.28125 gives 12.9375 / (12.9375 + 12.9375) = 0.5.
double CBinaire::FractionMolaireVersMassique(double x) const {
    if (m_masseA <= 0.0 || m_masseB <= 0.0) return x;
    const double d = x * m_masseB + (1.0 - x) * m_masseA;
    return d != 0.0 ? x * m_masseB / d : x;
}

// `a` chooses constituent A, otherwise B. The heat goes from kJ/mol to J/mol, 40.7 becoming 40700;
// mass and pressure are kept as given. Stored mole fractions are not recomputed when a mass
// changes, so in mass-fraction mode they then read back as other values.
void CBinaire::SetConstituant(bool a, const std::string& formule, double masse, double t, double p, double l) {
    (a ? m_formuleA : m_formuleB) = formule;
    (a ? m_masseA : m_masseB) = masse;
    (a ? m_tA : m_tB) = t + kZeroCelsius;
    (a ? m_pA : m_pB) = p;
    (a ? m_lA : m_lB) = l * 1000.0;
}

// Takes off the shift and the scale of SetConstituant. A constituent never entered has 0 K stored
// and so reads as -273 °C.
void CBinaire::GetConstituant(bool a, std::string& formule, double& masse, double& t, double& p, double& l) const {
    formule = a ? m_formuleA : m_formuleB;
    masse = a ? m_masseA : m_masseB;
    t = (a ? m_tA : m_tB) - kZeroCelsius;
    p = a ? m_pA : m_pB;
    l = (a ? m_lA : m_lB) * 0.001;
}

// The pressure is stored without conversion; only the composition and temperature have an
// interface unit of their own.
void CBinaire::SetAzeotrope(double x, double t, double p) {
    SetAzeotropeIsobare(x, t);
    m_pAz = p;
}

void CBinaire::GetAzeotrope(double& x, double& t, double& p) const {
    GetAzeotropeIsobare(x, t);
    p = m_pAz;
}

// This one point also serves as heteroazeotrope and eutectic, so setting any of them replaces the
// others. The stored pressure is left as it was.
void CBinaire::SetAzeotropeIsobare(double x, double t) {
    m_xAz = DepuisUnite(x);
    m_tAz = t + kZeroCelsius;
}

void CBinaire::GetAzeotropeIsobare(double& x, double& t) const {
    x = VersUnite(m_xAz);
    t = m_tAz - kZeroCelsius;
}

// Changes the composition shared with the isobaric form but leaves the stored temperature alone.
void CBinaire::SetAzeotropeIsotherme(double x, double p) {
    m_xAz = DepuisUnite(x);
    m_pAz = p;
}

void CBinaire::GetAzeotropeIsotherme(double& x, double& p) const {
    x = VersUnite(m_xAz);
    p = m_pAz;
}

// Also used for partially miscible solids. The point and both limits are converted with the same
// abscissa unit and masses.
void CBinaire::SetMiscibilitePartielleLiquides(double limiteA, double limiteB, double x, double t) {
    SetHeteroazeotrope(x, t);
    SetLimitesMiscibilite(limiteA, limiteB);
}

void CBinaire::GetMiscibilitePartielleLiquides(double& limiteA, double& limiteB, double& x, double& t) const {
    GetHeteroazeotrope(x, t);
    GetLimitesMiscibilite(limiteA, limiteB);
}

void CBinaire::SetLimitesMiscibilite(double limiteA, double limiteB) {
    m_limiteMiscibiliteA = DepuisUnite(limiteA);
    m_limiteMiscibiliteB = DepuisUnite(limiteB);
}

void CBinaire::GetLimitesMiscibilite(double& limiteA, double& limiteB) const {
    limiteA = VersUnite(m_limiteMiscibiliteA);
    limiteB = VersUnite(m_limiteMiscibiliteB);
}

// Copies the tables first, then converts the stored copies in place, leaving the caller's
// untouched. Only columns 0 and 1 change: the compounds' third column, L, stays as entered, unlike
// the constituents' heats.
void CBinaire::SetComposesDefinisValeurs(const std::vector<std::string>& formules, const matrice& composes,
                                         const matrice& eutectiques) {
    m_formulesComposes = formules;
    m_composes = composes;
    m_eutectiques = eutectiques;
    for (auto* m : {&m_composes, &m_eutectiques}) {
        // An empty table, or one without a temperature column, is kept as it is, because the loop
        // needs columns 0 and 1.
        if (m->GetNbColonnes() < 2) continue;
        for (int i = 0; i < m->GetNbLignes(); ++i) {
            m->GetElement(i, 0) = DepuisUnite(m->GetElement(i, 0));
            m->GetElement(i, 1) += kZeroCelsius;
        }
    }
}

// Converts the copies handed to the caller, never the stored tables, so repeated reads give the
// same values.
void CBinaire::GetComposesDefinisValeurs(std::vector<std::string>& formules, matrice& composes,
                                         matrice& eutectiques) const {
    formules = m_formulesComposes;
    composes = m_composes;
    eutectiques = m_eutectiques;
    for (auto* m : {&composes, &eutectiques}) {
        if (m->GetNbColonnes() < 2) continue;
        for (int i = 0; i < m->GetNbLignes(); ++i) {
            m->GetElement(i, 0) = VersUnite(m->GetElement(i, 0));
            m->GetElement(i, 1) -= kZeroCelsius;
        }
    }
}

// Splits the texts into tables still in interface units and leaves the conversion to
// SetComposesDefinisValeurs; converting here too would apply it twice. Formulas keep their commas,
// as only the numeric texts are rewritten.
void CBinaire::SetComposesDefinis(int n, const std::string& formuleC, const std::string& xC, const std::string& tC,
                                  const std::string& lC, const std::string& xE, const std::string& tE) {
    if (n <= 0 || n > kMaxComposes) return;
    const std::string x = virgulesEnPoints(xC), t = virgulesEnPoints(tC), l = virgulesEnPoints(lC);
    const std::string xe = virgulesEnPoints(xE), te = virgulesEnPoints(tE);
    std::vector<std::string> formules;
    matrice composes(n, 3);
    matrice eutectiques(n + 1, 2);
    // Runs to n inclusive because n compounds lie between n + 1 eutectics: two compounds take
    // three eutectics. The inner test keeps the last turn out of the compounds' table, which has
    // only n rows.
    for (int i = 0; i <= n; ++i) {
        if (i < n) {
            formules.push_back(ExtractField(formuleC, ";", i));
            composes.GetElement(i, 0) = ParseNombre(ExtractField(x, ";", i));
            composes.GetElement(i, 1) = ParseNombre(ExtractField(t, ";", i));
            composes.GetElement(i, 2) = ParseNombre(ExtractField(l, ";", i));
        }
        eutectiques.GetElement(i, 0) = ParseNombre(ExtractField(xe, ";", i));
        eutectiques.GetElement(i, 1) = ParseNombre(ExtractField(te, ";", i));
    }
    SetComposesDefinisValeurs(formules, composes, eutectiques);
}

// The number of formulas, not the size of the tables, decides n. A missing row leaves its field
// empty but its separator is still written, so later fields keep their rank.
void CBinaire::GetComposesDefinis(int& n, std::string& formuleC, std::string& xC, std::string& tC, std::string& lC,
                                  std::string& xE, std::string& tE) const {
    formuleC.clear();
    xC.clear();
    tC.clear();
    lC.clear();
    xE.clear();
    tE.clear();
    n = static_cast<int>(m_formulesComposes.size());
    // With no formula the texts stay empty, even if a eutectic table is stored.
    if (n == 0) return;
    // The shortest text that reads back the same, so that a small abscissa such as 0.0156 is kept.
    const auto f = [](double v) { return FormatNombreCollection(v); };
    for (int i = 0; i <= n; ++i) {
        if (i < m_eutectiques.GetNbLignes() && m_eutectiques.GetNbColonnes() >= 2) {
            xE += f(VersUnite(m_eutectiques.GetElement(i, 0)));
            tE += f(m_eutectiques.GetElement(i, 1) - kZeroCelsius);
        }
        if (i < n) {
            formuleC += m_formulesComposes[std::size_t(i)];
            if (i < m_composes.GetNbLignes() && m_composes.GetNbColonnes() >= 3) {
                xC += f(VersUnite(m_composes.GetElement(i, 0)));
                tC += f(m_composes.GetElement(i, 1) - kZeroCelsius);
                // L is written without scaling, since it was stored as entered.
                lC += f(m_composes.GetElement(i, 2));
            }
            // n separators for the n + 1 eutectics, against n - 1 for the compounds below: n = 2
            // gives "e0;e1;e2" and "c0;c1".
            xE += ";";
            tE += ";";
        }
        if (i < n - 1) {
            formuleC += ";";
            xC += ";";
            tC += ";";
            lC += ";";
        }
    }
}

// The compositions stay texts in the unit they were given in; changing the abscissa unit does not
// convert them. The curves themselves are not recomputed here.
void CBinaire::SetCourbesRefroidissement(int mode, const std::vector<std::string>& compositions) {
    m_modeCourbesRefroidissement = mode;
    m_compositionsRefroidissement = compositions;
}

void CBinaire::GetCourbesRefroidissement(int& mode, std::vector<std::string>& compositions) const {
    mode = m_modeCourbesRefroidissement;
    compositions = m_compositionsRefroidissement;
}

// The units digit adds 1 for the diagram and 2 for the cooling curves, so 3 hides both. Code 23
// hides both with label mode 2.
bool CBinaire::IsDiagrammeCache() const {
    const int u = unites(GetCache());
    return u == 1 || u == 3;
}

bool CBinaire::IsCourbesRefroidissementCache() const {
    const int u = unites(GetCache());
    return u == 2 || u == 3;
}

int CBinaire::GetLibelleDomaines() const { return dizaines(GetCache()); }

// Rebuilds the whole code, so each setter must pass the current state of the two parts it does not
// change. From 22 (curves hidden, mode 2), hiding the diagram gives 2 + 20 + 1 = 23. The result is
// SetCache's.
bool CBinaire::setCode(bool diagramme, bool refroidissement, int mode) {
    return SetCache((diagramme ? 1 : 0) + (refroidissement ? 2 : 0) + 10 * mode);
}

bool CBinaire::SetDiagrammeCache(bool cache) {
    return setCode(cache, IsCourbesRefroidissementCache(), GetLibelleDomaines());
}

bool CBinaire::SetCourbesRefroidissementCache(bool cache) {
    return setCode(IsDiagrammeCache(), cache, GetLibelleDomaines());
}

bool CBinaire::SetLibelleDomaines(int mode) {
    return setCode(IsDiagrammeCache(), IsCourbesRefroidissementCache(), mode);
}

// Reading must follow the writing order field for field, as the stream carries no names. The
// compositions without a root are not written, so they are empty after loading.
void CBinaire::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring()) {
        // The leading 1 is the format version. The integers are written as 32 bits, so the layout
        // does not depend on the size of int.
        ar << std::int32_t{1} << std::int32_t{m_typeIso} << std::int32_t{m_typeBinaire}
           << std::int32_t{m_uniteAbscisse} << std::int32_t{m_reserve} << std::int32_t{m_uniteTemperature}
           << std::int32_t{m_unitePression};
        ar << m_temperatureReference << m_pressionReference;
        ar << m_formuleA << m_masseA << m_tA << m_pA << m_lA;
        ar << m_formuleB << m_masseB << m_tB << m_pB << m_lB;
        ar << m_coeffActivite << m_xAz << m_tAz << m_pAz << m_limiteMiscibiliteA << m_limiteMiscibiliteB;
        ar << std::int32_t{m_modeCourbesRefroidissement} << std::int32_t{m_pressionsPartielles};
        ar.WriteStringList(m_formulesComposes);
        for (auto* m : {&m_composes, &m_eutectiques, &m_courbe1, &m_courbe2, &m_segmentsInvariants,
                        &m_courbesRefroidissement})
            m->Serialize(ar);
        ar.WriteStringList(m_compositionsRefroidissement);
        m_pressionPartielleA.Serialize(ar);
        m_pressionPartielleB.Serialize(ar);
        return;
    }
    // Reading goes into a temporary: an exception midway leaves this object's binary fields as
    // they were, though its base part has already been read.
    CBinaire lu;
    std::int32_t version = 0;
    ar >> version >> lu.m_typeIso >> lu.m_typeBinaire >> lu.m_uniteAbscisse >> lu.m_reserve >>
        lu.m_uniteTemperature >> lu.m_unitePression;
    ar >> lu.m_temperatureReference >> lu.m_pressionReference;
    ar >> lu.m_formuleA >> lu.m_masseA >> lu.m_tA >> lu.m_pA >> lu.m_lA;
    ar >> lu.m_formuleB >> lu.m_masseB >> lu.m_tB >> lu.m_pB >> lu.m_lB;
    ar >> lu.m_coeffActivite >> lu.m_xAz >> lu.m_tAz >> lu.m_pAz >> lu.m_limiteMiscibiliteA >>
        lu.m_limiteMiscibiliteB;
    ar >> lu.m_modeCourbesRefroidissement >> lu.m_pressionsPartielles;
    lu.m_formulesComposes = ar.ReadStringList();
    // The same six tables in the same order as in the writing loop; swapping two would load one
    // curve into another without an error.
    for (auto* m : {&lu.m_composes, &lu.m_eutectiques, &lu.m_courbe1, &lu.m_courbe2, &lu.m_segmentsInvariants,
                    &lu.m_courbesRefroidissement})
        m->Serialize(ar);
    lu.m_compositionsRefroidissement = ar.ReadStringList();
    lu.m_pressionPartielleA.Serialize(ar);
    lu.m_pressionPartielleB.Serialize(ar);
    // Applies the limit of SetComposesDefinis to the file as well, before anything is copied into
    // this object.
    if (lu.m_formulesComposes.size() > std::size_t(kMaxComposes))
        ar.Fail(CArchiveException::Cause::badLength, "composés définis");
    // The base part already read stays this object's.
    lu.CSimulation::Assign(*this);
    *this = lu;
}

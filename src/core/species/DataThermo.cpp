/*
 * Holds thermodynamic records in J/mol and K, tells which state a species is in at a temperature,
 * and carries its 298 K enthalpy and entropy to that temperature. SetDonnees converts a table row
 * and sets the states and the transition temperatures; etatEnK reads both, and GetDeltaFH, GetS
 * and GetCp choose their formula from its answer. GetIndexEtat links the state codes to the
 * storage slots, which are numbered differently. Callers pass unit codes, and conversion happens
 * on the way in and out, so the members stay in base units.
 */
#include "core/species/DataThermo.h"

#include "core/numeric/NumericHelpers.h"
#include "core/platform/Archive.h"
#include "core/species/RecordDataBaseThermo.h"

#include <cmath>

IMPLEMENT_SERIAL(CDataThermo, CObject, 1)
IMPLEMENT_SERIAL(CDataThermoListe, CObject, 1)

namespace {
const char* const kBacs[] = {"NONMETAL", "METAL", "SOLUTION", "ORGA"};
// The position of a letter is its bit number: U gives 1, S 2, L 4 and G 8, the masks that
// HasDissous, HasSolide, HasLiquide and HasGaz test.
const char kLettresEtats[] = {'U', 'S', 'L', 'G'};
constexpr double kTReference = 298.0;
constexpr int kSlotSolide = 0;
constexpr int kSlotLiquide = 1;
constexpr int kSlotGaz = 2;
constexpr int kSlotDissous = 3;

// ln(T / 298), as the records have always computed it.
double lnSur298(double t) {
    // The factor is 1/298, so the result is 0 at the reference temperature. The argument must be
    // above 0, which GetS checks before each use.
    return std::log(t * 0.003355704697986577);
}
} // namespace

int GetCodeBac(const std::string& bac) {
    for (int i = 0; i < 4; ++i)
        if (bac == kBacs[i]) return i;
    // Code 4 has no entry in kBacs; GetNomBac turns it into "DIVERS", and that text comes back
    // here as 4 again.
    return 4;
}

std::string GetNomBac(int code) {
    return code >= 0 && code < 4 ? kBacs[code] : "DIVERS";
}

// The weights are added, so "SL" gives 2 + 4 = 6. The sum works as a bit mask as long as each
// letter appears once.
int GetCodeTabulation(const std::string& tabulation) {
    int code = 0;
    for (char c : tabulation)
        for (int bit = 0; bit < 4; ++bit)
            if (c == kLettresEtats[bit]) code += 1 << bit;
    return code;
}

std::string GetNomTabulation(int code) {
    std::string texte;
    // A negative code must leave first: -1 has all its bits set and would otherwise read as
    // "USLG".
    if (code < 0) return texte;
    for (int bit = 0; bit < 4; ++bit)
        if (code & (1 << bit)) texte += kLettresEtats[bit];
    return texte;
}

void CDataThermo::Reset() {
    m_id = -1;
    m_bac = 4;
    m_ligne = 0;
    m_colonne = 0;
    m_formule.clear();
    m_etats = -1;
    m_deltaFH0.fill(0.0);
    m_deltaFG0.fill(0.0);
    m_s0.fill(0.0);
    m_cp0.fill(0.0);
    m_tfus = kTemperatureJamais;
    m_tvap = kTemperatureJamais;
    m_lfus = 0.0;
    m_lvap = 0.0;
    m_ellingham[0].clear();
    m_ellingham[1].clear();
}

// Any code that is not dissolved, liquid or gas lands in the solid slot, -1 included. Callers for
// which an unknown state must count as 0 have to test the code before calling.
int CDataThermo::GetIndexEtat(int etat) {
    switch (etat) {
    case kEtatSolution: return kSlotDissous;
    case kEtatLiquide: return kSlotLiquide;
    case kEtatGaz: return kSlotGaz;
    default: return kSlotSolide;
    }
}

void CDataThermo::SetDonnees(int id, int bac, int ligne, int colonne, const std::string& formule, int etats,
                             const std::array<double, 20>& v, const std::string& ellinghamO2,
                             const std::string& ellinghamCl2, int uniteEnergie, int uniteTemperature) {
    // The states must be stored before the default transition temperatures are worked out, because
    // HasSolide, HasLiquide and HasGaz read m_etats.
    m_id = id;
    m_bac = bac;
    m_ligne = ligne;
    m_colonne = colonne;
    m_formule = formule;
    m_etats = etats;
    // Each of the three states takes four consecutive values: enthalpy, free energy, entropy, heat
    // capacity. The liquid (k = 1) therefore reads v[4] to v[7]. Only the two energies depend on
    // the unit.
    for (int slot = 0; slot < 3; ++slot) {
        const auto k = static_cast<std::size_t>(slot);
        m_deltaFH0[k] = ConvertKilo(v[4 * k], uniteEnergie, 0);
        m_deltaFG0[k] = ConvertKilo(v[4 * k + 1], uniteEnergie, 0);
        m_s0[k] = v[4 * k + 2];
        m_cp0[k] = v[4 * k + 3];
    }
    m_deltaFH0[kSlotDissous] = ConvertKilo(v[12], uniteEnergie, 0);
    m_deltaFG0[kSlotDissous] = ConvertKilo(v[13], uniteEnergie, 0);
    m_s0[kSlotDissous] = v[14];
    // The row has no heat capacity for the dissolved state, so GetCp gives 0 for it unless
    // SetCp0At fills the slot later.
    m_cp0[kSlotDissous] = 0.0;
    // v[15] is the density, which the record does not keep.

    // A 0 stands for "none": the default is a temperature in K, never converted from the given unit.
    double tfusDefaut = kTemperatureJamais;
    double tvapDefaut = kTemperatureJamais;
    // With no solid data the species must never be found solid above 0 K. A liquid with tfus = 0
    // and tvap = 373 is liquid at 298 K; a species with gas data alone gets 0 for both and is a
    // gas at once.
    if (!HasSolide() && HasLiquide()) {
        tfusDefaut = 0.0;
    } else if (!HasSolide() && HasGaz()) {
        tfusDefaut = 0.0;
        tvapDefaut = 0.0;
    }
    // The test is on the raw value, before conversion. An exact 0 in degrees Celsius therefore
    // also means "not given", and a caller that wants 273 K has to pass a tiny non-zero number.
    m_tfus = v[16] == 0.0 ? tfusDefaut : ConvertTemperature(v[16], uniteTemperature, 0);
    m_tvap = v[17] == 0.0 ? tvapDefaut : ConvertTemperature(v[17], uniteTemperature, 0);
    m_lfus = ConvertKilo(v[18], uniteEnergie, 0);
    m_lvap = ConvertKilo(v[19], uniteEnergie, 0);
    m_ellingham[0] = ellinghamO2;
    m_ellingham[1] = ellinghamCl2;
}

void CDataThermo::GetDonnees(int& id, int& bac, int& ligne, int& colonne, std::string& formule, int& etats,
                             std::array<double, 20>& v, std::string& ellinghamO2, std::string& ellinghamCl2,
                             int uniteEnergie, int uniteTemperature) const {
    id = m_id;
    bac = m_bac;
    ligne = m_ligne;
    colonne = m_colonne;
    formule = m_formule;
    etats = m_etats;
    for (std::size_t k = 0; k < 3; ++k) {
        v[4 * k] = ConvertKilo(m_deltaFH0[k], 0, uniteEnergie);
        v[4 * k + 1] = ConvertKilo(m_deltaFG0[k], 0, uniteEnergie);
        v[4 * k + 2] = m_s0[k];
        v[4 * k + 3] = m_cp0[k];
    }
    v[12] = ConvertKilo(m_deltaFH0[kSlotDissous], 0, uniteEnergie);
    v[13] = ConvertKilo(m_deltaFG0[kSlotDissous], 0, uniteEnergie);
    v[14] = m_s0[kSlotDissous];
    v[15] = 0.0;
    // Both "never" and 0 K are defaults that SetDonnees derives from the states, so they go out as
    // 0 and are derived again when the row is read back. A real melting point of 273 K also gives
    // 0 in degrees Celsius; only m_tfus itself tells them apart.
    const auto temperature = [&](double t) {
        return t == kTemperatureJamais || t == 0.0 ? 0.0 : ConvertTemperature(t, 0, uniteTemperature);
    };
    v[16] = temperature(m_tfus);
    v[17] = temperature(m_tvap);
    v[18] = ConvertKilo(m_lfus, 0, uniteEnergie);
    v[19] = ConvertKilo(m_lvap, 0, uniteEnergie);
    ellinghamO2 = m_ellingham[0];
    ellinghamCl2 = m_ellingham[1];
}

// Only the value changes, not m_etats. GetDeltaFH goes on ignoring the slot while the bit of that
// state is not set, although GetDeltaFH0 returns it.
int CDataThermo::SetDeltaFH0At(int etat, double valeur, int uniteEnergie) {
    const int slot = GetIndexEtat(etat);
    m_deltaFH0[static_cast<std::size_t>(slot)] = ConvertKilo(valeur, uniteEnergie, 0);
    return slot;
}

int CDataThermo::SetS0At(int etat, double valeur) {
    const int slot = GetIndexEtat(etat);
    m_s0[static_cast<std::size_t>(slot)] = valeur;
    return slot;
}

int CDataThermo::SetCp0At(int etat, double valeur) {
    const int slot = GetIndexEtat(etat);
    m_cp0[static_cast<std::size_t>(slot)] = valeur;
    return slot;
}

// Codes outside 0 to 3 are dropped here, because SetS0At would write them into the solid slot.
void CDataThermo::SetS0(int etat, double valeur) {
    if (etat >= 0 && etat <= 3) SetS0At(etat, valeur);
}

void CDataThermo::SetCp0(int etat, double valeur) {
    if (etat >= 0 && etat <= 3) SetCp0At(etat, valeur);
}

// Without a range check, an unknown code reads the solid slot; GetDeltaFG0 is the variant that
// returns 0 for it.
double CDataThermo::GetDeltaFG0At(int etat, int uniteEnergie) const {
    return ConvertKilo(m_deltaFG0[static_cast<std::size_t>(GetIndexEtat(etat))], 0, uniteEnergie);
}

double CDataThermo::GetCp0At(int etat) const {
    return m_cp0[static_cast<std::size_t>(GetIndexEtat(etat))];
}

double CDataThermo::GetDeltaFH0(int etat, int uniteEnergie) const {
    if (etat < 0 || etat > 3) return 0.0;
    return ConvertKilo(m_deltaFH0[static_cast<std::size_t>(GetIndexEtat(etat))], 0, uniteEnergie);
}

double CDataThermo::GetDeltaFG0(int etat, int uniteEnergie) const {
    if (etat < 0 || etat > 3) return 0.0;
    return GetDeltaFG0At(etat, uniteEnergie);
}

double CDataThermo::GetS0(int etat) const {
    if (etat < 0 || etat > 3) return 0.0;
    return m_s0[static_cast<std::size_t>(GetIndexEtat(etat))];
}

double CDataThermo::GetCp0(int etat) const {
    if (etat < 0 || etat > 3) return 0.0;
    return GetCp0At(etat);
}

// A species with dissolved data alone is dissolved at any temperature; one that has other states
// too follows its transition temperatures. The bounds belong to the colder state: at exactly
// m_tfus it is still solid. The order of the tests matters, since a gas with both temperatures at
// 0 must fail the two comparisons.
int CDataThermo::etatEnK(double t) const {
    if (m_etats == -1) return kEtatInconnu;
    if (m_etats == 1) return kEtatSolution;
    if (t <= m_tfus) return kEtatSolide;
    if (t <= m_tvap) return kEtatLiquide;
    return kEtatGaz;
}

int CDataThermo::GetEtat(double t, int uniteTemperature) const {
    return etatEnK(ConvertTemperature(t, uniteTemperature, 0));
}

std::string CDataThermo::GetFormuleEtat(bool avecEtat, double t, int uniteTemperature) const {
    if (!avecEtat) return m_formule;
    // The table is indexed by state code, so its order must follow the codes 0 to 3 and not the
    // data slots, where solid comes first.
    static const char* const kSuffixes[] = {"(aq)", "(s)", "(l)", "(g)"};
    const int etat = GetEtat(t, uniteTemperature);
    return etat < 0 ? m_formule : m_formule + kSuffixes[etat];
}

// Starts from the 298 K enthalpy of the state found, or of the nearest colder state with data,
// then adds Cp times each temperature interval and the latent heat of each change crossed. For a
// solid alone with enthalpy 0, cs = 20, tfus = 400, lfus = 1000 and cl = 30, at 500 K: 20 * 102 +
// 1000 + 30 * 100 = 6040 J/mol.
double CDataThermo::GetDeltaFH(int uniteEnergie, double t, int uniteTemperature) const {
    t = ConvertTemperature(t, uniteTemperature, 0);
    const double cs = m_cp0[kSlotSolide];
    const double cl = m_cp0[kSlotLiquide];
    const double cg = m_cp0[kSlotGaz];
    double h = 0.0;
    switch (etatEnK(t)) {
    case kEtatSolution: h = m_deltaFH0[kSlotDissous]; break;
    case kEtatSolide:
        if (HasSolide()) h = m_deltaFH0[kSlotSolide] + cs * (t - kTReference);
        break;
    case kEtatLiquide:
        // Data tabulated for the state itself win over the path through the solid, so no latent
        // heat is added in that case.
        if (HasLiquide())
            h = m_deltaFH0[kSlotLiquide] + cl * (t - kTReference);
        else if (HasSolide())
            h = m_deltaFH0[kSlotSolide] + cs * (m_tfus - kTReference) + m_lfus + cl * (t - m_tfus);
        break;
    case kEtatGaz:
        if (HasGaz())
            h = m_deltaFH0[kSlotGaz] + cg * (t - kTReference);
        else if (HasLiquide())
            h = m_deltaFH0[kSlotLiquide] + cl * (m_tvap - kTReference) + m_lvap + cg * (t - m_tvap);
        else if (HasSolide())
            h = m_deltaFH0[kSlotSolide] + cs * (m_tfus - kTReference) + m_lfus + cl * (m_tvap - m_tfus) +
                m_lvap + cg * (t - m_tvap);
        break;
    default: break;
    }
    return ConvertKilo(h, 0, uniteEnergie);
}

// Follows the same paths as GetDeltaFH, with Cp * ln(T2 / T1) for each interval and the latent
// heat divided by its transition temperature: 6000 J/mol at 300 K adds 20 J/(K.mol).
double CDataThermo::GetS(double t, int uniteTemperature) const {
    t = ConvertTemperature(t, uniteTemperature, 0);
    const double cs = m_cp0[kSlotSolide];
    const double cl = m_cp0[kSlotLiquide];
    const double cg = m_cp0[kSlotGaz];
    // A state reached at or below 0 K has no entropy to give (its logarithm would not be finite).
    if (!(t > 0.0)) return 0.0;
    switch (etatEnK(t)) {
    case kEtatSolution: return m_s0[kSlotDissous];
    case kEtatSolide: return HasSolide() ? m_s0[kSlotSolide] + cs * lnSur298(t) : 0.0;
    case kEtatLiquide:
        if (HasLiquide()) return m_s0[kSlotLiquide] + cl * lnSur298(t);
        // The transition temperature is a divisor and the argument of a logarithm, so a path
        // through a change at 0 K is refused and the result is 0.
        if (HasSolide() && m_tfus > 0.0)
            return m_s0[kSlotSolide] + cs * lnSur298(m_tfus) + m_lfus / m_tfus + cl * std::log(t / m_tfus);
        return 0.0;
    case kEtatGaz:
        if (HasGaz()) return m_s0[kSlotGaz] + cg * lnSur298(t);
        if (HasLiquide() && m_tvap > 0.0)
            return m_s0[kSlotLiquide] + cl * lnSur298(m_tvap) + m_lvap / m_tvap + cg * std::log(t / m_tvap);
        // Starting from the solid crosses both changes, so both temperatures have to be positive.
        if (HasSolide() && m_tfus > 0.0 && m_tvap > 0.0)
            return m_s0[kSlotSolide] + cs * lnSur298(m_tfus) + m_lfus / m_tfus + cl * std::log(m_tvap / m_tfus) +
                   m_lvap / m_tvap + cg * std::log(t / m_tvap);
        return 0.0;
    default: return 0.0;
    }
}

double CDataThermo::GetCp(double t, int uniteTemperature) const {
    const int etat = GetEtat(t, uniteTemperature);
    // The unknown state must be caught here, as GetIndexEtat would send -1 to the solid slot.
    return etat < 0 ? 0.0 : m_cp0[static_cast<std::size_t>(GetIndexEtat(etat))];
}

std::string CDataThermo::GetEllingham(int index) const {
    return index == 0 || index == 1 ? m_ellingham[static_cast<std::size_t>(index)] : std::string();
}

void CDataThermo::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The writing and reading branches must keep the same order of fields: version, identity,
        // the four arrays slot by slot, then transitions and Ellingham texts.
        ar << std::int32_t{1} << std::int32_t{m_id} << std::int32_t{m_bac} << std::int32_t{m_ligne}
           << std::int32_t{m_colonne} << m_formule << std::int32_t{m_etats};
        for (const auto* tableau : {&m_deltaFH0, &m_deltaFG0, &m_s0, &m_cp0})
            for (double x : *tableau)
                ar << x;
        ar << m_tfus << m_tvap << m_lfus << m_lvap << m_ellingham[0] << m_ellingham[1];
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_id >> m_bac >> m_ligne >> m_colonne >> m_formule >> m_etats;
    for (auto* tableau : {&m_deltaFH0, &m_deltaFG0, &m_s0, &m_cp0})
        for (double& x : *tableau)
            ar >> x;
    ar >> m_tfus >> m_tvap >> m_lfus >> m_lvap >> m_ellingham[0] >> m_ellingham[1];
}

CDataThermoListe::CDataThermoListe(const CDataThermoListe& other)
    : CObject(other), m_donnees(CopieObjets(other.m_donnees)) {}

CDataThermoListe& CDataThermoListe::operator=(const CDataThermoListe& other) {
    if (this != &other) m_donnees = CopieObjets(other.m_donnees);
    return *this;
}

std::unique_ptr<CDataThermoListe> CDataThermoListe::ChargerBac(int bac) const {
    // A code outside 0 to 3 loads the "DIVERS" category, as GetNomBac never returns an empty name.
    return LoadDataThermoByBac(GetNomBac(bac));
}

// The list keeps ownership: the pointer is good only as long as the record stays in the list.
CDataThermo* CDataThermoListe::GetAt(int index) {
    return index >= 0 && index < GetSize() ? m_donnees[static_cast<std::size_t>(index)].get() : nullptr;
}

const CDataThermo* CDataThermoListe::GetAt(int index) const {
    return index >= 0 && index < GetSize() ? m_donnees[static_cast<std::size_t>(index)].get() : nullptr;
}

void CDataThermoListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteObjets(ar, m_donnees);
        ar << std::int32_t{1};
        return;
    }
    // The records go into a local list and replace the current ones only after the version has
    // been read, so an exception on the way leaves the list as it was. The version follows the
    // objects here, whereas in a record it comes first.
    ListeObjets<CDataThermo> lus = ReadObjets<CDataThermo>(ar, kMaxElementsListe);
    std::int32_t version = 0;
    ar >> version;
    m_donnees = std::move(lus);
}

/*
 * Tracks one species through a reaction: its amount at a given extent, its activity or partial
 * pressure, its heat capacity and its enthalpy and entropy changes with temperature. The inherited
 * record supplies states and latent heats, and Init derives six editable values from it.
 * SetAvancement stores the amount that GetActivite and GetPressionPartielle later read, so the
 * extent must be set before either is called. The energy increments ignore the amount and work per
 * mole. Editing a value also updates its provenance state, which decides whether its text is a
 * number or dashes.
 */
#include "core/studies/thermo/equilibrium/EspeceReaction.h"

#include "core/platform/Archive.h"
#include "core/text/NumberFormat.h"

#include <cmath>
#include <cstdint>

// This 1 is separate from the layout number that Serialize writes and tests itself.
IMPLEMENT_SERIAL(CEspeceReaction, CDataThermo, 1)

namespace {
// Temperature at which the high Cp is sampled, not a switching point: the increments change to
// that Cp when the species becomes a gas.
constexpr double kTemperatureHaute = 1000.0;
}

void CEspeceReaction::Init() {
    m_chauffe = 1;
    m_deltaFH = GetDeltaFH(1, kTemperatureStandard);
    m_cp = GetCp(kTemperatureStandard);
    // The latent heat goes from J/mol to kJ/mol; the increment methods multiply it by 1000 again.
    m_deltaHVap = m_lvap * 0.001;
    m_cpHaut = GetCp(kTemperatureHaute);
    m_s = GetS(kTemperatureStandard);
    m_deltaFG = GetDeltaFG0(GetEtat(kTemperatureStandard), 1);
    m_etatsGrandeurs.fill(kValeurTables);
}

double CEspeceReaction::SetAvancement(double avancement) {
    // With n0 = 2, a coefficient of -1 and an extent of 0.5, the amount is 1.5. Nothing is
    // clamped, so too large an extent leaves a negative amount stored.
    m_nbMoles = GetQuantiteInitiale() + m_coefficient * avancement;
    return m_nbMoles;
}

double CEspeceReaction::GetNbMolesAvancement(double avancement, double tolerance) {
    const double n = SetAvancement(avancement);
    const double n0 = GetQuantiteInitiale();
    // With n0 = 1 and a tolerance of 1e-6, an amount of 1e-7 counts as exhausted, as does a
    // negative one. When n0 is 0 there is no reference for the ratio and the raw amount is
    // returned.
    if (n0 > 0.0 && n / n0 < tolerance) return 0.0;
    return n;
}

double CEspeceReaction::GetNbMolesGaz(double t, double avancement) {
    // The amount is stored even when the species is not a gas and the result is 0.
    const double n = SetAvancement(avancement);
    return GetEtat(t) == kEtatGaz ? n : 0.0;
}

double CEspeceReaction::GetNbMolesLiquide(double t, double avancement) {
    const double n = SetAvancement(avancement);
    return GetEtat(t) == kEtatLiquide ? n : 0.0;
}

double CEspeceReaction::GetActivite(bool pressionConstante, double p, double v, double t, double nGaz,
                                    double nLiquide) {
    return GetActiviteEtat(GetEtat(t), pressionConstante, p, v, t, nGaz, nLiquide);
}

double CEspeceReaction::GetActiviteEtat(int etat, bool pressionConstante, double p, double v, double t, double nGaz,
                                        double nLiquide) {
    // The negated comparison also catches NaN, which a plain "less than" would let through. The
    // tiny nonzero value keeps the ratios of an exhausted reactant above zero.
    if (!(m_nbMoles >= 1e-10)) m_nbMoles = m_coefficient > 0.0 ? 0.0 : 1e-100;
    const double n = m_nbMoles;
    switch (etat) {
    case kEtatSolution: return n / v;
    // The threshold lies above the 1e-100 placeholder, so an exhausted solid reactant has activity
    // 0 while any real amount gives 1.
    case kEtatSolide: return n > 2e-100 ? 1.0 : 0.0;
    case kEtatLiquide: return nLiquide > 0.0 ? n / nLiquide : 1.0;
    case kEtatGaz:
        // Ideal gas pressure in bar: 2 mol at 300 K in 10 L give 2 * 0.08314 * 300 / 10 = 4.99.
        if (!pressionConstante) return n * kRLitreBar * t / v;
        return nGaz > 0.0 ? n * p / nGaz : p;
    default: return 1.0;
    }
}

double CEspeceReaction::GetPressionPartielle(bool pressionConstante, double p, double v, double t,
                                             double nGaz) {
    // Uses the stored amount as it stands, without the floor that GetActiviteEtat applies.
    if (GetEtat(t) != kEtatGaz) return 0.0;
    if (pressionConstante) return nGaz > 0.0 ? m_nbMoles * p / nGaz : p;
    return m_nbMoles * t * kRLitreBar / v;
}

double CEspeceReaction::GetCpNbMoles(double avancement) {
    // Returning here skips SetAvancement, so an unheated species keeps its previously stored
    // amount.
    if (m_chauffe <= 0) return 0.0;
    return GetNbMolesAvancement(avancement, 1e-6) * m_cp;
}

double CEspeceReaction::GetCpNbMolesHaut(double avancement) {
    if (m_chauffe <= 0) return 0.0;
    return GetNbMolesAvancement(avancement, 1e-6) * m_cpHaut;
}

double CEspeceReaction::GetCvNbMoles(double avancement) {
    if (m_chauffe <= 0) return 0.0;
    // Cv = Cp - R holds for an ideal gas; for a condensed species Cv is taken equal to Cp.
    const double cv = GetEtat(kTemperatureStandard) == kEtatGaz ? m_cp - kRJoule : m_cp;
    return GetNbMolesAvancement(avancement, 1e-6) * cv;
}

double CEspeceReaction::GetCvNbMolesHaut(double avancement) {
    if (m_chauffe <= 0) return 0.0;
    return GetNbMolesAvancement(avancement, 1e-6) * (m_cpHaut - kRJoule);
}

double CEspeceReaction::GetIncrementEnthalpie(double t, double tref, bool sansCp) const {
    const int s0 = GetEtat(tref);
    const int s1 = GetEtat(t);
    const double lvap = 1000.0 * m_deltaHVap;
    if (s0 == s1) {
        if (sansCp) return 0.0;
        return (t - tref) * (s0 == kEtatGaz ? m_cpHaut : m_cp);
    }
    // Solid and liquid share the same Cp, so the heating term needs no split at the melting point.
    if (s0 == kEtatSolide && s1 == kEtatLiquide) return sansCp ? m_lfus : m_lfus + (t - tref) * m_cp;
    if (s0 == kEtatSolide && s1 == kEtatGaz)
        return sansCp ? m_lfus + lvap : m_lfus + (t - m_tvap) * m_cpHaut + (m_tvap - tref) * m_cp + lvap;
    // Heating is split at the boiling point. From 298 to 400 K, boiling at 373 K with Cp 75 then
    // 34 and 40.7 kJ/mol latent heat: 27 * 34 + 75 * 75 + 40700 = 47243 J/mol.
    if (s0 == kEtatLiquide && s1 == kEtatGaz)
        return sansCp ? lvap : (t - m_tvap) * m_cpHaut + (m_tvap - tref) * m_cp + lvap;
    return 0.0;
}

double CEspeceReaction::GetIncrementEntropie(double t, double tref, bool sansCp) const {
    if (t <= 0.0 || tref <= 0.0) return 0.0;
    const int s0 = GetEtat(tref);
    const int s1 = GetEtat(t);
    const double lvap = 1000.0 * m_deltaHVap;
    // A transition adds its latent heat divided by its temperature; a temperature that is not
    // positive makes the term 0 instead of dividing by it.
    const double fusion = m_tfus > 0.0 ? m_lfus / m_tfus : 0.0;
    const double vaporisation = m_tvap > 0.0 ? lvap / m_tvap : 0.0;
    const auto ln = [](double a, double b) { return a > 0.0 && b > 0.0 ? std::log(a / b) : 0.0; };
    if (s0 == s1) {
        if (sansCp) return 0.0;
        return ln(t, tref) * (s0 == kEtatGaz ? m_cpHaut : m_cp);
    }
    if (s0 == kEtatSolide && s1 == kEtatLiquide) return sansCp ? fusion : fusion + ln(t, tref) * m_cp;
    if (s0 == kEtatSolide && s1 == kEtatGaz)
        return sansCp ? fusion + vaporisation
                      : fusion + vaporisation + ln(t, m_tvap) * m_cpHaut + ln(m_tvap, tref) * m_cp;
    // With the same figures as for the enthalpy: 40700 / 373 + 34 ln(400/373) + 75 ln(373/298),
    // about 128.3 J/(K.mol).
    if (s0 == kEtatLiquide && s1 == kEtatGaz)
        return sansCp ? vaporisation : vaporisation + ln(t, m_tvap) * m_cpHaut + ln(m_tvap, tref) * m_cp;
    return 0.0;
}

double CEspeceReaction::GetGrandeur(int index) const {
    // This numbering is shared with the state array but differs from the order in which Serialize
    // writes the values.
    switch (index) {
    case 0: return m_deltaFH;
    case 1: return m_s;
    case 2: return m_deltaFG;
    case 3: return m_deltaHVap;
    case 4: return m_cp;
    case 5: return m_cpHaut;
    default: return 0.0;
    }
}

void CEspeceReaction::SetDeltaFH(double v, int etat) {
    // At constant S, DfG moves by as much as DfH: raising DfH from -100 to -90 adds 10. The
    // difference needs the old DfH, so this precedes the assignment.
    m_deltaFG += v - m_deltaFH;
    m_deltaFH = v;
    m_etatsGrandeurs[0] = etat;
    m_etatsGrandeurs[2] = kValeurCalculee;
}

void CEspeceReaction::SetS(double v, int etat) {
    // DfG = DfH - 298 S, with S in J/(K.mol) and DfG in kJ/mol.
    m_deltaFG -= (v - m_s) * 0.298;
    // Overwritten only after the shift above has used the old S; going from 100 to 200 lowers DfG
    // by 29.8.
    m_s = v;
    m_etatsGrandeurs[1] = etat;
    m_etatsGrandeurs[2] = kValeurCalculee;
}

void CEspeceReaction::SetDeltaFG(double v, int etat) {
    m_deltaFG = v;
    m_etatsGrandeurs[2] = etat;
    // One DfG fits many pairs of DfH and S, so both become unknown. Their numbers stay in the
    // fields and GetGrandeur still returns them; only the text shows dashes.
    m_etatsGrandeurs[0] = kValeurInconnue;
    m_etatsGrandeurs[1] = kValeurInconnue;
}

void CEspeceReaction::SetCp(double v, int etat) {
    m_cp = v;
    m_etatsGrandeurs[4] = etat;
}

void CEspeceReaction::SetDeltaHVap(double v, int etat) {
    m_deltaHVap = v;
    m_etatsGrandeurs[3] = etat;
}

void CEspeceReaction::SetCpHaut(double v, int etat) {
    m_cpHaut = v;
    m_etatsGrandeurs[5] = etat;
}

void CEspeceReaction::SetEtatGrandeur(int index, int etat) {
    if (index >= 0 && index < 6)
        m_etatsGrandeurs[static_cast<std::size_t>(index)] = etat;
    else if (index == 6)
        m_etatsGrandeurs.fill(etat);
}

int CEspeceReaction::GetEtatGrandeur(int index) const {
    if (index < 0 || index >= 6) return kValeurInconnue;
    return m_etatsGrandeurs[static_cast<std::size_t>(index)];
}

std::string CEspeceReaction::GetTexteGrandeur(int index) const {
    if (index < 0 || index >= 6) return {};
    if (IsInconnue(index)) return "---";
    return FormatNombreFixe1(GetGrandeur(index));
}

int CEspeceReaction::SetDataThermo(const CDataThermo& donnees) {
    // Assigning through the base reference replaces the record alone; coefficient, amounts and the
    // six values stay until Init recomputes the latter.
    static_cast<CDataThermo&>(*this) = donnees;
    m_etatsGrandeurs.fill(kValeurTables);
    return 0;
}

void CEspeceReaction::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The number comes first so that loading knows the layout before reading on; the read
        // order below must mirror this write order exactly.
        ar << std::int32_t{2};
        CDataThermo::Serialize(ar);
        ar << m_coefficient;
        m_quantiteInitiale.Serialize(ar);
        ar << m_nbMoles << std::int32_t{m_chauffe} << m_deltaFH << m_s << m_deltaFG << m_cp << m_deltaHVap
           << m_cpHaut;
        for (int etat : m_etatsGrandeurs)
            ar << std::int32_t{etat};
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    CDataThermo::Serialize(ar);
    ar >> m_coefficient;
    m_quantiteInitiale.Serialize(ar);
    ar >> m_nbMoles >> m_chauffe >> m_deltaFH >> m_s >> m_deltaFG >> m_cp >> m_deltaHVap >> m_cpHaut;
    // Streams below version 2 hold no states, so this default stands for them; otherwise the loop
    // overwrites it.
    m_etatsGrandeurs.fill(kValeurTables);
    if (version >= 2)
        for (int& etat : m_etatsGrandeurs)
            ar >> etat;
}

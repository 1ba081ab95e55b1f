/*
 * Splits the total concentration of a species among its protonated forms at a given pH, and keeps
 * the list of species of a solution problem with their amounts. CalculConstantesAcidite turns the
 * pKa values into the cumulative constants that the form, bound-proton and conductivity functions
 * divide by, so it has to run before them and again after a change of pKa, proton count or problem
 * type. In the list, the burette and beaker amounts are set first, then Melanger derives the mixed
 * concentration from them.
 */
#include "core/species/EspecePb.h"

#include "core/platform/Archive.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CEspecePb, CDataEspece, 1)
IMPLEMENT_SERIAL(CEspecePbListe, CObject, 1)

CEspecePb::CEspecePb(const CDataEspece& espece) : CDataEspece(espece) {
    // The constants are still zero after this constructor, and the form functions divide by them:
    // call CalculConstantesAcidite first, or take a copy, which computes them.
    m_nbHMax = nbProtons();
}

CEspecePb::CEspecePb(const CEspecePb& other)
    : CDataEspece(other), m_quantiteBecher(other.m_quantiteBecher),
      m_concentrationBurette(other.m_concentrationBurette), m_concentrationMelange(other.m_concentrationMelange),
      m_indice1(other.m_indice1), m_indice2(other.m_indice2), m_indice3(other.m_indice3),
      m_constantes(other.m_constantes) {
    // With no proton this returns early and the copied constants stay as they were.
    CalculConstantesAcidite();
}

void CEspecePb::CalculConstantesAcidite() {
    const int n = nbProtons();
    if (n == 0) return;
    if (m_typeProbleme == 2) {
        // Slot 1 gets the square root of the product of both acidity constants, because formeLibre
        // squares h / slot 1. With pKa 6 and 8 it is 10^-7.
        m_constantes[0] = std::pow(10.0, -m_pKa[0]);
        m_constantes[1] = std::pow(10.0, -(m_pKa[0] + m_pKa[1]) * 0.5);
        return;
    }
    double produit = 1.0;
    // Runs from the last pKa to the first, since the first proton bound by the base form is the
    // last one the acid gives up. With pKa 3 and 7, slot 0 is 10^-7 and slot 1 is 10^-10.
    for (int i = 0; i < n; ++i) {
        produit *= std::pow(10.0, -m_pKa[static_cast<std::size_t>(n - i - 1)]);
        m_constantes[static_cast<std::size_t>(i)] = produit;
    }
}

double CEspecePb::GetDenominateur(double h) const {
    if (m_typeProbleme == 2) return 1.0;
    double d = 1.0;
    double hi = 1.0;
    // Without protons the loop does not run and D stays 1, so all of c is in the base form.
    for (int i = 1; i <= nbProtons(); ++i) {
        hi *= h;
        d += hi / m_constantes[static_cast<std::size_t>(i - 1)];
    }
    return d;
}

double CEspecePb::formeLibre(double h, double c, double& q) const {
    // q is the ratio condensed / free^2. With q = 1 and c = 1 the free form is 2 / (1 + 3) = 0.5
    // and the condensed one 0.25, and 0.5 + 2 x 0.25 gives back c.
    const double rapport = h / m_constantes[1];
    q = rapport * rapport;
    // Positive root of 2 q r^2 + r - c = 0, written without the cancellation of (sqrt(1 + 8qc) - 1) / 4q
    // when the condensed form is scarce; without it all of c is free.
    if (!std::isfinite(q)) {
        // Callers multiply q by r squared, so q must be 0 here for the condensed form to come out
        // as 0 and not as infinity or NaN.
        q = 0.0;
        return c;
    }
    return 2.0 * c / (1.0 + std::sqrt(1.0 + 8.0 * q * c));
}

double CEspecePb::GetConcentrationForme(int b, double c, double pH) const {
    const double h = std::pow(10.0, -pH);
    if (m_typeProbleme == 2) {
        double q = 0.0;
        const double r = formeLibre(h, c, q);
        // Any b above 0 gives the condensed form, counted in condensed units.
        return b <= 0 ? r : q * r * r;
    }
    const double r = c / GetDenominateur(h);
    // With one pKa of 5, pH 5 and c = 0.1, D is 2 and both forms get 0.05.
    if (b >= 1 && b <= nbProtons()) return r * std::pow(h, b) / m_constantes[static_cast<std::size_t>(b - 1)];
    return r;
}

void CEspecePb::GetConcentrationsFormes(double c, double h, int n, double* formes) const {
    if (m_typeProbleme == 2) {
        double q = 0.0;
        const double r = formeLibre(h, c, q);
        for (int b = 0; b < n; ++b)
            formes[b] = b <= 0 ? r : q * r * r;
        return;
    }
    // formes must have room for n values. Entries beyond the last protonated form repeat the base
    // form, so adding them up would count it more than once.
    const double r = c / GetDenominateur(h);
    for (int b = 0; b < n; ++b)
        formes[b] = b >= 1 && b <= nbProtons() ? r * std::pow(h, b) / m_constantes[static_cast<std::size_t>(b - 1)] : r;
}

double CEspecePb::GetNbProtonsLies(double h, double c) const {
    if (m_typeProbleme == 2) {
        double q = 0.0;
        const double r = formeLibre(h, c, q);
        return 2.0 * q * r * r;
    }
    double somme = 0.0;
    double hi = 1.0;
    for (int i = 1; i <= nbProtons(); ++i) {
        hi *= h;
        somme += i * hi / m_constantes[static_cast<std::size_t>(i - 1)];
    }
    // Not divided by D: multiply by the base form's concentration to get the bound protons in
    // mol/L. c plays no part in this branch.
    return somme;
}

double CEspecePb::GetConductivite(double c, double pH) const {
    // The condensed form takes slot 2 because it carries two protons.
    if (m_typeProbleme == 2)
        return GetConcentrationForme(0, c, pH) * m_gamma[0] + GetConcentrationForme(1, c, pH) * m_gamma[2];
    double somme = 0.0;
    for (int i = 0; i <= nbProtons(); ++i)
        somme += GetConcentrationForme(i, c, pH) * m_gamma[static_cast<std::size_t>(i)];
    return somme;
}

void CEspecePb::Serialize(CArchive& ar) {
    CDataEspece::Serialize(ar);
    if (ar.IsStoring()) {
        // The loading branch below must read the same fields in this same order.
        ar << std::int32_t{1} << m_quantiteBecher << m_concentrationBurette << m_concentrationMelange
           << std::int32_t{m_indice1} << std::int32_t{m_indice2} << std::int32_t{m_indice3};
        for (double c : m_constantes)
            ar << c;
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_quantiteBecher >> m_concentrationBurette >> m_concentrationMelange >> m_indice1 >>
        m_indice2 >> m_indice3;
    for (double& c : m_constantes)
        ar >> c;
    m_nbHMax = nbProtons();
}

CEspecePbListe::CEspecePbListe(const CEspecePbListe& other)
    : CObject(other), m_especes(CopieObjets(other.m_especes)) {}

CEspecePbListe& CEspecePbListe::operator=(const CEspecePbListe& other) {
    if (this != &other) m_especes = CopieObjets(other.m_especes);
    return *this;
}

CEspecePb* CEspecePbListe::GetAt(int i) {
    return i >= 0 && i < GetSize() ? m_especes[static_cast<std::size_t>(i)].get() : nullptr;
}

const CEspecePb* CEspecePbListe::GetAt(int i) const {
    return i >= 0 && i < GetSize() ? m_especes[static_cast<std::size_t>(i)].get() : nullptr;
}

int CEspecePbListe::GetIndexById(int id) const {
    for (int i = GetSize() - 1; i >= 0; --i)
        if (m_especes[static_cast<std::size_t>(i)]->m_id == id) return i;
    return -1;
}

double CEspecePbListe::Melanger(double v0, double v, int i) {
    CEspecePb* e = GetAt(i);
    if (!e) return 0.0;
    const double total = v0 + v;
    // mL x mol/L gives mmol, hence the factor 1000 on the beaker's mol. With 0.001 mol in 10 mL
    // and 10 mL added at 0.1 mol/L, (1 + 1) / 20 = 0.1 mol/L.
    e->m_concentrationMelange =
        total != 0.0 ? (v * e->m_concentrationBurette + e->m_quantiteBecher * 1000.0) / total : 0.0;
    return e->m_concentrationMelange;
}

void CEspecePbListe::SetQuantiteBecher(double valeur, int i) {
    if (CEspecePb* e = GetAt(i)) e->m_quantiteBecher = valeur;
}

void CEspecePbListe::AddQuantiteBecher(double valeur, int i) {
    if (CEspecePb* e = GetAt(i)) e->m_quantiteBecher += valeur;
}

void CEspecePbListe::SetConcentrationBurette(double valeur, int i) {
    if (CEspecePb* e = GetAt(i)) e->m_concentrationBurette = valeur;
}

void CEspecePbListe::AddConcentrationBurette(double valeur, int i) {
    if (CEspecePb* e = GetAt(i)) e->m_concentrationBurette += valeur;
}

void CEspecePbListe::SetValeur(int ou, double valeur, int i) {
    if (ou == 1)
        SetConcentrationBurette(valeur, i);
    else
        SetQuantiteBecher(valeur, i);
}

void CEspecePbListe::AddValeur(int ou, double valeur, int i) {
    if (ou == 1)
        AddConcentrationBurette(valeur, i);
    else
        AddQuantiteBecher(valeur, i);
}

void CEspecePbListe::SetConductivite(double valeur, int i) {
    // Sets the base form's slot and leaves those of the protonated forms alone.
    if (CEspecePb* e = GetAt(i)) e->m_gamma[0] = valeur;
}

void CEspecePbListe::SetIndice1(int valeur, int i) {
    if (CEspecePb* e = GetAt(i)) e->m_indice1 = valeur;
}

void CEspecePbListe::SetIndice2(int valeur, int i) {
    if (CEspecePb* e = GetAt(i)) e->m_indice2 = valeur;
}

void CEspecePbListe::SetIndice3(int valeur, int i) {
    if (CEspecePb* e = GetAt(i)) e->m_indice3 = valeur;
}

int CEspecePbListe::GetCoupleRedox(int& idRed, int& idOx) const {
    for (int i = 0; i < GetSize(); ++i)
        for (int j = i + 1; j < GetSize(); ++j) {
            const CEspecePb& a = *m_especes[static_cast<std::size_t>(i)];
            const CEspecePb& b = *m_especes[static_cast<std::size_t>(j)];
            if (a.m_refRedox != b.m_refRedox) continue;
            // The casts drop the decimals: degrees 2 and 2.5 count as equal, and b then becomes
            // idRed.
            if (static_cast<int>(a.m_degre) < static_cast<int>(b.m_degre)) {
                idRed = a.m_id;
                idOx = b.m_id;
            } else {
                idRed = b.m_id;
                idOx = a.m_id;
            }
            return a.m_refRedox;
        }
    return -1;
}

std::string CEspecePbListe::GetFormuleBaseAt(int i) const {
    const CEspecePb* e = GetAt(i);
    return e ? e->GetFormuleAt(0) : std::string();
}

std::string CEspecePbListe::GetFormuleAt(int i, int n) const {
    const CEspecePb* e = GetAt(i);
    return e ? e->GetFormuleAt(n) : std::string();
}

void CEspecePbListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The version follows the objects here, whereas CEspecePb writes it ahead of its own
        // fields.
        WriteObjets(ar, m_especes);
        ar << std::int32_t{1};
        return;
    }
    // Read into a local list first, so that a read that throws leaves the current species in
    // place.
    ListeObjets<CEspecePb> lues = ReadObjets<CEspecePb>(ar, kMaxElementsListe);
    std::int32_t version = 0;
    ar >> version;
    m_especes = std::move(lues);
}

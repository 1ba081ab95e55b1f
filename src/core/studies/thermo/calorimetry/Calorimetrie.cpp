#include "core/studies/thermo/calorimetry/Calorimetrie.h"

#include "core/species/RecordDataBaseThermo.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/text/NumberFormat.h"

#include <memory>

namespace {
constexpr const char* kErreur = "ERREUR";

// The initial amount of the first species of that formula, 0 when none.
double quantiteDe(const CReaction& r, const std::string& formule) {
    for (int i = 0; i < r.GetSize(); ++i)
        if (r.GetAt(i)->m_formule == formule) return r.GetAt(i)->GetQuantiteInitiale();
    return 0.0;
}
} // namespace

void CCalorimetrie::Calcule(int cause, CEquilibre& etude) {
    CReaction& r = etude.GetReaction();
    for (int i = 0; i < r.GetSize() && i < kEspecesAffichees; ++i)
        r.SetQuantiteInitiale(i, ParseNombre(m_quantites[std::size_t(i)]));
    const double rendement = ParseNombre(m_rendement) * 0.01;
    const double avancement = rendement * r.GetAvancementMax();
    for (int i = 0; i < kEspecesAffichees; ++i)
        m_quantitesFin[std::size_t(i)] =
            i < r.GetSize() ? FormatNombre(r.GetAt(i)->GetNbMolesAvancement(avancement, 1e-6), 0, 3) : "";
    double capacite = ParseNombre(m_capacite);
    if (m_inerte != kAucun) {
        const double n = ParseNombre(m_quantiteInerte);
        r.GetEspeceInerte().SetQuantiteInitiale(n);
        r.GetEspeceInerte().SetNbMoles(n);
        capacite += ParseNombre(m_capaciteInerte) * n;
    }
    const double ti = ParseNombre(m_tInitiale);
    double tf = 0.0;
    switch (m_onglet) {
    case 0:
        if (cause == kCauseTFinale) {
            double h = 0.0;
            m_deltaH = r.CalcDeltaRH(ti, ParseNombre(m_tFinale), capacite, rendement, h)
                           ? FormatNombreFixe1(h * 0.001)
                           : kErreur;
            break;
        }
        if (cause == kCauseTInitiale) m_deltaH = FormatNombreFixe1(r.GetDeltaRHT(ti, false));
        r.SetTemperature(ti);
        m_tFinale = r.CalcTemperatureFinale(ParseNombre(m_deltaH), ti, capacite, rendement, tf)
                        ? FormatNombreFixe0(tf)
                        : kErreur;
        break;
    case 1:
        if (cause == kCauseTReaction) m_deltaH = FormatNombreFixe1(r.GetDeltaRHT(ParseNombre(m_tReaction), false));
        r.SetTemperature(ti);
        m_tFinale = r.CalcAutoEntretenue(ParseNombre(m_deltaH), ti, capacite, tf) ? FormatNombreFixe0(tf) : kErreur;
        break;
    case 2: {
        if (cause == kCauseTInitiale) m_deltaH = FormatNombreFixe1(r.GetDeltaRUT(ti, false));
        r.SetTemperature(ti);
        if (m_parPression) {
            r.SetPression(ParseNombre(m_pInitiale));
            r.SetVolume(0.0);
        } else {
            r.SetPression(0.0);
            r.SetVolume(ParseNombre(m_volume));
        }
        double pf = 0.0;
        if (r.CalcExplosion(ParseNombre(m_deltaH), ti, capacite, rendement, tf, pf)) {
            m_tFinale = FormatNombreFixe0(tf);
            m_pFinale = pf > 100.0 ? FormatNombreFixe0(pf) : FormatNombreFixe1(pf);
        } else {
            m_tFinale = kErreur;
        }
        break;
    }
    default: break;
    }
}

void CCalorimetrie::SetConstituantInerte(int choix, CEquilibre& etude) {
    CReaction& r = etude.GetReaction();
    m_inerte = choix >= kAucun && choix <= kAutre ? choix : kAucun;
    const auto depuisTable = [](const std::string& formule) {
        const auto d = LoadDataThermoByFormule(formule);
        // A formula the table lacks keeps default data: the capacity then comes from the field only.
        auto e = d && d->m_id >= 0 ? std::make_unique<CEspeceReaction>(*d) : std::make_unique<CEspeceReaction>();
        e->m_formule = formule;
        return e;
    };
    std::unique_ptr<CEspeceReaction> espece;
    m_libelleQuantiteInerte = "Quantité de matière :";
    m_uniteCapaciteInerte = "J/K.mol";
    const bool vide = ParseNombre(m_quantiteInerte) == 0.0;
    switch (m_inerte) {
    case kEau:
        espece = depuisTable("H2O");
        m_capaciteInerte = "4.18";
        m_uniteCapaciteInerte = "J/K/g";
        m_libelleQuantiteInerte = "Volume (mL) :";
        if (vide) m_quantiteInerte = "100";
        break;
    case kDiazote: {
        espece = depuisTable("N2");
        // At constant volume (explosion tab) the heat capacity is Cv = Cp - R.
        const double cp = espece->GetCp0(kEtatGaz);
        m_capaciteInerte = FormatNombreFixe1(m_onglet == 2 ? cp - kRJoule : cp);
        if (vide) m_quantiteInerte = FormatNombre(4.0 * quantiteDe(r, "O2"), 0, 3);
        break;
    }
    case kSilice:
        espece = depuisTable("SiO2");
        m_capaciteInerte = FormatNombreFixe1(espece->GetCp0(kEtatSolide));
        if (vide) m_quantiteInerte = "1";
        break;
    case kAutre:
        espece = std::make_unique<CEspeceReaction>();
        espece->m_formule = "inerte";
        espece->SetCp0(kEtatSolution, 1.0);
        m_capaciteInerte = "10";
        if (vide) m_quantiteInerte = "1";
        break;
    default: break;
    }
    r.GetEspeceInerte() = espece ? *espece : CEspeceReaction();
    r.GetEspeceInerte().SetCoefficient(0.0);
    r.SetFlagInerte(m_inerte != kAucun ? 1 : 0);
    if (m_inerte != kAucun) {
        const double n = ParseNombre(m_quantiteInerte);
        r.GetEspeceInerte().SetQuantiteInitiale(n);
        r.GetEspeceInerte().SetNbMoles(n);
    }
    Calcule(kCauseQuantite, etude);
}

void CCalorimetrie::OnQuantiteChangee(CEquilibre& etude) {
    CReaction& r = etude.GetReaction();
    if (r.GetEspeceInerte().m_formule == "N2") {
        for (int i = 0; i < r.GetSize(); ++i)
            if (r.GetAt(i)->m_formule == "O2") {
                const double o2 = i < kEspecesAffichees ? ParseNombre(m_quantites[std::size_t(i)])
                                                        : r.GetAt(i)->GetQuantiteInitiale();
                m_quantiteInerte = FormatNombre(4.0 * o2, 0, 3);
                break;
            }
    }
    Calcule(kCauseQuantite, etude);
}

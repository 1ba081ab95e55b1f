#include "core/studies/thermo/calorimetry/Calorimetrie.h"

#include "core/numeric/NumericHelpers.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/text/NombreChamp.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <memory>

namespace {
constexpr const char* kErreur = "ERREUR";

// A stored value given back to a field: the shortest text that reads as that very value.
std::string texteExact(double x) {
    std::string t;
    for (int chiffres : {15, 16, 17}) {
        t = FormatNombreGeneral(x, chiffres);
        if (ParseNombre(t) == x) break;
    }
    return t;
}

// A stored condition given back to its field: the text it was typed with, the shortest that reads as that very
// value with at most 15 digits; a value no such text reads came from a computation, and shows as the field's own
// text (texteChamp) writes it, never its binary noise.
bool texteSaisi(double x, std::string& texte) {
    texte = FormatNombreGeneral(x, 15);
    return ParseNombre(texte) == x;
}

std::string texteCondition(double x, const std::string& texteChamp) {
    std::string t;
    return texteSaisi(x, t) ? t : FormatNombreChamp(x, texteChamp);
}

// A temperature the computation gives, with the tenth of a kelvin a measurement has.
std::string texteTemperature(double t) {
    return FormatNombreFixe1(t);
}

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
        r.SetQuantiteInitiale(i, GetQuantite(i));
    const double rendement = ParseNombre(m_rendement) * 0.01;
    const double avancement = rendement * r.GetAvancementMax();
    for (int i = 0; i < kEspecesAffichees; ++i)
        m_quantitesFin[std::size_t(i)] =
            i < r.GetSize() ? FormatNombre(r.GetAt(i)->GetNbMolesAvancement(avancement, 1e-6), 0, 3) : "";
    double capacite = GetCapacite();
    if (m_inerte != kAucun) {
        const double n = ParseNombre(m_quantiteInerte);
        r.GetEspeceInerte().SetQuantiteInitiale(n);
        r.GetEspeceInerte().SetNbMoles(n);
        capacite += GetCapaciteInerte() * n;
    }
    // A temperature in a label changed: the values kept under the former label are no longer the ones it names.
    if (cause == kCauseTInitiale) {
        m_deltaHOnglets[0] = {};
        m_deltaHOnglets[2] = {};
    } else if (cause == kCauseTReaction) {
        m_deltaHOnglets[1] = {};
    }
    if (cause == kCauseDeltaH && m_onglet >= 0 && m_onglet <= 2) m_deltaHOnglets[std::size_t(m_onglet)] = deltaHAffiche();
    const double ti = ParseNombre(m_tInitiale);
    double tf = 0.0;
    switch (m_onglet) {
    case 0:
        if (cause == kCauseTFinale) {
            double h = 0.0;
            if (r.CalcDeltaRH(ti, ParseNombre(m_tFinale), capacite, rendement, h)) ecrireDeltaH(h * 0.001);
            else m_deltaH = kErreur;
            DeltaHOnglet& mesure = m_deltaHOnglets[0];
            mesure = {};
            mesure.present = true;
            mesure.tFinaleMesuree = true;
            mesure.tFinale = m_tFinale;
            break;
        }
        if (cause == kCauseTInitiale) ecrireDeltaH(GetDeltaHOnglet(r, 0));
        // The final temperature is computed again: the enthalpy the measure gave is what the tab keeps.
        if (m_deltaHOnglets[0].tFinaleMesuree) m_deltaHOnglets[0] = deltaHAffiche();
        r.SetTemperature(ti);
        m_tFinale = r.CalcTemperatureFinale(GetDeltaH(), ti, capacite, rendement, tf)
                        ? texteTemperature(tf)
                        : kErreur;
        break;
    case 1: {
        if (cause == kCauseTReaction) ecrireDeltaH(GetDeltaHOnglet(r, 1));
        r.SetTemperature(ti);
        // The balance counts the reactants this tab shows ticked; the species' own flags are given back after.
        std::array<int, kEspecesAffichees> flags{};
        for (int i = 0; i < r.GetSize() && i < kEspecesAffichees; ++i) {
            CEspeceReaction& e = *r.GetAt(i);
            flags[std::size_t(i)] = e.GetChauffe();
            if (e.GetCoefficient() < 0) e.SetChauffe(m_chauffeAuto[std::size_t(i)] ? 1 : 0);
        }
        m_tFinale = r.CalcAutoEntretenue(GetDeltaH(), ti, capacite, tf) ? texteTemperature(tf) : kErreur;
        for (int i = 0; i < r.GetSize() && i < kEspecesAffichees; ++i)
            r.GetAt(i)->SetChauffe(flags[std::size_t(i)]);
        break;
    }
    case 2: {
        if (cause == kCauseTInitiale) ecrireDeltaH(GetDeltaHOnglet(r, 2));
        r.SetTemperature(ti);
        // The vessel's pressure or volume is this tab's condition, not the reaction's: it is given back after.
        const double p = r.GetPression(), v = r.GetVolume();
        if (m_parPression) {
            r.SetPression(ParseNombre(m_pInitiale));
            r.SetVolume(0.0);
        } else {
            r.SetPression(0.0);
            r.SetVolume(ParseNombre(m_volume));
        }
        double pf = 0.0;
        if (r.CalcExplosion(GetDeltaH(), ti, capacite, rendement, tf, pf)) {
            m_tFinale = texteTemperature(tf);
            m_pFinale = pf > 100.0 ? FormatNombreFixe0(pf) : FormatNombreFixe1(pf);
        } else {
            m_tFinale = kErreur;
            m_pFinale = kErreur;
        }
        r.SetPression(p);
        r.SetVolume(v);
        break;
    }
    default: break;
    }
}

int CCalorimetrie::CauseOnglet() const {
    return m_onglet == 0 && m_deltaHOnglets[0].tFinaleMesuree ? kCauseTFinale : kCauseQuantite;
}

double CCalorimetrie::GetDeltaHOnglet(const CReaction& r, int onglet) const {
    // The reaction keeps the last DrH(T) it gave: a copy answers, so that showing a value changes no study.
    CReaction copie(r);
    switch (onglet) {
    case 0: return copie.GetDeltaRHT(ParseNombre(m_tInitiale), false);
    case 1: return copie.GetDeltaRHT(ParseNombre(m_tReaction), false);
    case 2: return r.GetDeltaRUT(ParseNombre(m_tInitiale), false);
    default: return r.GetDeltaRH();
    }
}

double CCalorimetrie::GetDeltaCpOnglet(const CReaction& r) const {
    return m_onglet == 2 ? r.GetDeltaRCp() - kRJoule * r.GetDeltaNGaz() : r.GetDeltaRCp();
}

std::string CCalorimetrie::texteDeltaCp(const CReaction& r) const {
    const bool cv = m_onglet == 2;
    const double valeur = GetDeltaCpOnglet(r);
    // The typed text while the reaction holds the DrCp° it gave, on a tab of the same kind.
    double saisie = 0.0;
    if (!m_deltaCpSaisi.empty() && m_deltaCpSaisiCv == cv && LireNombreSaisi(m_deltaCpSaisi, saisie) &&
        (cv ? saisie + kRJoule * r.GetDeltaNGaz() : saisie) == r.GetDeltaRCp())
        return m_deltaCpSaisi;
    return FormatNombreFixe1(valeur);
}

bool CCalorimetrie::SaisirDeltaCp(CReaction& r, const std::string& texte) {
    double v = 0.0;
    if (!LireNombreSaisi(texte, v)) return false;
    const bool cv = m_onglet == 2;
    r.SetDeltaRCp(cv ? v + kRJoule * r.GetDeltaNGaz() : v, kValeurSaisie);
    m_deltaCp = texte;
    m_deltaCpSaisi = texte;
    m_deltaCpSaisiCv = cv;
    return true;
}

CCalorimetrie::DeltaHOnglet CCalorimetrie::deltaHAffiche() const {
    DeltaHOnglet d;
    d.present = true;
    d.texte = m_deltaH;
    d.ecrit = m_deltaHEcrit;
    d.valeur = m_deltaHValeur;
    return d;
}

void CCalorimetrie::afficherDeltaH(const CReaction& r) {
    if (m_onglet < 0 || m_onglet > 3) return;
    const DeltaHOnglet& garde = m_deltaHOnglets[std::size_t(m_onglet)];
    double saisie = 0.0;
    // DrH°(298) typed on the data tab is the reaction's own: kept as typed while the reaction holds it.
    const bool valable = garde.present && (m_onglet != 3 || (LireNombreSaisi(garde.texte, saisie) &&
                                                              saisie == r.GetDeltaRH()));
    if (valable && garde.tFinaleMesuree) {
        // The measure gives its enthalpy again in the tab's recompute (CauseOnglet).
        ecrireDeltaH(GetDeltaHOnglet(r, m_onglet));
        m_tFinale = garde.tFinale;
        return;
    }
    if (valable) {
        m_deltaH = garde.texte;
        m_deltaHEcrit = garde.ecrit;
        m_deltaHValeur = garde.valeur;
        return;
    }
    ecrireDeltaH(GetDeltaHOnglet(r, m_onglet));
}

void CCalorimetrie::SaisirCapaciteInerte() {
    if (m_capaciteInerte == m_capaciteInerteEcrite) {
        // The text shown for the value typed on a tab of the other kind stays that value; a default is no entry.
        if (m_capaciteInerteSaisie.empty() || m_capaciteInerteChoix != m_inerte ||
            m_capaciteInerteSaisieCv == (m_onglet == 2))
            m_capaciteInerteSaisie.clear();
        return;
    }
    m_capaciteInerteSaisie = m_capaciteInerte;
    m_capaciteInerteChoix = m_inerte;
    m_capaciteInerteSaisieCv = m_onglet == 2;
}

void CCalorimetrie::SetConstituantInerte(int choix, CEquilibre& etude, int cause, bool ongletMontre) {
    CReaction& r = etude.GetReaction();
    m_inerte = choix >= kAucun && choix <= kAutre ? choix : kAucun;
    if (!ongletMontre || m_capaciteInerteChoix != m_inerte) m_capaciteInerteSaisie.clear();
    const bool garde = !m_capaciteInerteSaisie.empty();
    const auto depuisTable = [](const std::string& formule) {
        const auto d = LoadDataThermoByFormule(formule);
        // A formula the table lacks keeps default data: the capacity then comes from the field only.
        auto e = d && d->m_id >= 0 ? std::make_unique<CEspeceReaction>(*d) : std::make_unique<CEspeceReaction>();
        e->m_formule = formule;
        return e;
    };
    std::unique_ptr<CEspeceReaction> espece;
    m_capaciteInerteEcrite.clear();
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
        ecrireCapaciteInerte(m_onglet == 2 ? cp - kRJoule : cp);
        if (vide) m_quantiteInerte = FormatNombre(4.0 * quantiteDe(r, "O2"), 0, 3);
        break;
    }
    case kSilice:
        espece = depuisTable("SiO2");
        ecrireCapaciteInerte(espece->GetCp0(kEtatSolide));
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
    if (garde) {
        const bool cv = m_onglet == 2;
        double v = 0.0;
        // Nitrogen is a gas: its Cv° and Cp° differ by R; the other inerts' do not.
        if (m_inerte == kDiazote && cv != m_capaciteInerteSaisieCv && LireNombreSaisi(m_capaciteInerteSaisie, v))
            ecrireCapaciteInerte(cv ? v - kRJoule : v + kRJoule);
        else m_capaciteInerte = m_capaciteInerteSaisie;
    }
    r.GetEspeceInerte() = espece ? *espece : CEspeceReaction();
    r.GetEspeceInerte().SetCoefficient(0.0);
    r.SetFlagInerte(m_inerte != kAucun ? 1 : 0);
    if (m_inerte != kAucun) {
        const double n = ParseNombre(m_quantiteInerte);
        r.GetEspeceInerte().SetQuantiteInitiale(n);
        r.GetEspeceInerte().SetNbMoles(n);
    }
    Calcule(cause, etude);
}

void CCalorimetrie::OnQuantiteChangee(CEquilibre& etude) {
    CReaction& r = etude.GetReaction();
    if (r.GetEspeceInerte().m_formule == "N2") {
        for (int i = 0; i < r.GetSize(); ++i)
            if (r.GetAt(i)->m_formule == "O2") {
                const double o2 = i < kEspecesAffichees ? GetQuantite(i) : r.GetAt(i)->GetQuantiteInitiale();
                m_quantiteInerte = FormatNombre(4.0 * o2, 0, 3);
                break;
            }
    }
    Calcule(kCauseQuantite, etude);
}

std::string CCalorimetrie::GetLibelleDeltaH() const {
    const std::string& t = m_onglet == 1 ? m_tReaction : m_onglet == 3 ? std::string("298") : m_tInitiale;
    return (m_onglet == 2 ? "DrU°(" : "DrH°(") + (m_onglet == 3 ? std::string("298") : t) + ") = ";
}

CCalorimetrie::Affichage CCalorimetrie::GetAffichage(const CReaction& r) const {
    Affichage a;
    const int onglet = m_onglet;
    const bool calcul = onglet >= 0 && onglet <= 2;
    const bool donnees = onglet == 3;
    a.temperatures = calcul;
    a.temperatureReaction = onglet == 1;
    a.choixVolumePression = onglet == 2;
    a.volume = onglet == 2 && !m_parPression;
    a.pressionInitiale = onglet == 2 && m_parPression;
    a.capaciteRendement = calcul;
    a.pressionFinale = onglet == 2;
    a.inerte = calcul;
    a.quantitesInerte = IsInerteVisible();
    a.quantites = calcul;
    a.donnees = donnees;
    a.indexEau = r.GetIndexEau();
    a.donneesEau = donnees && a.indexEau >= 0;
    a.rendementLectureSeule = onglet == 1;
    a.temperatureFinaleActive = onglet == 0;
    a.libelleDeltaH = GetLibelleDeltaH();
    a.libelleCapaciteInerte = onglet == 2 ? "Cv°" : "Cp°";
    a.libelleDeltaCp = onglet == 2 ? "DrCv° = " : "DrCp° = ";
    a.deltaCp = texteDeltaCp(r);
    const int n = r.GetSize();
    for (int i = 0; i < kEspecesAffichees && i < n; ++i) {
        EspeceAffichee& e = a.especes[std::size_t(i)];
        const CEspeceReaction& espece = *r.GetAt(i);
        const double nu = espece.GetCoefficient();
        e.existe = true;
        const bool coefficient = calcul && std::fabs(std::fabs(nu) - 1.0) > 1e-9;
        e.nom = (coefficient ? FormatFraction(nu, false, 0.001, 100) + " " : std::string()) +
                espece.GetFormuleEtat(false);
        if (i + 1 < n && i + 1 < kEspecesAffichees) {
            e.separateur = calcul;
            e.texteSeparateur = (nu < 0) == (r.GetAt(i + 1)->GetCoefficient() < 0) ? " + " : " = ";
        }
        e.quantites = calcul;
        e.donnees = donnees;
        e.eau = donnees && i == a.indexEau;
        e.chauffe = calcul;
        e.chauffeActif = !(onglet == 1 && nu >= 0);
        e.chauffeCoche = onglet == 1 ? nu < 0 && m_chauffeAuto[std::size_t(i)] : espece.GetChauffe() > 0;
        e.deltaFH = FormatNombreFixe1(espece.GetDeltaFH298());
        e.cp = FormatNombreFixe1(espece.GetCp298());
        if (i == a.indexEau) {
            e.lvap = FormatNombreFixe1(espece.GetDeltaHVap());
            e.cpGaz = FormatNombreFixe1(espece.GetCpHaut());
        }
    }
    return a;
}

void CCalorimetrie::ChangerOnglet(int onglet, int precedent, CReaction& r) {
    m_onglet = onglet;
    // The self-sustaining reaction is complete; the yield typed for the other tabs comes back after it.
    if (onglet == 1 && precedent != 1) {
        m_rendementSaisi = m_rendement;
        m_rendement = "100";
    } else if (onglet != 1 && precedent == 1 && !m_rendementSaisi.empty()) {
        m_rendement = m_rendementSaisi;
        m_rendementSaisi.clear();
    }
    m_deltaCp = texteDeltaCp(r);
    // A tab shows its own results only, whatever tab came before.
    if (onglet != 2) m_pFinale = "---";
    if (onglet == 3) m_tFinale = "---";
    afficherDeltaH(r);
}

void CCalorimetrie::MarquerNonCalcule() {
    m_tFinale = "---";
    m_pFinale = "---";
    for (auto& q : m_quantitesFin)
        q = "---";
}

void CCalorimetrie::AppliquerDonnees(CReaction& r, const std::array<DonneesSaisies, kEspecesAffichees>& donnees) {
    const int eau = r.GetIndexEau();
    bool enthalpies = false, capacites = false;
    // A text the edit shows for the stored value is no entry: the value keeps its digits behind it.
    const auto saisi = [](const std::string& texte, double stockee, double& v) {
        return texte != FormatNombreFixe1(stockee) && LireNombreSaisi(texte, v);
    };
    double v = 0.0;
    for (int i = 0; i < kEspecesAffichees && i < r.GetSize(); ++i) {
        CEspeceReaction& e = *r.GetAt(i);
        const DonneesSaisies& d = donnees[std::size_t(i)];
        if (saisi(d.deltaFH, e.GetDeltaFH298(), v) && v != e.GetDeltaFH298()) {
            e.SetDeltaFH(v, kValeurSaisie);
            enthalpies = true;
        }
        if (saisi(d.cp, e.GetCp298(), v) && v != e.GetCp298()) {
            e.SetCp(v, kValeurSaisie);
            capacites = true;
        }
        if (m_onglet != 1) e.SetChauffe(d.chauffe ? 1 : 0);
        else if (e.GetCoefficient() < 0) m_chauffeAuto[std::size_t(i)] = d.chauffe;
        if (i == eau) {
            if (saisi(d.lvap, e.GetDeltaHVap(), v)) e.SetDeltaHVap(v, kValeurSaisie);
            if (saisi(d.cpGaz, e.GetCpHaut(), v)) e.SetCpHaut(v, kValeurSaisie);
        }
    }
    if (enthalpies) {
        r.CalculDeltaRH();
        m_deltaHOnglets[3] = {};
    }
    if (capacites) r.CalculDeltaRCp();
    afficherDeltaH(r);
    m_deltaCp = texteDeltaCp(r);
}

void CCalorimetrie::ecrireDeltaH(double valeur) {
    m_deltaH = FormatNombreFixe1(valeur);
    m_deltaHEcrit = m_deltaH;
    m_deltaHValeur = valeur;
}

double CCalorimetrie::GetQuantite(int i) const {
    const auto k = std::size_t(i);
    return m_quantites[k] == m_quantitesEcrites[k] ? m_quantitesValeurs[k] : ParseNombre(m_quantites[k]);
}

double CCalorimetrie::GetDeltaH() const {
    return m_deltaH == m_deltaHEcrit ? m_deltaHValeur : ParseNombre(m_deltaH);
}

void CCalorimetrie::EcrireCapacite(double valeur) {
    m_capacite = FormatNombreFixe1(valeur);
    m_capaciteEcrite = m_capacite;
    m_capaciteValeur = valeur;
}

void CCalorimetrie::ecrireCapaciteInerte(double valeur) {
    m_capaciteInerte = FormatNombreFixe1(valeur);
    m_capaciteInerteEcrite = m_capaciteInerte;
    m_capaciteInerteValeur = valeur;
}

double CCalorimetrie::GetCapaciteInerte() const {
    return !m_capaciteInerteEcrite.empty() && m_capaciteInerte == m_capaciteInerteEcrite ? m_capaciteInerteValeur
                                                                                        : ParseNombre(m_capaciteInerte);
}

double CCalorimetrie::GetCapacite() const {
    return !m_capaciteEcrite.empty() && m_capacite == m_capaciteEcrite ? m_capaciteValeur : ParseNombre(m_capacite);
}

namespace {

// The keys of the page's texts; a key a later version adds is ignored by this one.
struct CleTexte {
    const char* cle;
    std::string CCalorimetrie::*texte;
};
// The amounts of the rows of species: the key, then the row.
constexpr const char* kCleQuantite = "quantite";
constexpr const char* kCleQuantiteFin = "quantiteFin";
// The shared field kept on a tab: the key, then the tab.
constexpr const char* kCleDeltaHOnglet = "deltaHOnglet";
constexpr const char* kCleDeltaHOngletValeur = "deltaHOngletValeur";
constexpr const char* kCleTFinaleMesuree = "tFinaleMesuree";
// A reactant unticked on the self-sustaining tab: the key, then the row.
constexpr const char* kCleChauffeAuto = "chauffeAuto";

const CleTexte kClesTextes[] = {
    {"rendement", &CCalorimetrie::m_rendement},
    {"rendementSaisi", &CCalorimetrie::m_rendementSaisi},
    {"tInitiale", &CCalorimetrie::m_tInitiale},
    {"tFinale", &CCalorimetrie::m_tFinale},
    {"tReaction", &CCalorimetrie::m_tReaction},
    {"pInitiale", &CCalorimetrie::m_pInitiale},
    {"pFinale", &CCalorimetrie::m_pFinale},
    {"volume", &CCalorimetrie::m_volume},
    {"capacite", &CCalorimetrie::m_capacite},
    {"deltaH", &CCalorimetrie::m_deltaH},
    {"deltaCp", &CCalorimetrie::m_deltaCp},
    {"quantiteInerte", &CCalorimetrie::m_quantiteInerte},
    {"capaciteInerte", &CCalorimetrie::m_capaciteInerte},
    {"uniteCapaciteInerte", &CCalorimetrie::m_uniteCapaciteInerte},
    {"libelleQuantiteInerte", &CCalorimetrie::m_libelleQuantiteInerte},
};

} // namespace

std::vector<std::string> CCalorimetrie::Textes() const {
    std::vector<std::string> t;
    t.push_back("onglet=" + std::to_string(m_onglet));
    t.push_back("inerte=" + std::to_string(m_inerte));
    t.push_back(std::string("parPression=") + (m_parPression ? "1" : "0"));
    for (const CleTexte& c : kClesTextes)
        t.push_back(std::string(c.cle) + "=" + this->*c.texte);
    // The values behind rounded texts, while the texts are the ones written with them.
    if (!m_capaciteEcrite.empty() && m_capacite == m_capaciteEcrite)
        t.push_back("capaciteValeur=" + texteExact(m_capaciteValeur));
    if (!m_deltaHEcrit.empty() && m_deltaH == m_deltaHEcrit)
        t.push_back("deltaHValeur=" + texteExact(m_deltaHValeur));
    for (std::size_t i = 0; i < m_quantites.size(); ++i) {
        t.push_back(kCleQuantite + std::to_string(i) + "=" + m_quantites[i]);
        t.push_back(kCleQuantiteFin + std::to_string(i) + "=" + m_quantitesFin[i]);
    }
    // What the teacher left on each tab's shared field, and the inert's capacity and DrCp° behind their texts.
    for (std::size_t i = 0; i < m_deltaHOnglets.size(); ++i) {
        const DeltaHOnglet& d = m_deltaHOnglets[i];
        if (!d.present) continue;
        if (d.tFinaleMesuree) {
            t.push_back(kCleTFinaleMesuree + std::to_string(i) + "=" + d.tFinale);
            continue;
        }
        t.push_back(kCleDeltaHOnglet + std::to_string(i) + "=" + d.texte);
        if (!d.ecrit.empty() && d.texte == d.ecrit)
            t.push_back(kCleDeltaHOngletValeur + std::to_string(i) + "=" + texteExact(d.valeur));
    }
    if (!m_capaciteInerteEcrite.empty() && m_capaciteInerte == m_capaciteInerteEcrite)
        t.push_back("capaciteInerteValeur=" + texteExact(m_capaciteInerteValeur));
    if (!m_capaciteInerteSaisie.empty()) {
        t.push_back("capaciteInerteSaisie=" + m_capaciteInerteSaisie);
        t.push_back(std::string("capaciteInerteSaisieCv=") + (m_capaciteInerteSaisieCv ? "1" : "0"));
    }
    for (std::size_t i = 0; i < m_chauffeAuto.size(); ++i)
        if (!m_chauffeAuto[i]) t.push_back(kCleChauffeAuto + std::to_string(i) + "=0");
    if (!m_deltaCpSaisi.empty()) {
        t.push_back("deltaCpSaisi=" + m_deltaCpSaisi);
        t.push_back(std::string("deltaCpSaisiCv=") + (m_deltaCpSaisiCv ? "1" : "0"));
    }
    return t;
}

std::vector<CSimulation::LignesPage> CCalorimetrie::LignesPage() {
    return {{kCleQuantite, kEspecesAffichees}, {kCleQuantiteFin, kEspecesAffichees}};
}

bool CCalorimetrie::Restaurer(const std::vector<std::string>& textes) {
    bool lu = false;
    std::string capaciteSaisie;
    for (const std::string& ligne : textes) {
        const std::size_t egal = ligne.find('=');
        if (egal == std::string::npos) continue;
        const std::string cle = ligne.substr(0, egal);
        const std::string valeur = ligne.substr(egal + 1);
        lu = true;
        bool trouve = false;
        for (const CleTexte& c : kClesTextes)
            if (cle == c.cle) {
                this->*c.texte = valeur;
                trouve = true;
            }
        if (trouve) continue;
        if (cle == "onglet") m_onglet = std::clamp(std::atoi(valeur.c_str()), 0, 3);
        else if (cle == "inerte") m_inerte = std::clamp(std::atoi(valeur.c_str()), int(kAucun), int(kAutre));
        else if (cle == "parPression") m_parPression = valeur != "0";
        else if (cle == "capaciteValeur") {
            m_capaciteEcrite = m_capacite;
            m_capaciteValeur = ParseNombre(valeur);
        } else if (cle == "deltaHValeur") {
            m_deltaHEcrit = m_deltaH;
            m_deltaHValeur = ParseNombre(valeur);
        } else if (cle == "capaciteInerteValeur") {
            m_capaciteInerteEcrite = m_capaciteInerte;
            m_capaciteInerteValeur = ParseNombre(valeur);
        } else if (cle == "capaciteInerteSaisie") {
            capaciteSaisie = valeur;
        } else if (cle == "capaciteInerteSaisieCv") {
            m_capaciteInerteSaisieCv = valeur == "1";
        } else if (const int ka = CSimulation::LigneTextePage(cle, kCleChauffeAuto); ka >= 0 && ka < kEspecesAffichees) {
            m_chauffeAuto[std::size_t(ka)] = valeur != "0";
        } else if (cle == "deltaCpSaisi") {
            m_deltaCpSaisi = valeur;
        } else if (cle == "deltaCpSaisiCv") {
            m_deltaCpSaisiCv = valeur == "1";
        } else if (const int k = CSimulation::LigneTextePage(cle, kCleDeltaHOnglet); k >= 0 && k < 4) {
            DeltaHOnglet& d = m_deltaHOnglets[std::size_t(k)];
            d = {};
            d.present = true;
            d.texte = valeur;
            d.valeur = ParseNombre(valeur);
        } else if (const int kv = CSimulation::LigneTextePage(cle, kCleDeltaHOngletValeur); kv >= 0 && kv < 4) {
            DeltaHOnglet& d = m_deltaHOnglets[std::size_t(kv)];
            d.ecrit = d.texte;
            d.valeur = ParseNombre(valeur);
        } else if (const int km = CSimulation::LigneTextePage(cle, kCleTFinaleMesuree); km == 0) {
            DeltaHOnglet& d = m_deltaHOnglets[0];
            d = {};
            d.present = true;
            d.tFinaleMesuree = true;
            d.tFinale = valeur;
        } else if (const int i = CSimulation::LigneTextePage(cle, kCleQuantite); i >= 0 && i < kEspecesAffichees) {
            m_quantites[static_cast<std::size_t>(i)] = valeur;
        } else if (const int j = CSimulation::LigneTextePage(cle, kCleQuantiteFin); j >= 0 && j < kEspecesAffichees) {
            m_quantitesFin[static_cast<std::size_t>(j)] = valeur;
        }
    }
    // The page as saved: an inert's capacity typed there is the one of the inert it shows.
    if (lu) {
        m_capaciteInerteSaisie = capaciteSaisie;
        m_capaciteInerteChoix = m_inerte;
    }
    // A capacity kept with its binary noise (a calibration's result shown whole) shows with its one decimal.
    double c = 0.0;
    std::string saisi;
    if (m_capacite != m_capaciteEcrite && LireNombreSaisi(m_capacite, c) && !texteSaisi(c, saisi)) EcrireCapacite(c);
    return lu;
}

void CCalorimetrie::Initialiser() {
    m_tInitiale = "298";
    m_tReaction = "298";
    m_tFinale = "298";
    m_pFinale = "1";
    m_capacite = "400";
    m_capaciteEcrite.clear();
    m_volume = "1";
    m_pInitiale = "1";
    m_parPression = true;
    m_inerte = kAucun;
    m_capaciteInerteSaisie.clear();
}

void CCalorimetrie::Ouvrir(const CReaction& r) {
    for (std::size_t i = 0; i < std::size_t(kEspecesAffichees); ++i) {
        m_quantitesValeurs[i] = int(i) < r.GetSize() ? r.GetAt(int(i))->GetQuantiteInitiale() : 0.0;
        m_quantites[i] = int(i) < r.GetSize() ? FormatNombre(m_quantitesValeurs[i], 0, 3) : std::string();
        m_quantitesEcrites[i] = m_quantites[i];
    }
    // A study the page set up brings back its own conditions.
    if (r.HasConditionsCalorimetrie()) {
        m_tInitiale = texteCondition(r.GetTemperature(), FormatNombreFixe1(r.GetTemperature()));
        m_tReaction = texteCondition(r.GetTemperatureReactionCalorimetrie(),
                                     FormatNombreFixe1(r.GetTemperatureReactionCalorimetrie()));
        // The capacity the calibration dialog gave shows with its one decimal, used whole behind it.
        const double c = r.GetCapaciteCalorimetre();
        if (texteSaisi(c, m_capacite)) m_capaciteEcrite.clear();
        else EcrireCapacite(c);
    }
    // A study shown anew keeps nothing typed on the page for another one; it opens on the calorimetry tab.
    m_deltaHOnglets = {};
    m_deltaCpSaisi.clear();
    m_chauffeAuto.fill(true);
    m_onglet = 0;
    ecrireDeltaH(GetDeltaHOnglet(r, 0));
    m_deltaCp = texteDeltaCp(r);
}

bool CCalorimetrie::SaisirDeltaH298(CReaction& r, const std::string& texte) {
    double v = 0.0;
    if (!LireNombreSaisi(texte, v)) return false;
    r.SetDeltaRH(v, kValeurSaisie);
    // The field's own text when it is the one read (the page gives it with a point), else the text given.
    double lu = 0.0;
    DeltaHOnglet& d = m_deltaHOnglets[3];
    if (LireNombreSaisi(m_deltaH, lu) && lu == v) {
        d = deltaHAffiche();
    } else {
        d = {};
        d.present = true;
        d.texte = texte;
        d.valeur = v;
    }
    return true;
}

#include "core/studies/titration/PbCplxPcpt.h"
#include "core/studies/titration/PointsDosage.h"

#include "core/numeric/CalculRoche.h"
#include "core/platform/Message.h"
#include "core/studies/titration/Dosage.h"
#include "core/species/Resultat.h"
#include "core/text/NumberFormat.h"
#include "core/text/TexteResultats.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
namespace {

double conductivite(const std::vector<double>& liste, int i) {
    return i >= 0 && i < static_cast<int>(liste.size()) ? liste[static_cast<std::size_t>(i)] : 0.0;
}

std::string remplacerVolume(double v) {
    std::string texte = kMessageCalculInterrompu;
    texte.replace(texte.find("%s"), 2, FormatNombreFixe2(v));
    return texte;
}

} // namespace

std::string TextePointDosage(double valeur) {
    return std::isnan(valeur) ? std::string(kTexteAbsent) : FormatNombre(valeur, 0, 3);
}

CPbCplxPcpt::CPbCplxPcpt(int n, int nCplx, int nPcpt)
    : m_n(n), m_nCplx(nCplx), m_nPcpt(nPcpt), m_solveur(std::make_unique<CCalculRoche>()),
      m_dits(std::make_shared<std::set<std::string>>()) {
    // A curve runs the solver once per range and a point request once per step of its search: what it
    // cannot solve is said once.
    m_solveur->SetMessageCallback([dits = m_dits](const std::string& texte) {
        if (dits->insert(texte).second) ShowMessage(texte, MessageKind::warning);
    });
}

int CPbCplxPcpt::composant(int espece) const {
    if (!proton()) return espece + 1;
    const int p = m_donnees.indexProton;
    if (espece == p) return 0;
    return espece < p ? espece + 1 : espece;
}

CPbCplxPcpt::~CPbCplxPcpt() = default;
CPbCplxPcpt::CPbCplxPcpt(CPbCplxPcpt&&) noexcept = default;
CPbCplxPcpt& CPbCplxPcpt::operator=(CPbCplxPcpt&&) noexcept = default;

void CPbCplxPcpt::SetProbleme(DonneesCplxPcpt donnees) {
    m_donnees = std::move(donnees);
}

void CPbCplxPcpt::GetTypeParties(int precision, int& type, int& parties) {
    type = 10;
    parties = 1;
    switch (precision) {
    case 1: case 2: case 3: case 4:
        type = precision;
        break;
    case 7:
        parties = 2;
        break;
    case 8:
        parties = 4;
        break;
    case 9:
        parties = 6;
        break;
    case 10:
        parties = 8;
        break;
    default:
        break;
    }
}

bool CPbCplxPcpt::resoudre(int type, double debut, double fin, bool tampon, double pHTampon) {
    // The solver's rows: H+ first, then the other species in their order.
    const int decalage = proton() ? 0 : 1;
    const auto ligne = [&](int espece) { return composant(espece) - decalage; };
    const auto ordonnerVecteur = [&](const vecteur& v) {
        if (v.GetSize() < m_n) return v;
        vecteur r(v);
        for (int e = 0; e < m_n; ++e)
            r.GetElement(ligne(e)) = v.GetElement(e);
        return r;
    };
    const auto ordonnerMatrice = [&](const matrice& m) {
        if (m.GetNbLignes() < m_n) return m;
        matrice r(m);
        for (int e = 0; e < m_n; ++e)
            for (int k = 0; k < m.GetNbColonnes(); ++k)
                r.GetElement(ligne(e), k) = m.GetElement(e, k);
        return r;
    };
    ProblemeRoche p;
    p.m_type = type;
    p.m_v0 = m_donnees.v0;
    p.m_volumeDebut = debut;
    p.m_volumeFin = fin;
    p.m_totaux1 = ordonnerVecteur(m_donnees.becher);
    p.m_totaux2 = ordonnerVecteur(m_donnees.burette);
    p.m_constantesComplexes = m_donnees.constantesCplx;
    p.m_matriceComplexes = m_nCplx > 0 ? ordonnerMatrice(m_donnees.matriceCplx) : m_donnees.matriceCplx;
    p.m_constantesSolides = m_donnees.constantesPcpt;
    p.m_matriceSolides = m_nPcpt > 0 ? ordonnerMatrice(m_donnees.matricePcpt) : m_donnees.matricePcpt;
    p.m_nbComposants = m_n;
    p.m_nbConstantesComplexes = m_nCplx;
    p.m_nbSolides = m_nPcpt;
    p.m_proton = proton();
    p.m_pHImpose = tampon;
    p.m_pH = pHTampon;
    if (!m_solveur->SetProbleme(std::move(p))) return false;
    m_solveur->Solve();
    return m_solveur->GetNbPoints() > 0;
}

void CPbCplxPcpt::lignePoint(const CDataPb& pb, int p, double volume, std::vector<double>& ligne) const {
    const CCalculRoche& s = *m_solveur;
    const int decalage = proton() ? 1 : 0; // the hydroxide ion comes first among the complexes' values
    // A species that takes no part (the titrant's before any is poured) has no value, not the solver's mark;
    // it adds nothing to the conductivity.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto valeur = [nan](double logC) { return logC <= CCalculRoche::kLogAbsent ? nan : std::pow(10.0, logC); };
    const auto apport = [](double c, double lambda) { return std::isnan(c) ? 0.0 : c * lambda; };
    const double logH = s.GetLogConcentration(p, composant(m_donnees.indexH));
    ligne.assign({volume, logH <= CCalculRoche::kLogAbsent ? nan : -logH, 0.0});
    double sigma = 0.0;
    for (int e = 0; e < m_n; ++e) {
        const double c = valeur(s.GetLogConcentration(p, composant(e)));
        ligne.push_back(c);
        sigma += apport(c, conductivite(pb.m_conductivitesEspeces, e));
    }
    if (proton()) {
        const double oh = std::pow(10.0, -s.GetLogConcentration(p, 0) - 14.0);
        ligne.push_back(oh);
        sigma += oh * conductivite(pb.m_conductivitesCplx, 0);
    }
    for (int k = 0; k < s.GetNbComplexes(); ++k) {
        const double c = valeur(s.GetLogComplexe(p, k));
        ligne.push_back(c);
        sigma += apport(c, conductivite(pb.m_conductivitesCplx, k + decalage));
    }
    ligne[2] = sigma;
    for (int k = 0; k < s.GetNbSolides(); ++k)
        ligne.push_back(s.GetQuantiteSolide(p, k));
}

void CPbCplxPcpt::ecrirePoint(CResultat& resultat, const CDataPb& pb, int p, double volume) const {
    std::vector<double> ligne;
    lignePoint(pb, p, volume, ligne);
    resultat.AddPoint(ligne.data(), static_cast<int>(ligne.size()));
}

int CPbCplxPcpt::calculCourbe(CResultat& resultat, const CDosage& dosage, bool tampon, double pHTampon) {
    int type = 10;
    int parties = 1;
    GetTypeParties(dosage.GetPrecision(), type, parties);
    const CDataPb& pb = dosage.GetDataPb();
    const double vMax = m_donnees.vMax;
    int ecrits = 0;
    // The beaker before any titrant, at 0 mL exactly: the ranges start a little after it, so that a species of
    // the burette is there from their first point.
    if (resoudre(10, 0.0, 0.0, tampon, pHTampon)) {
        ecrirePoint(resultat, pb, m_solveur->GetNbPoints() - 1, 0.0);
        ++ecrits;
    }
    // The solver stops two of its steps short of the end it is given: each range is handed a longer end, and
    // the points kept are those up to the start of the next range, or up to the burette's volume itself. Four
    // fifths of the steps keep round volumes (0.08 mL steps over 20 mL).
    const int pas = CCalculRoche::GetNbPas(type);
    const int intervalles = pas * 4 / 5;
    for (int q = 0; q < parties; ++q) {
        const bool derniere = q == parties - 1;
        const double debut = vMax * q / parties;
        const double fin = derniere ? vMax : vMax * (q + 1) / parties;
        const double etendue = (fin - debut) * pas / intervalles;
        if (!resoudre(type, debut, debut + etendue, tampon, pHTampon)) continue;
        const CCalculRoche& s = *m_solveur;
        const int gardes = derniere ? intervalles + 1 : intervalles;
        for (int p = 0; p < s.GetNbPoints() && p < gardes; ++p) {
            ecrirePoint(resultat, pb, p, derniere && p == intervalles ? vMax : s.GetVolume(p));
            ++ecrits;
        }
        if (s.GetStatut() == StatutRoche::interrompu && s.GetNbPoints() < gardes) {
            ShowMessage(remplacerVolume(s.GetVolume(s.GetNbPoints() - 1)), MessageKind::warning);
            break;
        }
    }
    return ecrits;
}

int CPbCplxPcpt::Calcul(CResultat& resultat, const CDosage& dosage, bool tampon, double pHTampon) {
    return calculCourbe(resultat, dosage, tampon, pHTampon);
}

int CPbCplxPcpt::calculPoint(double v, const CDataPb& pb, bool tampon, double pHTampon,
                             std::vector<double>& point) {
    point.clear();
    if (!resoudre(10, v, v, tampon, pHTampon)) return 0;
    // The row the curve would write at v, read as the results table reads it: the answer and the table agree
    // on every value and on the sign of the second quantity.
    std::vector<double> ligne;
    lignePoint(pb, m_solveur->GetNbPoints() - 1, v, ligne);
    point.push_back(v);
    point.push_back(ValeurGrandeurPrincipale(pb, ligne[1], ligne[2]));
    point.insert(point.end(), ligne.begin() + 3, ligne.end());
    return 1;
}

int CPbCplxPcpt::CalculRequetes(std::vector<std::string>& requetes, const CDosage& dosage, bool tampon,
                                double pHTampon) {
    RepondreRequetesDosage(requetes, 1e-6, m_donnees.vMax, [&](double v, std::vector<double>& point) {
        return calculPoint(v, dosage.GetDataPb(), tampon, pHTampon, point) == 1;
    }, m_nPcpt, m_donnees.v0);
    return 1;
}

void RepondreRequetesDosage(std::vector<std::string>& requetes, double bas0, double haut0,
                            const std::function<bool(double v, std::vector<double>& point)>& calcul,
                            int nbQuantites, double v0) {
    std::vector<std::string> reponses;
    for (const std::string& requete : requetes) {
        const std::size_t diese = requete.find('#');
        const std::string volume = requete.substr(0, diese);
        const std::string valeur = diese == std::string::npos ? std::string() : requete.substr(diese + 1);
        std::vector<double> point;
        bool repondu = false;
        if (!volume.empty()) {
            repondu = calcul(ParseNombre(volume), point);
        } else {
            const double cible = ParseNombre(valeur);
            bool echec = false;
            auto f = [&](double v) {
                if (!calcul(v, point) || point.size() < 2) {
                    echec = true;
                    return 0.0;
                }
                return point[1] - cible;
            };
            double bas = bas0;
            double haut = haut0;
            double fBas = f(bas);
            double fHaut = echec ? 0.0 : f(haut);
            while (!echec && std::fabs(fHaut - fBas) > 0.0005 && fBas * fHaut < 0.0) {
                const double milieu = 0.5 * (bas + haut);
                // A quantity that jumps there: the halving cannot close, and the request gets no answer.
                if (!(milieu > bas && milieu < haut)) break;
                const double fMilieu = f(milieu);
                if (echec) break;
                if (fMilieu * fBas >= 0.0) {
                    bas = milieu;
                    fBas = fMilieu;
                } else {
                    haut = milieu;
                    fHaut = fMilieu;
                }
            }
            repondu = !echec && std::fabs(fHaut - fBas) < 0.0005;
        }
        // A request without an answer keeps its row, its answer cells left empty.
        if (!repondu || point.empty()) {
            reponses.push_back(requete);
            continue;
        }
        reponses.push_back(TexteReponseDosage(point, volume.empty() ? &valeur : nullptr, nbQuantites, v0));
    }
    requetes = std::move(reponses);
}

std::string TexteReponseDosage(const std::vector<double>& point, const std::string* valeurDemandee,
                               int nbQuantites, double v0) {
    if (point.empty()) return {};
    std::string texte = valeurDemandee ? FormatNombreFixe3(point[0]) : FormatNombreFixe2(point[0]);
    const double volumeEcrit = ParseNombre(texte) + v0;
    const double volume = point[0] + v0;
    const std::size_t premiereQuantite = point.size() - std::min(point.size() - 1, static_cast<std::size_t>(
                                                                                    std::max(nbQuantites, 0)));
    for (std::size_t k = 1; k < point.size(); ++k) {
        // The value field of a request ends at the next "#" (the dialog appends one per further column).
        std::string champ;
        if (k == 1 && valeurDemandee)
            champ = valeurDemandee->substr(0, valeurDemandee->find('#'));
        else if (k >= premiereQuantite && std::isfinite(point[k]) && volumeEcrit > 0.0)
            champ = FormatNombreCollection(point[k] * volume / volumeEcrit);
        else
            champ = TextePointDosage(point[k]);
        texte += "#" + champ;
    }
    return texte;
}

bool EstReponseParValeur(const std::string& texte) {
    const std::string volume = texte.substr(0, texte.find('#'));
    const std::size_t point = volume.find('.');
    if (point == std::string::npos || volume.size() - point != 4 || texte.size() == volume.size()) return false;
    return std::all_of(volume.begin() + static_cast<long>(point) + 1, volume.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool EstReponseDosage(const std::string& texte) {
    std::size_t debut = texte.find('#');
    if (debut == std::string::npos) return false;
    debut = texte.find('#', debut + 1);
    return debut != std::string::npos && texte.find_first_not_of('#', debut) != std::string::npos;
}

std::string RequeteDosage(const std::string& texte) {
    const std::size_t diese = texte.find('#');
    const std::string volume = texte.substr(0, diese);
    std::string valeur = diese == std::string::npos ? std::string() : texte.substr(diese + 1);
    valeur = valeur.substr(0, valeur.find('#'));
    if (EstReponseDosage(texte)) return EstReponseParValeur(texte) ? "#" + valeur : volume + "#";
    // A request that got no answer: the solver asks the volume when both were typed.
    if (!volume.empty()) return volume + "#";
    return valeur.empty() ? std::string() : "#" + valeur;
}

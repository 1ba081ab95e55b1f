#include "core/studies/titration/PbCplxPcpt.h"

#include "core/numeric/CalculRoche.h"
#include "core/platform/Message.h"
#include "core/studies/titration/Dosage.h"
#include "core/species/Resultat.h"
#include "core/text/NumberFormat.h"
#include "core/text/TexteResultats.h"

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

CPbCplxPcpt::CPbCplxPcpt(int n, int nCplx, int nPcpt, bool acideBase)
    : m_n(n), m_nCplx(nCplx), m_nPcpt(nPcpt), m_acideBase(acideBase), m_solveur(std::make_unique<CCalculRoche>()) {
    m_solveur->SetMessageCallback([](const std::string& texte) { ShowMessage(texte, MessageKind::warning); });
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
    ProblemeRoche p;
    p.m_type = type;
    p.m_v0 = m_donnees.v0;
    p.m_volumeDebut = debut;
    p.m_volumeFin = fin;
    p.m_totaux1 = m_donnees.becher;
    p.m_totaux2 = m_donnees.burette;
    p.m_constantesComplexes = m_donnees.constantesCplx;
    p.m_matriceComplexes = m_donnees.matriceCplx;
    p.m_constantesSolides = m_donnees.constantesPcpt;
    p.m_matriceSolides = m_donnees.matricePcpt;
    p.m_nbComposants = m_n;
    p.m_nbConstantesComplexes = m_nCplx;
    p.m_nbSolides = m_nPcpt;
    p.m_proton = m_acideBase;
    p.m_pHImpose = tampon;
    p.m_pH = pHTampon;
    if (!m_solveur->SetProbleme(std::move(p))) return false;
    m_solveur->Solve();
    return m_solveur->GetNbPoints() > 0;
}

void CPbCplxPcpt::ecrirePoint(CResultat& resultat, const CDataPb& pb, int p) const {
    const CCalculRoche& s = *m_solveur;
    const int decalage = m_acideBase ? 1 : 0; // the hydroxide ion comes first among the complexes' values
    // A species that takes no part (the titrant's before any is poured) has no value, not the solver's mark;
    // it adds nothing to the conductivity.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto valeur = [nan](double logC) { return logC <= CCalculRoche::kLogAbsent ? nan : std::pow(10.0, logC); };
    const auto apport = [](double c, double lambda) { return std::isnan(c) ? 0.0 : c * lambda; };
    resultat.AddPoint();
    const int i = resultat.m_nbPoints - 1;
    resultat.SetValue(0, i, s.GetVolume(p));
    const double logH = s.GetLogConcentration(p, composant(m_donnees.indexH));
    resultat.SetValue(1, i, logH <= CCalculRoche::kLogAbsent ? nan : -logH);
    double sigma = 0.0;
    int serie = 3;
    for (int e = 0; e < m_n; ++e) {
        const double c = valeur(s.GetLogConcentration(p, composant(e)));
        resultat.SetValue(serie++, i, c);
        sigma += apport(c, conductivite(pb.m_conductivitesEspeces, e));
    }
    if (m_acideBase) {
        const double oh = std::pow(10.0, -s.GetLogConcentration(p, 0) - 14.0);
        resultat.SetValue(serie++, i, oh);
        sigma += oh * conductivite(pb.m_conductivitesCplx, 0);
    }
    for (int k = 0; k < s.GetNbComplexes(); ++k) {
        const double c = valeur(s.GetLogComplexe(p, k));
        resultat.SetValue(serie++, i, c);
        sigma += apport(c, conductivite(pb.m_conductivitesCplx, k + decalage));
    }
    resultat.SetValue(2, i, sigma);
    for (int k = 0; k < s.GetNbSolides(); ++k)
        resultat.SetValue(serie++, i, s.GetQuantiteSolide(p, k));
}

int CPbCplxPcpt::calculCourbe(CResultat& resultat, const CDosage& dosage, bool tampon, double pHTampon) {
    int type = 10;
    int parties = 1;
    GetTypeParties(dosage.GetPrecision(), type, parties);
    const CDataPb& pb = dosage.GetDataPb();
    const double longueur = m_donnees.vMax / parties;
    int ecrits = 0;
    // The beaker before any titrant, at 0 mL exactly: the ranges start a little after it, so that a species of
    // the burette is there from their first point.
    if (resoudre(10, 0.0, 0.0, tampon, pHTampon)) {
        ecrirePoint(resultat, pb, m_solveur->GetNbPoints() - 1);
        ++ecrits;
    }
    for (int q = 0; q < parties; ++q) {
        if (!resoudre(type, q * longueur, (q + 1) * longueur, tampon, pHTampon)) continue;
        const CCalculRoche& s = *m_solveur;
        for (int p = 0; p < s.GetNbPoints(); ++p) {
            ecrirePoint(resultat, pb, p);
            ++ecrits;
        }
        if (s.GetStatut() == StatutRoche::interrompu) {
            ShowMessage(remplacerVolume(s.GetVolume(s.GetNbPoints() - 1)), MessageKind::warning);
            break;
        }
    }
    return ecrits;
}

int CPbCplxPcpt::Calcul(CResultat& resultat, const CDosage& dosage, bool tampon, double pHTampon) {
    return calculCourbe(resultat, dosage, tampon, pHTampon);
}

int CPbCplxPcpt::calculPoint(double v, bool tampon, double pHTampon, std::vector<double>& point) {
    point.clear();
    if (!resoudre(10, v, v, tampon, pHTampon)) return 0;
    const CCalculRoche& s = *m_solveur;
    const int p = s.GetNbPoints() - 1;
    // A species that takes no part (the titrant's before any is poured) has no value, not the solver's mark.
    const auto absente = [](double logC) { return logC <= CCalculRoche::kLogAbsent; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    point.push_back(v);
    const double logH = s.GetLogConcentration(p, composant(m_donnees.indexH));
    point.push_back(absente(logH) ? nan : m_acideBase ? -logH : logH);
    for (int e = 0; e < m_n; ++e) {
        const double logC = s.GetLogConcentration(p, composant(e));
        point.push_back(absente(logC) ? nan : std::pow(10.0, logC));
    }
    if (m_acideBase) point.push_back(std::pow(10.0, -s.GetLogConcentration(p, 0) - 14.0));
    for (int k = 0; k < s.GetNbComplexes(); ++k) {
        const double logC = s.GetLogComplexe(p, k);
        point.push_back(absente(logC) ? nan : std::pow(10.0, logC));
    }
    for (int k = 0; k < s.GetNbSolides(); ++k)
        point.push_back(s.GetQuantiteSolide(p, k));
    return 1;
}

int CPbCplxPcpt::CalculRequetes(std::vector<std::string>& requetes, const CDosage&, bool tampon, double pHTampon) {
    const double vMax = m_donnees.vMax;
    std::vector<std::string> reponses;
    for (const std::string& requete : requetes) {
        const std::size_t diese = requete.find('#');
        const std::string volume = requete.substr(0, diese);
        const std::string pH = diese == std::string::npos ? std::string() : requete.substr(diese + 1);
        std::vector<double> point;
        bool repondu = false;
        if (!volume.empty()) {
            repondu = calculPoint(ParseNombre(volume), tampon, pHTampon, point) == 1;
        } else {
            const double cible = ParseNombre(pH);
            bool echec = false;
            auto f = [&](double v) {
                if (calculPoint(v, tampon, pHTampon, point) != 1) {
                    echec = true;
                    return 0.0;
                }
                return point[1] - cible;
            };
            double bas = 1e-6;
            double haut = vMax;
            double fBas = f(bas);
            double fHaut = echec ? 0.0 : f(haut);
            while (!echec && std::fabs(fHaut - fBas) > 0.0005 && fBas * fHaut < 0.0) {
                const double milieu = 0.5 * (bas + haut);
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
        std::string texte = FormatNombreFixe2(point[0]);
        for (std::size_t k = 1; k < point.size(); ++k)
            texte += "#" + TextePointDosage(point[k]);
        reponses.push_back(texte);
    }
    requetes = std::move(reponses);
    return 1;
}

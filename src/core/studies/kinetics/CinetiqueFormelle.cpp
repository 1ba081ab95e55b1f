#include "core/studies/kinetics/CinetiqueFormelle.h"

#include "core/numeric/VecteurArchive.h"
#include "core/platform/Archive.h"
#include "core/simulation/DataReseau.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

IMPLEMENT_SERIAL(CCinetiqueFormelle, CObject, 1)
IMPLEMENT_SERIAL(CCinetiqueFormelleListe, CObject, 1)

namespace {

// The terms of one side, the blanks already blanched: a "+" standing alone between blanks separates two
// terms; the "+" of a charge (Fe3+) is written against its name and stays in it. A side with nothing on it has
// no term; a "+" without a term on either side leaves an empty one ("A + -> B", "+ -> B").
std::vector<std::string> couperTermes(const std::string& cote) {
    std::vector<std::string> termes;
    if (cote.find_first_not_of(' ') == std::string::npos) return termes;
    std::string terme;
    std::size_t i = 0;
    for (;;) {
        const std::size_t debut = cote.find_first_not_of(' ', i);
        if (debut == std::string::npos) break;
        const std::size_t fin = std::min(cote.find(' ', debut), cote.size());
        const std::string mot = cote.substr(debut, fin - debut);
        i = fin;
        if (mot == "+") {
            termes.push_back(terme);
            terme.clear();
        } else {
            terme += (terme.empty() ? "" : " ") + mot;
        }
    }
    termes.push_back(terme);
    return termes;
}

// Tabs, line breaks and the other control characters (and a non-breaking space) count as blanks: a name is
// never another species for a tab beside it.
std::string texteBlanchi(const std::string& texte) {
    std::string t;
    t.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const auto c = static_cast<unsigned char>(texte[i]);
        if (c == 0xC2 && i + 1 < texte.size() && static_cast<unsigned char>(texte[i + 1]) == 0xA0) {
            t += ' ';
            ++i;
        } else {
            t += c < 0x20 || c == 0x7F ? ' ' : texte[i];
        }
    }
    return t;
}

bool signeFleche(char c) {
    return c == '-' || c == '>' || c == '<' || c == '=';
}

// The arrows of a text, as (start, length): runs of arrow signs holding "=", ">" or "<". A run of minus signs
// alone is a charge (e-, SO4--).
std::vector<std::pair<std::size_t, std::size_t>> flechesDe(const std::string& texte) {
    std::vector<std::pair<std::size_t, std::size_t>> fleches;
    for (std::size_t i = 0; i < texte.size();) {
        if (!signeFleche(texte[i])) {
            ++i;
            continue;
        }
        std::size_t fin = i;
        while (fin < texte.size() && signeFleche(texte[fin]))
            ++fin;
        if (texte.find_first_of("=<>", i) < fin) fleches.emplace_back(i, fin - i);
        i = fin;
    }
    return fleches;
}

// "0,5", ".5", "1/2", "4/2": the value of a coefficient written with a point, a comma or a fraction bar;
// false when it is not a number.
bool lireCoefficient(std::string texte, double& valeur) {
    std::replace(texte.begin(), texte.end(), ',', '.');
    const auto lire = [](const std::string& t, double& v) {
        if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos) return false;
        char* fin = nullptr;
        v = std::strtod(t.c_str(), &fin);
        return fin == t.c_str() + t.size() && std::isfinite(v);
    };
    const std::size_t barre = texte.find('/');
    if (barre == std::string::npos) return lire(texte, valeur);
    double num = 0.0, den = 0.0;
    if (!lire(texte.substr(0, barre), num) || !lire(texte.substr(barre + 1), den) || den == 0.0) return false;
    valeur = num / den;
    return std::isfinite(valeur);
}

// One term: its coefficient (digits, or a number with "." "," or "/", before anything else; a blank after it
// ends it), then its name, in one word. Returns why the term is refused, "" when it is added; an empty term
// adds nothing, a coefficient alone is refused, and so is a second word after the name: two names that no "+"
// separates are two species, never one made of both. A fractional coefficient is refused: an elementary step
// counts whole molecules, and its coefficients are its orders.
std::string lireTerme(CCinetiqueFormelle& etape, const std::string& terme, bool reactif) {
    bool coefficientPossible = true;
    bool dansCoefficient = false;
    bool apresNom = false;
    std::string chiffres;
    std::string nom;
    for (const char c : terme) {
        if (c == ' ') {
            if (dansCoefficient) coefficientPossible = dansCoefficient = false;
            apresNom = !nom.empty();
            continue;
        }
        if (apresNom) {
            const std::size_t debut = terme.find_first_not_of(' ');
            const std::string mots = terme.substr(debut, terme.find_last_not_of(' ') + 1 - debut);
            return "le terme « " + mots +
                   " » réunit plusieurs noms sans « + » entre eux ; les termes d'une étape se séparent par un « + » "
                   "entouré d'espaces, comme dans « 2 A + B -> C ».";
        }
        if (coefficientPossible && ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '/')) {
            chiffres += c;
            dansCoefficient = true;
            continue;
        }
        nom += c;
        coefficientPossible = dansCoefficient = false;
    }
    // ".B" has no coefficient: its point starts the name, which is refused below.
    if (chiffres.find_first_of("0123456789") == std::string::npos) {
        nom = chiffres + nom;
        chiffres.clear();
    }
    if (nom.empty() && !chiffres.empty()) return "le terme « " + chiffres + " » ne nomme aucune espèce.";
    if (nom.empty()) return {};
    if (nom.front() == '+')
        return "le nom « " + nom +
               " » ne peut pas commencer par « + » ; le « + » qui sépare deux termes s'écrit entouré d'espaces.";
    if (std::string_view("0123456789,./-<>=").find(nom.front()) != std::string_view::npos)
        return "le nom « " + nom +
               " » ne peut pas commencer par un chiffre, une virgule, un point, une barre ou un signe de flèche.";
    long coefficient = 0;
    if (chiffres.find_first_not_of("0123456789") == std::string::npos) {
        // A whole coefficient as the C library reads it.
        coefficient = chiffres.empty() ? 0 : std::strtol(chiffres.c_str(), nullptr, 10);
    } else {
        double valeur = 0.0;
        if (!lireCoefficient(chiffres, valeur))
            return "le coefficient « " + chiffres + " » de " + nom + " n'est pas un nombre.";
        if (std::fabs(valeur - std::round(valeur)) > 1e-9 * std::max(1.0, std::fabs(valeur)))
            return "le coefficient " + chiffres + " de " + nom +
                   " n'est pas entier ; une étape élémentaire s'écrit avec des coefficients entiers "
                   "(multipliez l'étape ou écrivez-la en plusieurs étapes).";
        coefficient = valeur > 1e9 ? 1000000000L : static_cast<long>(std::lround(valeur));
    }
    // An absent or zero coefficient counts as 1.
    if (coefficient <= 0 || coefficient > 1000000000L) coefficient = coefficient == 0 ? 1 : 1000000000L;
    etape.AddEspece(nom, reactif ? -static_cast<double>(coefficient) : static_cast<double>(coefficient));
    return {};
}

} // namespace

void CCinetiqueFormelle::Reset() {
    m_texte.clear();
    m_noms.clear();
    m_coefficients.clear();
    m_k = 1.0;
}

void CCinetiqueFormelle::AddEspece(const std::string& nom, double coefficient) {
    m_noms.push_back(nom);
    m_coefficients.push_back(coefficient);
}

std::string CCinetiqueFormelle::GetNomEspece(int j) const {
    return j >= 0 && j < GetNbTermes() ? m_noms[static_cast<std::size_t>(j)] : std::string();
}

double CCinetiqueFormelle::GetCoefficient(int j) const {
    return j >= 0 && j < static_cast<int>(m_coefficients.size()) ? m_coefficients[static_cast<std::size_t>(j)]
                                                                  : 0.0;
}

void CCinetiqueFormelle::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_k << m_texte;
        ar.WriteStringList(m_noms);
        WriteVecteur(ar, m_coefficients);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_k >> m_texte;
    m_noms = ar.ReadStringList();
    m_coefficients = ReadVecteur(ar);
    // Names and coefficients go in pairs; a damaged step keeps only whole pairs.
    const std::size_t n = std::min(m_noms.size(), m_coefficients.size());
    m_noms.resize(n);
    m_coefficients.resize(n);
}

CCinetiqueFormelleListe& CCinetiqueFormelleListe::operator=(const CCinetiqueFormelleListe& source) {
    if (this == &source) return *this;
    m_etapes = source.m_etapes;
    m_especes = source.m_especes;
    m_concentrations = source.m_concentrations;
    m_constantes = source.m_constantes;
    m_titre = source.m_titre;
    return *this;
}

void CCinetiqueFormelleListe::Reset() {
    m_etapes.RemoveAll();
    m_especes.clear();
    m_concentrations.clear();
    m_constantes.clear();
    m_titre.clear();
    m_reserve = -1;
}

int CCinetiqueFormelleListe::AddEtape(const std::string& texteEtape, const std::string& texteConstante) {
    std::string texte = texteBlanchi(texteEtape);
    const std::vector<std::pair<std::size_t, std::size_t>> fleches = flechesDe(texte);
    int code = kEtapeAjoutee;
    if (fleches.empty()) code |= kSansEgal;
    std::string constante = texteConstante;
    FindReplace(constante, ",", ".", true);
    const double k = LireNombreCourbe(constante);
    if (k == 0.0) code |= kConstanteNulle;
    if (code != kEtapeAjoutee) return code;
    if (!RefusEtape(texteEtape).empty()) return kTexteRefuse;

    auto etape = std::make_unique<CCinetiqueFormelle>();
    const auto [debut, longueur] = fleches.front();
    etape->SetTexte(texte.substr(0, debut) + "->" + texte.substr(debut + longueur));
    etape->SetConstante(k);
    for (const std::string& terme : couperTermes(texte.substr(0, debut)))
        AddTerme(*etape, terme, true);
    for (const std::string& terme : couperTermes(texte.substr(debut + longueur)))
        AddTerme(*etape, terme, false);
    m_etapes.Add(std::move(etape));
    return kEtapeAjoutee;
}

// Terms are separated by a "+" between blanks, a "+" against a name being its charge (Fe3+): besides the rules
// of the arrow and the coefficients, two names without "+" between them ("X Y"), a name that begins with "+"
// ("A + +B") and an empty term ("A + -> B") are refused. A side with nothing on it has no term, and is allowed.
std::string CCinetiqueFormelleListe::RefusEtape(const std::string& texteEtape) {
    const std::string texte = texteBlanchi(texteEtape);
    const std::string refus = "L'étape « " + texteEtape + " » est refusée : ";
    const std::vector<std::pair<std::size_t, std::size_t>> fleches = flechesDe(texte);
    if (fleches.empty()) return refus + "elle n'a pas de flèche (-> ou =).";
    const auto [debut, longueur] = fleches.front();
    const std::string fleche = texte.substr(debut, longueur);
    if (fleches.size() > 1 || (fleche != "->" && fleche != "="))
        return refus + "une étape s'écrit avec une seule flèche, -> ou =" +
               (fleches.size() > 1 ? std::string(".") : " (« " + fleche + " » n'en est pas une).");
    CCinetiqueFormelle essai;
    for (const bool reactif : {true, false}) {
        const std::vector<std::string> termes =
            couperTermes(reactif ? texte.substr(0, debut) : texte.substr(debut + longueur));
        for (const std::string& terme : termes) {
            if (terme.empty())
                return refus + "un terme est vide : chaque « + » se place entre deux espèces.";
            if (std::string r = lireTerme(essai, terme, reactif); !r.empty()) return refus + r;
        }
    }
    return {};
}

std::string CCinetiqueFormelleListe::AddTerme(CCinetiqueFormelle& etape, const std::string& terme,
                                              bool reactif) const {
    return lireTerme(etape, texteBlanchi(terme), reactif);
}

int CCinetiqueFormelleListe::UpdateEspeces() {
    m_especes.clear();
    for (const auto& etape : m_etapes)
        for (int j = 0; j < etape->GetNbTermes(); ++j) {
            const std::string nom = etape->GetNomEspece(j);
            if (std::find(m_especes.begin(), m_especes.end(), nom) == m_especes.end()) m_especes.push_back(nom);
        }
    if (m_etapes.IsEmpty()) return 0;
    const std::size_t n = m_especes.size();
    m_concentrations.assign(n, 0.0);
    m_constantes.assign(n, 0.0);
    std::vector<bool> vue(n, false);
    for (const auto& etape : m_etapes)
        for (int j = 0; j < etape->GetNbTermes(); ++j) {
            const auto it = std::find(m_especes.begin(), m_especes.end(), etape->GetNomEspece(j));
            const auto i = static_cast<std::size_t>(it - m_especes.begin());
            if (vue[i]) continue;
            vue[i] = true;
            const double c = etape->GetCoefficient(j);
            m_concentrations[i] = c < 0.0 ? std::fabs(c) : 0.0;
        }
    return static_cast<int>(n);
}

std::string CCinetiqueFormelleListe::GetTexteEtape(int i) const {
    const CCinetiqueFormelle* etape = m_etapes.GetAt(i);
    return etape ? etape->GetTexte() : std::string();
}

double CCinetiqueFormelleListe::GetConstante(int i) const {
    const CCinetiqueFormelle* etape = m_etapes.GetAt(i);
    return etape ? etape->GetConstante() : 0.0;
}

void CCinetiqueFormelleListe::SetConstante(int i, double k) {
    if (CCinetiqueFormelle* etape = m_etapes.GetAt(i)) etape->SetConstante(k);
}

std::string CCinetiqueFormelleListe::GetNomEspece(int i) const {
    return i >= 0 && i < GetNbEspeces() ? m_especes[static_cast<std::size_t>(i)] : std::string();
}

double CCinetiqueFormelleListe::GetConcentrationInitiale(int i) const {
    return i >= 0 && i < static_cast<int>(m_concentrations.size()) ? m_concentrations[static_cast<std::size_t>(i)]
                                                                   : 0.0;
}

void CCinetiqueFormelleListe::SetConcentrationInitiale(int i, double valeur, bool constante) {
    if (i < 0 || i >= static_cast<int>(m_concentrations.size())) return;
    m_concentrations[static_cast<std::size_t>(i)] = valeur;
    if (static_cast<std::size_t>(i) < m_constantes.size())
        m_constantes[static_cast<std::size_t>(i)] = constante ? 1.0 : 0.0;
}

void CCinetiqueFormelleListe::SetConcentrationConstante(int i, bool constante) {
    if (i < 0 || i >= static_cast<int>(m_concentrations.size())) return;
    if (static_cast<std::size_t>(i) < m_constantes.size())
        m_constantes[static_cast<std::size_t>(i)] = constante ? 1.0 : 0.0;
}

bool CCinetiqueFormelleListe::IsConcentrationConstante(int i) const {
    if (i < 0 || i >= static_cast<int>(m_concentrations.size())) return false;
    return static_cast<std::size_t>(i) < m_constantes.size() && m_constantes[static_cast<std::size_t>(i)] > 0.0;
}

void CCinetiqueFormelleListe::Serialize(CArchive& ar) {
    m_etapes.Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_titre << static_cast<std::int32_t>(m_reserve);
        ar.WriteStringList(m_especes);
        WriteVecteur(ar, m_concentrations);
        WriteVecteur(ar, m_constantes);
        return;
    }
    std::int32_t version = 0;
    std::int32_t reserve = -1;
    ar >> version >> m_titre >> reserve;
    m_reserve = reserve;
    m_especes = ar.ReadStringList();
    m_concentrations = ReadVecteur(ar);
    m_constantes = ReadVecteur(ar);
}

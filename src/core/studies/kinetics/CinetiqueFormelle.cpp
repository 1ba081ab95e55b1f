#include "core/studies/kinetics/CinetiqueFormelle.h"

#include "core/numeric/VecteurArchive.h"
#include "core/platform/Archive.h"
#include "core/simulation/DataReseau.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

IMPLEMENT_SERIAL(CCinetiqueFormelle, CObject, 1)
IMPLEMENT_SERIAL(CCinetiqueFormelleListe, CObject, 1)

namespace {

// The sides of a step are cut at " + " only: the "+" of a charge (Fe3+) stays in its term.
std::vector<std::string> couperTermes(const std::string& cote) {
    std::vector<std::string> termes;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t pos = cote.find(" + ", debut);
        if (pos == std::string::npos) break;
        termes.push_back(cote.substr(debut, pos - debut));
        debut = pos + 3;
    }
    termes.push_back(cote.substr(debut));
    return termes;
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
    std::string texte = texteEtape;
    FindReplace(texte, "->", "=", true);
    int code = kEtapeAjoutee;
    const std::size_t egal = texte.find('=');
    if (egal == std::string::npos) code |= kSansEgal;
    std::string constante = texteConstante;
    FindReplace(constante, ",", ".", true);
    const double k = LireNombreCourbe(constante);
    if (k == 0.0) code |= kConstanteNulle;
    if (code != kEtapeAjoutee) return code;

    auto etape = std::make_unique<CCinetiqueFormelle>();
    std::string affiche = texte;
    FindReplace(affiche, "=", "->", true);
    etape->SetTexte(affiche);
    etape->SetConstante(k);
    for (const std::string& terme : couperTermes(texte.substr(0, egal)))
        AddTerme(*etape, terme, true);
    for (const std::string& terme : couperTermes(texte.substr(egal + 1)))
        AddTerme(*etape, terme, false);
    m_etapes.Add(std::move(etape));
    return kEtapeAjoutee;
}

void CCinetiqueFormelleListe::AddTerme(CCinetiqueFormelle& etape, const std::string& terme, bool reactif) const {
    bool coefficientPossible = true;
    bool dansCoefficient = false;
    std::string chiffres;
    std::string nom;
    for (const char c : terme) {
        if (c == ' ') {
            if (dansCoefficient) coefficientPossible = dansCoefficient = false;
            continue;
        }
        if (c >= '0' && c <= '9' && coefficientPossible) {
            chiffres += c;
            dansCoefficient = true;
            continue;
        }
        nom += c;
        if (c < '0' || c > '9') coefficientPossible = dansCoefficient = false;
    }
    // A term without a name ("A -> ", the empty side of "-> B", the empty term of "A -> + B") is not followed:
    // the step keeps its rate from its named reactants, and no species without a name appears.
    if (nom.empty()) return;
    // A whole coefficient as the C library reads it; an absent or zero one counts as 1.
    long coefficient = chiffres.empty() ? 0 : std::strtol(chiffres.c_str(), nullptr, 10);
    if (coefficient <= 0 || coefficient > 1000000000L) coefficient = coefficient == 0 ? 1 : 1000000000L;
    etape.AddEspece(nom, reactif ? -static_cast<double>(coefficient) : static_cast<double>(coefficient));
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

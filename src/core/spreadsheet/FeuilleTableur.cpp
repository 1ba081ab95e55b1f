#include "core/spreadsheet/FeuilleTableur.h"

#include "core/calculator/Calculateur.h"
#include "core/calculator/CommandBudget.h"
#include "core/platform/Message.h"
#include "core/spreadsheet/ReferencesColonnes.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

namespace {

constexpr int kNotationAutomatique = 0;
const std::string kVide;
// What a formula writes in a row it cannot compute.
const std::string kErreurLigne = "Erreur";
// What a derivative or regression writes in its result row when it cannot be computed.
const std::string kErreurResultat = "ERREUR";
const char* const kDegre = "\xC2\xB0"; // "°"

std::string texteNombre(double valeur) {
    return FormatNombre(valeur, kNotationAutomatique, 3);
}

// A rewritten formula cut at its "$i$" placeholders, so that each row only fills the holes.
struct FormuleDecoupee {
    std::vector<std::string> morceaux; // one more than the holes
    std::vector<int> colonnes;

    explicit FormuleDecoupee(const std::string& formule) {
        std::string courant;
        std::size_t i = 0;
        while (i < formule.size()) {
            if (formule[i] == '$') {
                std::size_t j = i + 1;
                while (j < formule.size() && std::isdigit(static_cast<unsigned char>(formule[j])))
                    ++j;
                if (j > i + 1 && j < formule.size() && formule[j] == '$' && j - i < 10) {
                    morceaux.push_back(courant);
                    courant.clear();
                    colonnes.push_back(std::stoi(formule.substr(i + 1, j - i - 1)));
                    i = j + 1;
                    continue;
                }
            }
            courant.push_back(formule[i++]);
        }
        morceaux.push_back(courant);
    }
};

// The column an argument of Derive or Regression names: its placeholder alone, blanks around it allowed; -1 for
// anything else. A name that is no column's title nor letter stays a name, and must not be read as column A.
int colonneArgument(std::string_view argument) {
    const std::size_t debut = argument.find_first_not_of(" \t");
    if (debut == std::string_view::npos) return -1;
    argument = argument.substr(debut, argument.find_last_not_of(" \t") + 1 - debut);
    if (argument.size() < 3 || argument.front() != '$' || argument.back() != '$') return -1;
    const std::string_view chiffres = argument.substr(1, argument.size() - 2);
    int colonne = -1;
    const auto [fin, erreur] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), colonne);
    if (erreur != std::errc() || fin != chiffres.data() + chiffres.size() || colonne < 0) return -1;
    return colonne;
}

std::string placeholder(int colonne) {
    return "$" + std::to_string(colonne) + "$";
}

bool contientSansCasse(const std::string& texte, const std::string& mot) {
    return FindTextNoCase(texte, mot) >= 0;
}

enum class Genre : char { generale, derive, regression };

Genre genreDe(const std::string& reecrite) {
    if (reecrite.find("Regression") != std::string::npos) return Genre::regression;
    if (reecrite.find("Derive") != std::string::npos) return Genre::derive;
    return Genre::generale;
}

// The columns a rewritten formula of column colonne reads, sorted, each once: the two of a valid Derive or
// Regression, those a general formula names (its own included).
std::vector<int> colonnesLues(const std::string& reecrite, Genre genre, int colonne, int nbColonnes) {
    std::vector<int> lues;
    if (genre != Genre::generale) {
        int y = 0, x = 0;
        if (CFeuilleTableur::LitArguments(reecrite, y, x) && y != colonne && x != colonne && y < nbColonnes &&
            x < nbColonnes)
            lues = {std::min(y, x), std::max(y, x)};
        return lues;
    }
    for (int j : FormuleDecoupee(reecrite).colonnes)
        if (j < nbColonnes) lues.push_back(j);
    std::sort(lues.begin(), lues.end());
    lues.erase(std::unique(lues.begin(), lues.end()), lues.end());
    return lues;
}

// The data rows of a column that a command changed: every row up to jusqua, and those listed after it.
struct LignesChangees {
    int jusqua = CFeuilleTableur::kPremiereDonnee - 1;
    std::vector<int> lignes; // sorted, each once, all after jusqua

    bool Vide() const { return jusqua < CFeuilleTableur::kPremiereDonnee && lignes.empty(); }
    void Ajoute(const LignesChangees& autre) {
        jusqua = std::max(jusqua, autre.jusqua);
        std::vector<int> toutes;
        toutes.reserve(lignes.size() + autre.lignes.size());
        std::merge(lignes.begin(), lignes.end(), autre.lignes.begin(), autre.lignes.end(), std::back_inserter(toutes));
        toutes.erase(std::unique(toutes.begin(), toutes.end()), toutes.end());
        toutes.erase(toutes.begin(), std::upper_bound(toutes.begin(), toutes.end(), jusqua));
        lignes = std::move(toutes);
    }
    // Each row in order; false from f stops, and the answer is false.
    template <class F>
    bool PourChaque(F&& f) const {
        for (int r = CFeuilleTableur::kPremiereDonnee; r <= jusqua; ++r)
            if (!f(r)) return false;
        for (int r : lignes)
            if (!f(r)) return false;
        return true;
    }
};

} // namespace

struct CFeuilleTableur::Dependances {
    struct Formule {
        int colonne;
        Genre genre;
        std::string preparee, reecrite;
        std::vector<int> lues;
        int composante; // the formulas of a circle share theirs
        bool enCercle;
    };
    // Every column formula, each after those it reads (a circle as a whole, its formulas together).
    std::vector<Formule> formules;
};

// Read lazily: a paste of a wide header of formulas looks at each column once, not once per formula.
class CFeuilleTableur::Lectures {
public:
    explicit Lectures(const CFeuilleTableur& feuille)
        : m_feuille(feuille), m_noms(feuille.nomsColonnes()), m_lues(static_cast<std::size_t>(feuille.GetNbColonnes())) {}

    std::vector<int> Lit(int colonne, const std::string& formule) const {
        if (formule.empty()) return {};
        const std::string r = m_feuille.reecrit(formule, m_noms);
        return colonnesLues(r, genreDe(r), colonne, m_feuille.GetNbColonnes());
    }
    void Oublie(int colonne) { m_lues[static_cast<std::size_t>(colonne)].reset(); }

    // The shortest way by which column colonne, given formule, would read itself: the column, those read in
    // turn, the column again; empty when there is none.
    std::vector<int> Cercle(int colonne, const std::string& formule) {
        const std::vector<int> depart = Lit(colonne, formule);
        if (std::binary_search(depart.begin(), depart.end(), colonne)) return {colonne, colonne};
        constexpr int kNonVue = -2;
        std::vector<int> precedente(m_lues.size(), kNonVue);
        std::deque<int> aVoir;
        for (int c : depart) {
            precedente[static_cast<std::size_t>(c)] = colonne;
            aVoir.push_back(c);
        }
        while (!aVoir.empty()) {
            const int v = aVoir.front();
            aVoir.pop_front();
            for (int w : lues(v)) {
                if (w == colonne) {
                    std::vector<int> chemin{colonne};
                    for (int c = v; c != colonne; c = precedente[static_cast<std::size_t>(c)])
                        chemin.push_back(c);
                    std::reverse(chemin.begin() + 1, chemin.end());
                    chemin.push_back(colonne);
                    return chemin;
                }
                if (precedente[static_cast<std::size_t>(w)] != kNonVue) continue;
                precedente[static_cast<std::size_t>(w)] = v;
                aVoir.push_back(w);
            }
        }
        return {};
    }

private:
    const std::vector<int>& lues(int colonne) {
        std::optional<std::vector<int>>& l = m_lues[static_cast<std::size_t>(colonne)];
        if (!l) l = Lit(colonne, m_feuille.GetTexte(colonne, kLigneFonction));
        return *l;
    }

    const CFeuilleTableur& m_feuille;
    const CNomsColonnes m_noms;
    std::vector<std::optional<std::vector<int>>> m_lues;
};

CFeuilleTableur::CFeuilleTableur(int colonnes, int lignesDonnees) {
    m_lignes = kPremiereDonnee + std::max(0, lignesDonnees);
    for (int c = 0; c < colonnes; ++c) {
        Colonne colonne = nouvelleColonne();
        colonne.format = CColonneTableur::kFormatDefaut;
        m_colonnes.push_back(std::move(colonne));
    }
}

CFeuilleTableur::Colonne CFeuilleTableur::nouvelleColonne() const {
    Colonne colonne;
    colonne.cellules.resize(static_cast<std::size_t>(m_lignes));
    return colonne;
}

CCalculateur& CFeuilleTableur::calculateur() const {
    return m_calculateur ? *m_calculateur : GetCalculateur();
}

const CFeuilleTableur::Cellule* CFeuilleTableur::GetCellule(int colonne, int ligne) const {
    ++m_travail.cellules;
    if (colonne < 0 || ligne < 0 || colonne >= GetNbColonnes() || ligne >= m_lignes) return nullptr;
    return &m_colonnes[static_cast<std::size_t>(colonne)].cellules[static_cast<std::size_t>(ligne)];
}

CFeuilleTableur::Cellule* CFeuilleTableur::cellule(int colonne, int ligne) {
    return const_cast<Cellule*>(static_cast<const CFeuilleTableur*>(this)->GetCellule(colonne, ligne));
}

const std::string& CFeuilleTableur::GetTexte(int colonne, int ligne) const {
    const Cellule* c = GetCellule(colonne, ligne);
    return c ? c->texte : kVide;
}

void CFeuilleTableur::ecrit(int colonne, int ligne, Cellule nouvelle) {
    Cellule* c = cellule(colonne, ligne);
    if (!c) return;
    note(colonne, ligne, *c);
    nouvelle.type = c->type;
    *c = std::move(nouvelle);
    // The view sizes the row from the height as the cell is redrawn: a result shown, or the last one gone,
    // is seen at once.
    if (ligne == kLigneResultat) MajHauteurResultat();
    if (m_observateur) m_observateur->CelluleModifiee(colonne, ligne);
}

void CFeuilleTableur::ecritTexte(int colonne, int ligne, const std::string& texte) {
    Cellule c;
    c.texte = texte;
    ecrit(colonne, ligne, std::move(c));
}

bool CFeuilleTableur::LitNombre(std::string_view s, double& valeur) {
    // Read in place: an imported sheet reads hundreds of thousands of cells, and a copy of each cost more
    // than the reading.
    const std::size_t debut = s.find_first_not_of(" \t");
    if (debut == std::string_view::npos) return false;
    s = s.substr(debut, s.find_last_not_of(" \t") + 1 - debut);
    if (s.front() == '+') s.remove_prefix(1);
    const std::size_t chiffre = !s.empty() && s.front() == '-' ? 1 : 0;
    if (chiffre >= s.size() ||
        !(std::isdigit(static_cast<unsigned char>(s[chiffre])) || s[chiffre] == '.' || s[chiffre] == ','))
        return false;
    std::string points;
    if (s.find(',') != std::string_view::npos) {
        points.assign(s);
        std::replace(points.begin(), points.end(), ',', '.');
        s = points;
    }
    double v = 0.0;
    const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (erreur != std::errc() || fin != s.data() + s.size() || !std::isfinite(v)) return false;
    valeur = v;
    return true;
}

void CFeuilleTableur::SetTexte(int colonne, int ligne, const std::string& texte) {
    Cellule c;
    c.texte = texte;
    if (ligne >= kPremiereDonnee) c.nombre = LitNombre(texte, c.valeur);
    ecrit(colonne, ligne, std::move(c));
}

void CFeuilleTableur::SetNombre(int colonne, int ligne, double valeur) {
    Cellule c;
    c.texte = texteNombre(valeur);
    c.valeur = valeur;
    c.nombre = true;
    ecrit(colonne, ligne, std::move(c));
}

void CFeuilleTableur::SetTypeCellule(int colonne, int ligne, int type) {
    if (Cellule* c = cellule(colonne, ligne)) {
        note(colonne, ligne, *c);
        c->type = type;
        if (m_observateur) m_observateur->CelluleModifiee(colonne, ligne);
    }
}

int CFeuilleTableur::GetTypeCellule(int colonne, int ligne) const {
    const Cellule* c = GetCellule(colonne, ligne);
    return c ? c->type : kCelluleNormale;
}

int CFeuilleTableur::GetAlignement(int colonne) const {
    if (colonne < 0 || colonne >= GetNbColonnes()) return CColonneTableur::kGauche;
    return m_colonnes[static_cast<std::size_t>(colonne)].alignement;
}

void CFeuilleTableur::SetAlignement(int colonne, int alignement) {
    if (colonne >= 0 && colonne < GetNbColonnes()) m_colonnes[static_cast<std::size_t>(colonne)].alignement = alignement;
}

std::string CFeuilleTableur::GetFormat(int colonne) const {
    if (colonne < 0 || colonne >= GetNbColonnes()) return {};
    return m_colonnes[static_cast<std::size_t>(colonne)].format;
}

void CFeuilleTableur::SetFormat(int colonne, const std::string& format) {
    if (colonne >= 0 && colonne < GetNbColonnes()) m_colonnes[static_cast<std::size_t>(colonne)].format = format;
}

bool CFeuilleTableur::PeutEditer(int colonne, int ligne) const {
    if (colonne < 0 || colonne >= GetNbColonnes() || ligne < 0 || ligne >= m_lignes) return false;
    if (ligne == kLigneTitre || ligne == kLigneFonction) return true;
    if (ligne < kPremiereDonnee) return false;
    return GetTexte(colonne, kLigneFonction).empty();
}

void CFeuilleTableur::MajHauteurResultat() {
    m_travail.cellules += GetNbColonnes();
    const bool resultat = std::any_of(m_colonnes.begin(), m_colonnes.end(), [](const Colonne& c) {
        return !c.cellules[kLigneResultat].texte.empty();
    });
    m_hauteurResultat = resultat ? kHauteurResultat : 0;
}

bool CFeuilleTableur::EstVide() const {
    return std::all_of(m_colonnes.begin(), m_colonnes.end(), [](const Colonne& c) {
        return c.cellules[kLigneTitre].texte.empty() && c.cellules[kLigneFonction].texte.empty() &&
               std::all_of(c.cellules.begin() + kPremiereDonnee, c.cellules.end(),
                           [](const Cellule& cellule) { return cellule.texte.empty(); });
    });
}

int CFeuilleTableur::DerniereLigneRemplie() const {
    int derniere = kPremiereDonnee - 1;
    for (const Colonne& c : m_colonnes)
        for (int r = m_lignes - 1; r > derniere; --r, ++m_travail.cellules)
            if (!c.cellules[static_cast<std::size_t>(r)].texte.empty()) {
                derniere = r;
                break;
            }
    return derniere;
}

std::string CFeuilleTableur::Reecrit(const std::string& formule) const {
    return reecrit(formule, nomsColonnes());
}

std::string CFeuilleTableur::reecrit(const std::string& formule, const CNomsColonnes& noms) const {
    int code = 0;
    return noms.Remplace(calculateur().PrepareLigne(formule, code));
}

std::vector<std::string> CFeuilleTableur::reecritures() const {
    const CNomsColonnes noms = nomsColonnes();
    std::vector<std::string> r;
    r.reserve(m_colonnes.size());
    for (int c = 0; c < GetNbColonnes(); ++c) {
        const std::string& formule = GetTexte(c, kLigneFonction);
        r.push_back(formule.empty() ? std::string() : reecrit(formule, noms));
    }
    return r;
}

CNomsColonnes CFeuilleTableur::nomsColonnes() const {
    std::vector<std::string> titres;
    titres.reserve(m_colonnes.size());
    m_travail.cellules += GetNbColonnes();
    for (const Colonne& c : m_colonnes)
        titres.push_back(c.cellules[kLigneTitre].texte);
    return CNomsColonnes(titres);
}

bool CFeuilleTableur::LitArguments(const std::string& formule, int& y, int& x) {
    const std::size_t ouvrante = formule.find('(');
    if (ouvrante == std::string::npos) return false;
    const std::size_t fermante = formule.find(')', ouvrante + 1);
    const std::string arguments = formule.substr(
        ouvrante + 1, (fermante == std::string::npos ? formule.size() : fermante) - ouvrante - 1);
    if (CountFields(arguments, ",") < 2) return false;
    y = colonneArgument(ExtractField(arguments, ",", 0));
    x = colonneArgument(ExtractField(arguments, ",", 1));
    return y >= 0 && x >= 0 && y != x;
}

std::string CFeuilleTableur::TexteEdition(int colonne, int ligne) const {
    const Cellule* c = GetCellule(colonne, ligne);
    if (!c) return {};
    double lu = 0.0;
    // A number shown rounded (a computed or a stored cell) is edited whole, so that an edit that types
    // nothing keeps every digit.
    if (c->nombre && !(LitNombre(c->texte, lu) && lu == c->valeur)) return FormatNombreCollection(c->valeur);
    return c->texte;
}

bool CFeuilleTableur::OnEditFinish(int colonne, int ligne, const std::string& texte) {
    if (!GetCellule(colonne, ligne) || texte == TexteEdition(colonne, ligne)) return false;
    if (ligne == kLigneFonction) return OnFonctionModifiee(colonne, texte);
    if (ligne == kLigneTitre) return OnTitreModifie(colonne, texte);
    if (ligne >= kPremiereDonnee) OnCelluleModifiee(colonne, ligne, texte);
    else SetTexte(colonne, ligne, texte);
    return true;
}

bool CFeuilleTableur::estErreur(int colonne, int ligne) const {
    // Only a formula's own "Erreur" is one: the same word typed as data is a text like any other.
    const Cellule* c = GetCellule(colonne, ligne);
    return c && !c->nombre && c->texte == kErreurLigne && !GetTexte(colonne, kLigneFonction).empty();
}

double CFeuilleTableur::valeurPourFormule(int colonne, int ligne) {
    const Cellule* c = GetCellule(colonne, ligne);
    if (!c || c->texte.empty()) return 0.0;
    if (c->nombre) return c->valeur;
    // A text is itself an expression ("2*3"); one that is none counts as 0.
    ++m_travail.evaluations;
    bool ok = false;
    const double v = calculateur().EvaluateExpression(c->texte, ok);
    return ok ? v : 0.0;
}

bool CFeuilleTableur::CalculeLigne(int colonne, int ligne, const std::string& formule) {
    const FormuleDecoupee decoupee(formule);
    std::string texte = decoupee.morceaux.front();
    bool substituable = true;
    for (std::size_t k = 0; k < decoupee.colonnes.size(); ++k) {
        const int source = decoupee.colonnes[k];
        // A column computed from itself has no value, nor has a row that reads an error.
        if (source == colonne || estErreur(source, ligne)) substituable = false;
        // A placeholder of no column is left as it is, and the evaluation fails on it.
        const std::string valeur =
            source < GetNbColonnes() ? CCalculateur::TexteValeur(valeurPourFormule(source, ligne)) : placeholder(source);
        if (valeur.empty()) substituable = false;
        texte += valeur;
        texte += decoupee.morceaux[k + 1];
    }
    bool ok = false;
    if (substituable) ++m_travail.evaluations;
    const double resultat = substituable ? calculateur().EvaluateExpression(texte, ok) : 0.0;
    if (ok) SetNombre(colonne, ligne, resultat);
    else ecritTexte(colonne, ligne, kErreurLigne);
    return ok;
}

void CFeuilleTableur::OnCelluleModifiee(int colonne, int ligne, const std::string& texte) {
    // An emptied cell counts as 0 for the formulas that read it and leaves the whole-column functions one row
    // less: they are recomputed as for any other text.
    SetTexte(colonne, ligne, texte);
    recalcule(dependances(), {{ligne, colonne}}, {}, kPremiereDonnee - 1, [] { return true; });
}

CFeuilleTableur::Dependances CFeuilleTableur::dependances(const std::vector<int>& nouvelles) const {
    Dependances d;
    const int n = GetNbColonnes();
    std::vector<int> indexFormule(static_cast<std::size_t>(n), -1);
    const CNomsColonnes noms = nomsColonnes();
    std::vector<Dependances::Formule> noeuds;
    for (int i = 0; i < n; ++i) {
        const std::string& texte = GetTexte(i, kLigneFonction);
        const bool nouvelle = std::find(nouvelles.begin(), nouvelles.end(), i) != nouvelles.end();
        if (texte.empty() && !nouvelle) continue;
        int code = 0;
        std::string preparee = calculateur().PrepareLigne(texte, code);
        if (preparee.empty() && !nouvelle) continue;
        std::string reecrite = noms.Remplace(preparee);
        const Genre genre = genreDe(reecrite);
        std::vector<int> lues = colonnesLues(reecrite, genre, i, n);
        indexFormule[static_cast<std::size_t>(i)] = static_cast<int>(noeuds.size());
        noeuds.push_back({i, genre, std::move(preparee), std::move(reecrite), std::move(lues), 0, false});
    }
    // The formulas each one reads.
    std::vector<std::vector<int>> nommees(noeuds.size());
    for (std::size_t k = 0; k < noeuds.size(); ++k)
        for (int j : noeuds[k].lues)
            if (const int w = indexFormule[static_cast<std::size_t>(j)]; w >= 0) nommees[k].push_back(w);

    // Tarjan's components, without recursion: each component comes out after those it reads, which is the
    // order of computing.
    const std::size_t nb = noeuds.size();
    std::vector<int> index(nb, -1), bas(nb, 0);
    std::vector<bool> surPile(nb, false);
    std::vector<int> pile;
    int compteur = 0;
    int composantes = 0;
    struct Cadre {
        int noeud;
        std::size_t suivant;
    };
    for (std::size_t depart = 0; depart < nb; ++depart) {
        if (index[depart] >= 0) continue;
        std::vector<Cadre> appels{{static_cast<int>(depart), 0}};
        index[depart] = bas[depart] = compteur++;
        pile.push_back(static_cast<int>(depart));
        surPile[depart] = true;
        while (!appels.empty()) {
            Cadre& cadre = appels.back();
            const auto v = static_cast<std::size_t>(cadre.noeud);
            if (cadre.suivant < nommees[v].size()) {
                const auto w = static_cast<std::size_t>(nommees[v][cadre.suivant++]);
                if (index[w] < 0) {
                    index[w] = bas[w] = compteur++;
                    pile.push_back(static_cast<int>(w));
                    surPile[w] = true;
                    appels.push_back({static_cast<int>(w), 0});
                } else if (surPile[w]) {
                    bas[v] = std::min(bas[v], index[w]);
                }
                continue;
            }
            if (bas[v] == index[v]) {
                const std::size_t debut = d.formules.size();
                int w = -1;
                do {
                    w = pile.back();
                    pile.pop_back();
                    surPile[static_cast<std::size_t>(w)] = false;
                    Dependances::Formule& f = noeuds[static_cast<std::size_t>(w)];
                    f.composante = composantes;
                    d.formules.push_back(std::move(f));
                } while (w != static_cast<int>(v));
                ++composantes;
                const Dependances::Formule& seule = d.formules[debut];
                const bool cercle = d.formules.size() - debut > 1 ||
                                    std::binary_search(seule.lues.begin(), seule.lues.end(), seule.colonne);
                for (std::size_t k = debut; k < d.formules.size(); ++k)
                    d.formules[k].enCercle = cercle;
            }
            appels.pop_back();
            if (!appels.empty()) {
                const auto parent = static_cast<std::size_t>(appels.back().noeud);
                bas[parent] = std::min(bas[parent], bas[v]);
            }
        }
    }
    return d;
}

bool CFeuilleTableur::recalcule(const Dependances& d, const std::vector<std::pair<int, int>>& changees,
                                const std::vector<int>& nouvelles, int derniere,
                                const std::function<bool()>& continuer) {
    const auto n = static_cast<std::size_t>(GetNbColonnes());
    // The rows written in each column by the command, kept as written whatever the column's formula.
    std::vector<std::vector<int>> saisies(n);
    for (const auto& [ligne, colonne] : changees)
        saisies[static_cast<std::size_t>(colonne)].push_back(ligne);
    std::vector<LignesChangees> changes(n);
    for (std::size_t c = 0; c < n; ++c) {
        std::vector<int>& s = saisies[c];
        std::sort(s.begin(), s.end());
        s.erase(std::unique(s.begin(), s.end()), s.end());
        changes[c].lignes = s;
    }
    const auto estNouvelle = [&](int colonne) {
        return std::find(nouvelles.begin(), nouvelles.end(), colonne) != nouvelles.end();
    };
    const auto toutesLesLignes = [this] {
        LignesChangees toutes;
        toutes.jusqua = DerniereLigneRemplie();
        return toutes;
    };
    for (std::size_t k = 0; k < d.formules.size();) {
        std::size_t fin = k + 1;
        while (fin < d.formules.size() && d.formules[fin].composante == d.formules[k].composante)
            ++fin;
        // The rows the component must compute: those changed in what it reads, every one for a new formula.
        LignesChangees lignes;
        bool nouvelle = false;
        for (std::size_t i = k; i < fin; ++i) {
            const Dependances::Formule& f = d.formules[i];
            for (int j : f.lues)
                lignes.Ajoute(changes[static_cast<std::size_t>(j)]);
            if (estNouvelle(f.colonne)) nouvelle = true;
        }
        if (nouvelle) {
            LignesChangees toutes;
            toutes.jusqua = derniere;
            lignes.Ajoute(toutes);
        }
        for (; k < fin; ++k) {
            const Dependances::Formule& f = d.formules[k];
            const auto c = static_cast<std::size_t>(f.colonne);
            if (f.genre != Genre::generale) {
                // A whole column, computed once: given anew, or after a change of what it reads.
                const bool donnee = estNouvelle(f.colonne);
                if (!donnee && (lignes.Vide() || !saisies[c].empty())) continue;
                if (f.genre == Genre::regression) regression(f.colonne, f.reecrite, donnee, f.enCercle);
                else derive(f.colonne, f.reecrite, f.enCercle);
                changes[c].Ajoute(toutesLesLignes());
                if (!continuer()) return false;
                continue;
            }
            // A general formula given anew: the boxes and the result of a former regression or derivative go,
            // on an empty sheet too.
            if (estNouvelle(f.colonne)) {
                for (int r = kPremiereDonnee; r < m_lignes; ++r)
                    if (GetTypeCellule(f.colonne, r) != kCelluleNormale) SetTypeCellule(f.colonne, r, kCelluleNormale);
                if (!GetTexte(f.colonne, kLigneResultat).empty()) ecritTexte(f.colonne, kLigneResultat, {});
            }
            if (lignes.Vide()) continue;
            const std::vector<int>& gardees = saisies[c];
            const bool fini = lignes.PourChaque([&](int r) {
                if (std::binary_search(gardees.begin(), gardees.end(), r)) return true;
                // Formulas that a change reaches in a circle have no value.
                if (f.enCercle) ecritTexte(f.colonne, r, kErreurLigne);
                else CalculeLigne(f.colonne, r, f.reecrite);
                return continuer();
            });
            if (!fini) return false;
            changes[c].Ajoute(lignes);
        }
    }
    return true;
}

bool CFeuilleTableur::argumentsValides(const std::string& reecrite, int colonne, int& y, int& x) const {
    return LitArguments(reecrite, y, x) && y != colonne && x != colonne && y < GetNbColonnes() && x < GetNbColonnes();
}

void CFeuilleTableur::ecritResultat(int colonne, const std::string& texte) {
    if (GetTexte(colonne, kLigneResultat) != texte) SetTexte(colonne, kLigneResultat, texte);
}

void CFeuilleTableur::AppliqueDerive(int colonne, const std::string& formule) {
    derive(colonne, formule, false);
}

bool CFeuilleTableur::RecalculeDerive(int colonne, const std::string& formule) {
    return derive(colonne, Reecrit(formule), false);
}

bool CFeuilleTableur::derive(int colonne, const std::string& reecrite, bool enCercle) {
    // A derivative's column holds no boxes, whatever the column held before.
    for (int r = kPremiereDonnee; r < m_lignes; ++r)
        if (GetTypeCellule(colonne, r) != kCelluleNormale) SetTypeCellule(colonne, r, kCelluleNormale);
    int y = 0, x = 0;
    if (enCercle || !argumentsValides(reecrite, colonne, y, x)) {
        // Nothing to derive: its rows read "Erreur", as a general formula's would, so that what reads the
        // column fails too instead of reading 0.
        const int derniere = derniereLigneRemplieHors(colonne);
        for (int r = kPremiereDonnee; r < m_lignes; ++r) {
            const std::string& texte = r <= derniere ? kErreurLigne : kVide;
            if (GetTexte(colonne, r) != texte) ecritTexte(colonne, r, texte);
        }
        ecritResultat(colonne, kErreurResultat);
        return false;
    }
    switch (CalculeDerive(colonne, y, x)) {
    case Derivee::valeurs:
        ecritResultat(colonne, "OK");
        return true;
    case Derivee::erreurs:
        ecritResultat(colonne, kErreurResultat);
        return false;
    case Derivee::aucune:
        break;
    }
    // Fewer than two rows (none yet, or cells emptied): no value of the rows that were stays, so that the column
    // ends the same whether the cells went one by one or together.
    videColonne(colonne);
    ecritResultat(colonne, "OK");
    return false;
}

void CFeuilleTableur::videColonne(int colonne) {
    for (int r = kPremiereDonnee; r < m_lignes; ++r) {
        if (GetTypeCellule(colonne, r) != kCelluleNormale) SetTypeCellule(colonne, r, kCelluleNormale);
        if (!GetTexte(colonne, r).empty()) ecritTexte(colonne, r, {});
    }
}

int CFeuilleTableur::derniereLigneRemplieHors(int colonne) const {
    int derniere = kPremiereDonnee - 1;
    for (int c = 0; c < GetNbColonnes(); ++c) {
        if (c == colonne) continue;
        const std::vector<Cellule>& cellules = m_colonnes[static_cast<std::size_t>(c)].cellules;
        for (int r = m_lignes - 1; r > derniere; --r, ++m_travail.cellules)
            if (!cellules[static_cast<std::size_t>(r)].texte.empty()) {
                derniere = r;
                break;
            }
    }
    return derniere;
}

CFeuilleTableur::Derivee CFeuilleTableur::CalculeDerive(int colonne, int y, int x) {
    if (y >= GetNbColonnes() || x >= GetNbColonnes()) return Derivee::aucune;
    struct Paire {
        int ligne;
        double x, y;
        bool erreur;
    };
    std::vector<Paire> paires;
    const auto lit = [&](int c, int r) {
        const Cellule* cel = GetCellule(c, r);
        return cel->nombre ? cel->valeur : ParseNombre(cel->texte);
    };
    bool erreur = false;
    for (int r = kPremiereDonnee; r < m_lignes; ++r)
        if (!GetTexte(x, r).empty() && !GetTexte(y, r).empty()) {
            const bool e = estErreur(x, r) || estErreur(y, r);
            erreur = erreur || e;
            paires.push_back({r, lit(x, r), lit(y, r), e});
        }
    const std::size_t n = paires.size();
    // A single row gives no derivative, unless it holds an error, which is shown.
    if (n < 2 && !erreur) return Derivee::aucune;
    std::vector<bool> ecrite(static_cast<std::size_t>(m_lignes), false);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t haut = k + 1 < n ? k + 1 : k;
        const std::size_t bas = k > 0 ? k - 1 : k;
        const double dx = paires[haut].x - paires[bas].x;
        const int ligne = paires[k].ligne;
        // A row that reads an error, or whose neighbours do, has no slope.
        if (n < 2 || paires[k].erreur || paires[haut].erreur || paires[bas].erreur || dx == 0.0)
            ecritTexte(colonne, ligne, kErreurLigne);
        else SetNombre(colonne, ligne, (paires[haut].y - paires[bas].y) / dx);
        ecrite[static_cast<std::size_t>(ligne)] = true;
    }
    for (int r = kPremiereDonnee; r < m_lignes; ++r)
        if (!ecrite[static_cast<std::size_t>(r)] && !GetTexte(colonne, r).empty()) ecritTexte(colonne, r, {});
    return erreur ? Derivee::erreurs : Derivee::valeurs;
}

void CFeuilleTableur::AppliqueRegression(int colonne, const std::string& formule) {
    regression(colonne, formule, true, false);
}

bool CFeuilleTableur::RecalculeRegression(int colonne, const std::string& formule) {
    return regression(colonne, Reecrit(formule), false, false);
}

bool CFeuilleTableur::regression(int colonne, const std::string& reecrite, bool toutes, bool enCercle) {
    int y = 0, x = 0;
    if (!argumentsValides(reecrite, colonne, y, x)) {
        videColonne(colonne);
        ecritResultat(colonne, kErreurResultat);
        return false;
    }
    // A point typed since the formula was given counts, as it would had it been there; a row whose point went
    // keeps no box, as one that never had a point.
    cochePoints(colonne, y, x, toutes);
    if (enCercle) {
        // Its points are read through itself: no line.
        ecritResultat(colonne, kErreurResultat);
        return false;
    }
    return CalculeRegression(colonne, y, x);
}

void CFeuilleTableur::cochePoints(int colonne, int y, int x, bool toutes) {
    for (int r = kPremiereDonnee; r < m_lignes; ++r) {
        const bool point = !GetTexte(x, r).empty() && !GetTexte(y, r).empty();
        const Cellule& cel = *GetCellule(colonne, r);
        if (point) {
            if (cel.type == kCelluleCase && !toutes) continue;
            if (cel.type != kCelluleCase) SetTypeCellule(colonne, r, kCelluleCase);
            if (cel.texte != "1") SetTexte(colonne, r, "1");
        } else if (cel.type != kCelluleNormale || !cel.texte.empty()) {
            SetTypeCellule(colonne, r, kCelluleNormale);
            if (!cel.texte.empty()) ecritTexte(colonne, r, {});
        }
    }
}

bool CFeuilleTableur::CalculeRegression(int colonne, int y, int x) {
    if (y >= GetNbColonnes() || x >= GetNbColonnes()) return false;
    std::vector<double> xs, ys;
    const auto lit = [&](int c, int r) {
        const Cellule* cel = GetCellule(c, r);
        return cel->nombre ? cel->valeur : ParseNombre(cel->texte);
    };
    bool erreur = false;
    for (int r = kPremiereDonnee; r < m_lignes; ++r)
        if (!GetTexte(x, r).empty() && !GetTexte(y, r).empty() && ParseEntier(GetTexte(colonne, r)) > 0) {
            erreur = erreur || estErreur(x, r) || estErreur(y, r);
            xs.push_back(lit(x, r));
            ys.push_back(lit(y, r));
        }
    // No point, as one point alone, gives no line: whether the rows went or were never there. A checked point
    // that is an error gives none either; unchecking it leaves it out.
    if (xs.empty() || erreur) {
        ecritResultat(colonne, kErreurResultat);
        return false;
    }
    ++m_travail.regressions;
    const double n = static_cast<double>(xs.size());
    double mx = 0.0, my = 0.0;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        mx += xs[k];
        my += ys[k];
    }
    mx /= n;
    my /= n;
    // Centred sums: the same line as the textbook sums, without their cancellation.
    double sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        sxx += (xs[k] - mx) * (xs[k] - mx);
        syy += (ys[k] - my) * (ys[k] - my);
        sxy += (xs[k] - mx) * (ys[k] - my);
    }
    std::string resultat;
    const bool droite = sxx > 0.0;
    if (droite) {
        const double a = sxy / sxx;
        const double b = my - a * mx;
        // Every point on a horizontal line: the line fits them exactly.
        const double r2 = syy > 0.0 ? (sxy * sxy) / (sxx * syy) : 1.0;
        resultat = "pente = " + texteNombre(a) + "\n" + "ord = " + texteNombre(b) + "\n" +
                   "R^2 = " + FormatNombreFixe(r2, 5);
        m_hauteurResultat = std::max(m_hauteurResultat, kHauteurRegression);
        std::string reponse;
        calculateur().Interpret("pente = " + CCalculateur::TexteValeur(a), reponse);
        calculateur().Interpret("ord = " + CCalculateur::TexteValeur(b), reponse);
    } else {
        resultat = kErreurResultat;
    }
    SetTexte(colonne, kLigneResultat, resultat);
    return droite;
}

void CFeuilleTableur::OnCaseModifiee(int colonne, int ligne, bool cochee) {
    SetTexte(colonne, ligne, cochee ? "1" : "0");
    const std::string& formule = GetTexte(colonne, kLigneFonction);
    if (contientSansCasse(formule, "reg")) RecalculeRegression(colonne, formule);
}

struct CFeuilleTableur::Journal {
    int lignes = 0;
    int colonnes = 0;
    int hauteurResultat = 0;
    struct Avant {
        int colonne;
        int ligne;
        int cellule; // in anciennes; -1 for a cell never written, the most common
    };
    // Every write in turn: put back from the last, the first state of each cell is the one left.
    std::vector<Avant> ecritures;
    // Never moved as it grows: a large paste over a full sheet copies each old cell once.
    std::deque<Cellule> anciennes;
};

void CFeuilleTableur::note(int colonne, int ligne, const Cellule& avant) {
    // Cells of rows and columns the command added go with them.
    if (!m_journal || colonne >= m_journal->colonnes || ligne >= m_journal->lignes) return;
    const bool vierge = avant.texte.empty() && !avant.nombre && avant.valeur == 0.0 && avant.type == kCelluleNormale;
    int index = -1;
    if (!vierge) {
        index = static_cast<int>(m_journal->anciennes.size());
        m_journal->anciennes.push_back(avant);
    }
    m_journal->ecritures.push_back({colonne, ligne, index});
}

class CFeuilleTableur::Lot {
public:
    // unites: the cells to write and the rows to compute, for the progress shown.
    Lot(CFeuilleTableur& feuille, long long unites)
        : m_feuille(feuille),
          m_budget(static_cast<int>(std::clamp<long long>(unites, 1, std::numeric_limits<int>::max()))),
          m_commande(feuille.calculateur(), m_budget) {
        m_journal.lignes = feuille.m_lignes;
        m_journal.colonnes = feuille.GetNbColonnes();
        m_journal.hauteurResultat = feuille.m_hauteurResultat;
        // Each cell written once at least: one allocation each, not a copy at every doubling.
        m_journal.ecritures.reserve(static_cast<std::size_t>(std::max<long long>(unites, 0)));
        m_changees.reserve(static_cast<std::size_t>(std::max<long long>(unites, 0)));
        feuille.m_journal = &m_journal;
    }
    ~Lot() { m_feuille.m_journal = nullptr; }
    Lot(const Lot&) = delete;
    Lot& operator=(const Lot&) = delete;

    // Rows and columns added at the end together, the view told once.
    void Agrandit(long long finLignes, long long finColonnes) {
        auto& colonnes = m_feuille.m_colonnes;
        const bool lignes = finLignes > m_feuille.m_lignes;
        const bool plus = finColonnes > m_feuille.GetNbColonnes();
        if (!lignes && !plus) return;
        if (lignes) {
            m_feuille.m_lignes = static_cast<int>(finLignes);
            for (Colonne& c : colonnes)
                c.cellules.resize(static_cast<std::size_t>(finLignes));
        }
        if (plus) colonnes.resize(static_cast<std::size_t>(finColonnes), m_feuille.nouvelleColonne());
        m_collage.change = true;
        m_feuille.structure();
    }

    // A cell as the user would end an edit there. The cells come in row order, the header's before the data:
    // a formula written there protects the data below it and takes the data rows as they were.
    void Saisit(int colonne, int ligne, const std::string& texte) {
        ++m_fait;
        if (texte == m_feuille.GetTexte(colonne, ligne)) return;
        if (!m_feuille.PeutEditer(colonne, ligne)) {
            ++m_collage.cellulesProtegees;
            return;
        }
        if (texte == m_feuille.TexteEdition(colonne, ligne)) return;
        if (ligne == kLigneFonction) {
            Formule(colonne, texte);
            return;
        }
        if (ligne == kLigneTitre) {
            Titre(colonne, texte);
            return;
        }
        m_feuille.SetTexte(colonne, ligne, texte);
        m_collage.change = true;
        if (ligne >= kPremiereDonnee) m_changees.push_back({ligne, colonne});
    }

    // A formula given to a column, computed when the command ends with the columns that read it; refused
    // when the column would read itself through it, the column keeping its formula.
    bool Formule(int colonne, const std::string& texte) {
        // The titles are written before: the header's rows come in order.
        if (!m_lectures) m_lectures.emplace(m_feuille);
        if (const std::vector<int> chemin = m_lectures->Cercle(colonne, texte); !chemin.empty()) {
            if (!m_collage.formulesRefusees.empty()) m_collage.formulesRefusees += "\n";
            m_collage.formulesRefusees += formuleEnCercle(colonne, texte, chemin);
            return false;
        }
        litDerniere();
        if (texte != m_feuille.GetTexte(colonne, kLigneFonction)) {
            m_feuille.SetTexte(colonne, kLigneFonction, texte);
            m_lectures->Oublie(colonne);
        }
        m_collage.change = true;
        if (std::find(m_formules.begin(), m_formules.end(), colonne) == m_formules.end()) m_formules.push_back(colonne);
        return true;
    }

    // A title given to a column: the formulas it names, or named, are read again when the command ends, each
    // computed as if typed then.
    void Titre(int colonne, const std::string& texte) {
        if (!m_reecritures) m_reecritures = m_feuille.reecritures();
        litDerniere();
        m_feuille.SetTexte(colonne, kLigneTitre, texte);
        // What each formula reads depends on the titles.
        m_lectures.reset();
        m_collage.change = true;
    }

    // Asked between cells: false once the command must stop.
    bool Continue() { return (m_fait & 63) != 0 || m_budget.Continue(avancement()); }

    // The formulas that read what changed, and the new ones, each computed once, after what it reads. False,
    // with the sheet as it was, when the command stopped.
    bool Termine() {
        if (m_budget.Stopped()) return annule();
        if (m_reecritures) {
            // A formula whose columns are no longer those it named: computed anew, as a typed one.
            const std::vector<std::string> apres = m_feuille.reecritures();
            for (std::size_t c = 0; c < apres.size(); ++c) {
                const std::string& avant = c < m_reecritures->size() ? (*m_reecritures)[c] : std::string();
                const int colonne = static_cast<int>(c);
                if (apres[c] != avant && std::find(m_formules.begin(), m_formules.end(), colonne) == m_formules.end())
                    m_formules.push_back(colonne);
            }
        }
        if (m_changees.empty() && m_formules.empty()) return true;
        const Dependances d = m_feuille.dependances(m_formules);
        const bool fini = m_feuille.recalcule(d, m_changees, m_formules, m_derniere, [this] {
            ++m_lignes;
            return m_budget.Continue(avancement());
        });
        return fini || annule();
    }

    Collage& Resultat() { return m_collage; }

private:
    // "La formule « C+1 » de la colonne D se lit elle-même (D → C → D) : …".
    std::string formuleEnCercle(int colonne, const std::string& texte, const std::vector<int>& chemin) const {
        std::string boucle;
        for (int c : chemin)
            boucle += (boucle.empty() ? "" : " → ") + NomColonne(c);
        const std::string& ancienne = m_feuille.GetTexte(colonne, kLigneFonction);
        return "La formule « " + texte + " » de la colonne " + NomColonne(colonne) + " se lit elle-même (" + boucle +
               ") : elle est refusée, et la colonne " + NomColonne(colonne) + " " +
               (ancienne.empty() ? std::string("reste sans formule.") : "garde sa formule « " + ancienne + " ».");
    }

    // A formula given anew fills every row up to the last one that held text when the header was first
    // written: the rows typed after it in the same command are carried on to it as any data.
    void litDerniere() {
        if (m_derniereLue) return;
        m_derniere = m_feuille.DerniereLigneRemplie();
        m_derniereLue = true;
    }

    int avancement() const {
        return static_cast<int>(std::min<long long>(m_fait + m_lignes, std::numeric_limits<int>::max()));
    }

    // Every cell back as it was, the rows and columns added gone.
    bool annule() {
        m_feuille.m_journal = nullptr;
        auto& colonnes = m_feuille.m_colonnes;
        for (auto it = m_journal.ecritures.rbegin(); it != m_journal.ecritures.rend(); ++it)
            colonnes[static_cast<std::size_t>(it->colonne)].cellules[static_cast<std::size_t>(it->ligne)] =
                it->cellule < 0 ? Cellule() : std::move(m_journal.anciennes[static_cast<std::size_t>(it->cellule)]);
        colonnes.resize(static_cast<std::size_t>(m_journal.colonnes));
        for (Colonne& c : colonnes)
            c.cellules.resize(static_cast<std::size_t>(m_journal.lignes));
        m_feuille.m_lignes = m_journal.lignes;
        m_feuille.m_hauteurResultat = m_journal.hauteurResultat;
        if (m_feuille.m_observateur) m_feuille.m_observateur->StructureModifiee();
        m_collage.change = false;
        m_collage.interruption = m_budget.Message("le tableur reste tel qu'il était");
        return false;
    }

    CFeuilleTableur& m_feuille;
    CCommandBudget m_budget;
    const CCalculateur::CommandeEnCours m_commande;
    Journal m_journal;
    Collage m_collage;
    long long m_fait = 0;
    long long m_lignes = 0;
    std::optional<Lectures> m_lectures;           // what the formulas read, once the header is written
    std::vector<int> m_formules;                  // columns given a formula
    int m_derniere = kPremiereDonnee - 1;         // the last filled row when the header was first written
    bool m_derniereLue = false;
    std::optional<std::vector<std::string>> m_reecritures; // the formulas as read before a title changed
    std::vector<std::pair<int, int>> m_changees;  // (row, column) of the data cells given a text
};

CFeuilleTableur::Collage CFeuilleTableur::Colle(int colonne, int ligne,
                                                const std::vector<std::vector<std::string>>& bloc) {
    if (colonne < 0 || ligne < 0 || bloc.empty()) return {};
    std::size_t largeur = 0;
    for (const std::vector<std::string>& cellules : bloc)
        largeur = std::max(largeur, cellules.size());
    const long long hauteur = static_cast<long long>(bloc.size());
    const long long finLignes = std::min<long long>(ligne + hauteur, kPremiereDonnee + CDataTable::kLignesMax);
    const long long finColonnes =
        std::min<long long>(colonne + static_cast<long long>(largeur), CDataTable::kColonnesMax);
    long long cellules = 0;
    for (long long r = ligne; r < finLignes; ++r)
        cellules += std::min<long long>(static_cast<long long>(bloc[static_cast<std::size_t>(r - ligne)].size()),
                                        finColonnes - colonne);
    Lot lot(*this, cellules + (finLignes - ligne));
    Collage& collage = lot.Resultat();
    lot.Agrandit(finLignes, finColonnes);
    bool suite = true;
    for (int r = ligne; r < finLignes && suite; ++r) {
        const std::vector<std::string>& textes = bloc[static_cast<std::size_t>(r - ligne)];
        for (int c = colonne; c < finColonnes && c - colonne < static_cast<int>(textes.size()) && suite; ++c) {
            lot.Saisit(c, r, textes[static_cast<std::size_t>(c - colonne)]);
            suite = lot.Continue();
        }
    }
    if (lot.Termine()) {
        collage.lignesHorsLimite = std::max<long long>(0, ligne + hauteur - finLignes);
        collage.colonnesHorsLimite =
            std::max<long long>(0, colonne + static_cast<long long>(largeur) - finColonnes);
    }
    return collage;
}

CFeuilleTableur::Collage CFeuilleTableur::Saisit(const std::vector<Saisie>& saisies) {
    Lot lot(*this, static_cast<long long>(saisies.size()) * 2);
    for (const Saisie& s : saisies) {
        lot.Saisit(s.colonne, s.ligne, s.texte);
        if (!lot.Continue()) break;
    }
    lot.Termine();
    return lot.Resultat();
}

bool CFeuilleTableur::OnFonctionModifiee(int colonne, const std::string& texte) {
    if (colonne < 0 || colonne >= GetNbColonnes()) return false;
    bool prise = false;
    Collage resultat;
    {
        Lot lot(*this, DerniereLigneRemplie() - kPremiereDonnee + 2);
        prise = lot.Formule(colonne, texte);
        prise = lot.Termine() && prise;
        resultat = lot.Resultat();
    }
    if (const std::string message = resultat.Message(); !message.empty())
        ShowMessage(message, resultat.interruption.empty() ? MessageKind::warning : MessageKind::error);
    return prise;
}

bool CFeuilleTableur::OnTitreModifie(int colonne, const std::string& texte) {
    if (colonne < 0 || colonne >= GetNbColonnes()) return false;
    bool fini = false;
    Collage resultat;
    {
        Lot lot(*this, DerniereLigneRemplie() - kPremiereDonnee + 2);
        lot.Titre(colonne, texte);
        fini = lot.Termine();
        resultat = lot.Resultat();
    }
    if (!resultat.interruption.empty()) ShowMessage(resultat.interruption, MessageKind::error);
    return fini;
}

std::string CFeuilleTableur::Collage::Message() const {
    if (!interruption.empty()) return interruption;
    std::string message;
    if (lignesHorsLimite > 0 || colonnesHorsLimite > 0) {
        message = "Le texte collé dépasse les limites du tableur (" + std::to_string(CDataTable::kLignesMax) +
                  " lignes de données, " + std::to_string(CDataTable::kColonnesMax) + " colonnes) : ";
        if (lignesHorsLimite > 0)
            message += lignesHorsLimite > 1 ? "ses " + std::to_string(lignesHorsLimite) + " dernières lignes"
                                            : std::string("sa dernière ligne");
        if (lignesHorsLimite > 0 && colonnesHorsLimite > 0) message += " et ";
        if (colonnesHorsLimite > 0)
            message += colonnesHorsLimite > 1 ? "ses " + std::to_string(colonnesHorsLimite) + " dernières colonnes"
                                              : std::string("sa dernière colonne");
        const bool pluriel = lignesHorsLimite + colonnesHorsLimite > 1;
        message += pluriel ? " ne sont pas collées." : " n'est pas collée.";
    }
    if (cellulesProtegees > 0) {
        if (!message.empty()) message += "\n";
        const bool pluriel = cellulesProtegees > 1;
        message += (pluriel ? std::to_string(cellulesProtegees) + " cellules collées tombent" : "Une cellule collée tombe") +
                   std::string(" là où rien ne se saisit (colonne calculée par une formule, lignes « Axe », « Graphe » "
                               "ou « Résultat ») : ") +
                   (pluriel ? "ces cellules gardent leur contenu." : "elle garde son contenu.");
    }
    if (!formulesRefusees.empty()) {
        if (!message.empty()) message += "\n";
        message += formulesRefusees;
    }
    return message;
}

void CFeuilleTableur::structure() {
    m_travail.cellules += static_cast<long long>(m_lignes) * GetNbColonnes();
    MajHauteurResultat();
    if (m_observateur) m_observateur->StructureModifiee();
}

void CFeuilleTableur::EffaceTout() {
    for (Colonne& c : m_colonnes)
        for (Cellule& cellule : c.cellules)
            cellule = Cellule();
    structure();
}

void CFeuilleTableur::EffaceColonne(int colonne) {
    if (colonne < 0 || colonne >= GetNbColonnes()) return;
    for (Cellule& cellule : m_colonnes[static_cast<std::size_t>(colonne)].cellules)
        cellule = Cellule();
    structure();
}

void CFeuilleTableur::EffaceLigne(int ligne) {
    if (ligne < 0 || ligne >= m_lignes) return;
    for (Colonne& c : m_colonnes)
        c.cellules[static_cast<std::size_t>(ligne)] = Cellule();
    structure();
}

void CFeuilleTableur::AjouteLignes(int n) {
    InsereLignes(m_lignes, n);
}

void CFeuilleTableur::InsereLignes(int ligne, int n) {
    if (n <= 0 || ligne < 0 || ligne > m_lignes) return;
    for (Colonne& c : m_colonnes)
        c.cellules.insert(c.cellules.begin() + ligne, static_cast<std::size_t>(n), Cellule());
    m_lignes += n;
    structure();
}

void CFeuilleTableur::SupprimeLignes(int ligne, int n) {
    if (n <= 0 || ligne < 0 || ligne >= m_lignes) return;
    n = std::min(n, m_lignes - ligne);
    for (Colonne& c : m_colonnes)
        c.cellules.erase(c.cellules.begin() + ligne, c.cellules.begin() + ligne + n);
    m_lignes -= n;
    structure();
}

void CFeuilleTableur::AjouteColonnes(int n) {
    InsereColonnes(GetNbColonnes(), n);
}

void CFeuilleTableur::InsereColonnes(int colonne, int n) {
    if (n <= 0 || colonne < 0 || colonne > GetNbColonnes()) return;
    m_colonnes.insert(m_colonnes.begin() + colonne, static_cast<std::size_t>(n), nouvelleColonne());
    structure();
}

void CFeuilleTableur::SupprimeColonnes(int colonne, int n) {
    if (n <= 0 || colonne < 0 || colonne >= GetNbColonnes()) return;
    n = std::min(n, GetNbColonnes() - colonne);
    m_colonnes.erase(m_colonnes.begin() + colonne, m_colonnes.begin() + colonne + n);
    structure();
}

int CFeuilleTableur::LitGraphe(const std::string& texte) {
    const std::size_t degre = texte.find(kDegre);
    if (degre == std::string::npos) return -1;
    return ParseEntier(std::string_view(texte).substr(degre + 2)) - 1;
}

std::string CFeuilleTableur::TexteGraphe(int graphe) {
    if (graphe < 0) return "Non tracé";
    // The number comes from a file: INT_MAX is a valid read and must not overflow.
    return std::string("Graphe n") + kDegre + " " + std::to_string(static_cast<long long>(graphe) + 1);
}

void CFeuilleTableur::SetDonnees(const CDataTableur& classeur) {
    const CDataTable* table = classeur.GetAt(0);
    m_colonnes.clear();
    const int colonnes = table ? table->GetColonnes().GetSize() : 0;
    int lignes = table ? std::max(0, table->GetNbLignes()) : 0;
    for (int c = 0; c < colonnes; ++c)
        lignes = std::max(lignes, table->GetColonne(c)->GetCellules().GetSize());
    m_lignes = kPremiereDonnee + lignes;
    for (int c = 0; c < colonnes; ++c) {
        const CColonneTableur& source = *table->GetColonne(c);
        Colonne colonne = nouvelleColonne();
        colonne.alignement = source.GetAlignement();
        colonne.format = source.GetFormat();
        const CHeaderTableur& h = source.GetHeader();
        colonne.cellules[kLigneTitre].texte = h.GetTitre();
        colonne.cellules[kLigneAxe].texte = std::to_string(h.GetRole());
        colonne.cellules[kLigneGraphe].texte = TexteGraphe(h.GetGraphe());
        colonne.cellules[kLigneFonction].texte = h.GetFonction();
        colonne.cellules[kLigneResultat].texte = h.GetResultat();
        // Each cell at its place in the column: a position recorded wrongly cannot move it elsewhere.
        for (int j = 0; j < source.GetCellules().GetSize(); ++j) {
            const CCellule& s = *source.GetCellule(j);
            Cellule& d = colonne.cellules[static_cast<std::size_t>(j + kPremiereDonnee)];
            d.texte = s.GetTexte();
            if (s.GetType() == CCellule::kNombre && std::isfinite(s.GetValeur())) {
                d.nombre = true;
                d.valeur = s.GetValeur();
            } else {
                d.nombre = LitNombre(d.texte, d.valeur);
            }
        }
        m_colonnes.push_back(std::move(colonne));
    }
    // The check boxes of a regression column come back with its formula. The workbook stores a box as the
    // number 1 or 0, whose text reads "1.000": the box shows its state again.
    for (int c = 0; c < colonnes; ++c)
        if (Reecrit(GetTexte(c, kLigneFonction)).find("Regression") != std::string::npos)
            for (int r = kPremiereDonnee; r < m_lignes; ++r) {
                Cellule& cel = m_colonnes[static_cast<std::size_t>(c)].cellules[static_cast<std::size_t>(r)];
                if (!cel.nombre || (cel.valeur != 1.0 && cel.valeur != 0.0)) continue;
                cel.type = kCelluleCase;
                cel.texte = cel.valeur == 1.0 ? "1" : "0";
            }
    structure();
}

std::unique_ptr<CDataTableur> CFeuilleTableur::GetDonnees() const {
    auto classeur = std::make_unique<CDataTableur>(1);
    CDataTable* table = classeur->GetAt(0);
    const int lignes = m_lignes - kPremiereDonnee;
    table->Reset(lignes, GetNbColonnes());
    const std::string& graphe0 = GetTexte(0, kLigneGraphe);
    for (int c = 0; c < GetNbColonnes(); ++c) {
        CColonneTableur& colonne = *table->GetColonne(c);
        const Colonne& source = m_colonnes[static_cast<std::size_t>(c)];
        CHeaderTableur& h = colonne.GetHeader();
        h.SetTitre(GetTexte(c, kLigneTitre));
        h.SetRole(ParseEntier(GetTexte(c, kLigneAxe)));
        const std::string& graphe = GetTexte(c, kLigneGraphe);
        h.SetGraphe(LitGraphe(graphe.empty() ? graphe0 : graphe));
        h.SetFonction(GetTexte(c, kLigneFonction));
        h.SetResultat(GetTexte(c, kLigneResultat));
        colonne.SetAlignement(source.alignement);
        colonne.SetFormat(source.format);
        for (int j = 0; j < lignes; ++j) {
            const Cellule& s = source.cellules[static_cast<std::size_t>(j + kPremiereDonnee)];
            CCellule& d = *colonne.GetCellule(j);
            if (s.nombre) d.SetValeur(s.valeur);
            else d.SetTexte(s.texte);
            d.SetPosition(j, c);
        }
    }
    return classeur;
}

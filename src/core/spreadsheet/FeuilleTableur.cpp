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
#include <string_view>

namespace {

constexpr int kNotationAutomatique = 0;
const std::string kVide;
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

std::string placeholder(int colonne) {
    return "$" + std::to_string(colonne) + "$";
}

bool contientSansCasse(const std::string& texte, const std::string& mot) {
    return FindTextNoCase(texte, mot) >= 0;
}

} // namespace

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
    nouvelle.type = c->type;
    *c = std::move(nouvelle);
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
    const bool resultat = std::any_of(m_colonnes.begin(), m_colonnes.end(), [](const Colonne& c) {
        return !c.cellules[kLigneResultat].texte.empty();
    });
    m_hauteurResultat = resultat ? kHauteurResultat : 0;
}

int CFeuilleTableur::DerniereLigneRemplie() const {
    int derniere = kPremiereDonnee - 1;
    for (const Colonne& c : m_colonnes)
        for (int r = m_lignes - 1; r > derniere; --r)
            if (!c.cellules[static_cast<std::size_t>(r)].texte.empty()) {
                derniere = r;
                break;
            }
    return derniere;
}

std::string CFeuilleTableur::Reecrit(const std::string& formule) const {
    int code = 0;
    const std::string prepare = calculateur().PrepareLigne(formule, code);
    std::vector<std::string> titres;
    titres.reserve(m_colonnes.size());
    for (const Colonne& c : m_colonnes)
        titres.push_back(c.cellules[kLigneTitre].texte);
    return ReplaceReferencesColonnes(prepare, titres);
}

bool CFeuilleTableur::LitArguments(const std::string& formule, int& y, int& x) {
    const std::size_t ouvrante = formule.find('(');
    if (ouvrante == std::string::npos) return false;
    const std::size_t fermante = formule.find(')', ouvrante + 1);
    const std::string arguments = formule.substr(
        ouvrante + 1, (fermante == std::string::npos ? formule.size() : fermante) - ouvrante - 1);
    if (CountFields(arguments, ",") < 2) return false;
    y = ParseEntier(ExtractField(arguments, ",", 0), "$");
    x = ParseEntier(ExtractField(arguments, ",", 1), "$");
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
    if (ligne == kLigneFonction) {
        SetTexte(colonne, ligne, texte);
        OnFonctionModifiee(colonne, texte);
    } else if (ligne >= kPremiereDonnee) {
        OnCelluleModifiee(colonne, ligne, texte);
    } else {
        SetTexte(colonne, ligne, texte);
    }
    return true;
}

void CFeuilleTableur::OnFonctionModifiee(int colonne, const std::string& texte) {
    if (colonne < 0 || colonne >= GetNbColonnes()) return;
    const std::string r = Reecrit(texte);
    if (r.find("Regression") != std::string::npos) {
        AppliqueRegression(colonne, r);
        return;
    }
    if (r.find("Derive") != std::string::npos) {
        AppliqueDerive(colonne, r);
        return;
    }
    const int derniere = DerniereLigneRemplie();
    const int total = derniere - kPremiereDonnee + 1;
    if (total <= 0) return;
    CCalculateur& calc = calculateur();
    CCommandBudget budget(total);
    const CCalculateur::CommandeEnCours commande(calc, budget);
    int faites = 0;
    for (int ligne = kPremiereDonnee; ligne <= derniere; ++ligne) {
        if (faites > 0 && !budget.Continue(faites)) break;
        CalculeLigne(colonne, ligne, r);
        ++faites;
        if (calc.HorsBudget()) break;
    }
    if (budget.Stopped())
        ShowMessage(budget.Message("formule de la colonne " + NomColonne(colonne) + " : " +
                                   CompteFait(faites, "ligne calculée", "lignes calculées") + " sur " +
                                   std::to_string(total)),
                    MessageKind::error);
}

double CFeuilleTableur::valeurPourFormule(int colonne, int ligne) {
    const Cellule* c = GetCellule(colonne, ligne);
    if (!c || c->texte.empty()) return 0.0;
    if (c->nombre) return c->valeur;
    // A text is itself an expression ("2*3"); one that is none counts as 0.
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
        // A column computed from itself has no value.
        if (source == colonne) substituable = false;
        // A placeholder of no column is left as it is, and the evaluation fails on it.
        const std::string valeur =
            source < GetNbColonnes() ? CCalculateur::TexteValeur(valeurPourFormule(source, ligne)) : placeholder(source);
        if (valeur.empty()) substituable = false;
        texte += valeur;
        texte += decoupee.morceaux[k + 1];
    }
    bool ok = false;
    const double resultat = substituable ? calculateur().EvaluateExpression(texte, ok) : 0.0;
    if (ok) SetNombre(colonne, ligne, resultat);
    else ecritTexte(colonne, ligne, "Erreur");
    return ok;
}

void CFeuilleTableur::OnCelluleModifiee(int colonne, int ligne, const std::string& texte) {
    SetTexte(colonne, ligne, texte);
    if (texte.empty()) return;
    std::vector<int> chemin{colonne};
    propage(colonne, ligne, chemin);
}

void CFeuilleTableur::propage(int colonne, int ligne, std::vector<int>& chemin) {
    const std::string cherche = placeholder(colonne);
    for (int i = 0; i < GetNbColonnes(); ++i) {
        if (i == colonne) continue;
        int code = 0;
        const std::string p = calculateur().PrepareLigne(GetTexte(i, kLigneFonction), code);
        if (p.empty()) continue;
        const std::string r = Reecrit(GetTexte(i, kLigneFonction));
        if (r.find("Regression") != std::string::npos) {
            RecalculeRegression(i, p);
        } else if (r.find("Derive") != std::string::npos) {
            RecalculeDerive(i, p);
        } else if (r.find(cherche) != std::string::npos) {
            const auto dans = std::find(chemin.begin(), chemin.end(), i);
            if (dans != chemin.end()) {
                // Formulas that use each other in a circle have no value: the whole circle reads "Erreur".
                for (auto it = dans; it != chemin.end(); ++it)
                    if (!GetTexte(*it, kLigneFonction).empty()) ecritTexte(*it, ligne, "Erreur");
                continue;
            }
            CalculeLigne(i, ligne, r);
            chemin.push_back(i);
            propage(i, ligne, chemin);
            chemin.pop_back();
        }
    }
}

void CFeuilleTableur::AppliqueDerive(int colonne, const std::string& formule) {
    int y = 0, x = 0;
    const bool valide = LitArguments(formule, y, x) && y != colonne && x != colonne;
    for (int r = kPremiereDonnee; r < m_lignes; ++r)
        if (GetTypeCellule(colonne, r) != kCelluleNormale) SetTypeCellule(colonne, r, kCelluleNormale);
    SetTexte(colonne, kLigneResultat, valide ? "OK" : "ERREUR");
    if (valide) CalculeDerive(colonne, y, x);
    MajHauteurResultat();
}

bool CFeuilleTableur::RecalculeDerive(int colonne, const std::string& formule) {
    int y = 0, x = 0;
    const std::string r = Reecrit(formule);
    if (!LitArguments(r, y, x) || y == colonne || x == colonne) return false;
    return CalculeDerive(colonne, y, x);
}

bool CFeuilleTableur::CalculeDerive(int colonne, int y, int x) {
    if (y >= GetNbColonnes() || x >= GetNbColonnes()) return false;
    struct Paire {
        int ligne;
        double x, y;
    };
    std::vector<Paire> paires;
    const auto lit = [&](int c, int r) {
        const Cellule* cel = GetCellule(c, r);
        return cel->nombre ? cel->valeur : ParseNombre(cel->texte);
    };
    for (int r = kPremiereDonnee; r < m_lignes; ++r)
        if (!GetTexte(x, r).empty() && !GetTexte(y, r).empty()) paires.push_back({r, lit(x, r), lit(y, r)});
    const std::size_t n = paires.size();
    if (n < 2) return false;
    std::vector<bool> ecrite(static_cast<std::size_t>(m_lignes), false);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t haut = k + 1 < n ? k + 1 : k;
        const std::size_t bas = k > 0 ? k - 1 : k;
        const double dx = paires[haut].x - paires[bas].x;
        const int ligne = paires[k].ligne;
        if (dx == 0.0) ecritTexte(colonne, ligne, "Erreur");
        else SetNombre(colonne, ligne, (paires[haut].y - paires[bas].y) / dx);
        ecrite[static_cast<std::size_t>(ligne)] = true;
    }
    for (int r = kPremiereDonnee; r < m_lignes; ++r)
        if (!ecrite[static_cast<std::size_t>(r)] && !GetTexte(colonne, r).empty()) ecritTexte(colonne, r, {});
    return true;
}

void CFeuilleTableur::AppliqueRegression(int colonne, const std::string& formule) {
    int y = 0, x = 0;
    const bool valide = LitArguments(formule, y, x) && y != colonne && x != colonne && y < GetNbColonnes() &&
                        x < GetNbColonnes();
    if (!valide) {
        for (int r = kPremiereDonnee; r < m_lignes; ++r)
            if (GetTypeCellule(colonne, r) != kCelluleNormale) SetTypeCellule(colonne, r, kCelluleNormale);
        SetTexte(colonne, kLigneResultat, "ERREUR");
        MajHauteurResultat();
        return;
    }
    for (int r = kPremiereDonnee; r < m_lignes; ++r)
        if (!GetTexte(x, r).empty() && !GetTexte(y, r).empty()) {
            SetTypeCellule(colonne, r, kCelluleCase);
            SetTexte(colonne, r, "1");
        }
    SetTexte(colonne, kLigneResultat, "OK");
    MajHauteurResultat();
    CalculeRegression(colonne, y, x);
}

bool CFeuilleTableur::RecalculeRegression(int colonne, const std::string& formule) {
    int y = 0, x = 0;
    const std::string r = Reecrit(formule);
    if (!LitArguments(r, y, x) || y == colonne || x == colonne) return false;
    return CalculeRegression(colonne, y, x);
}

bool CFeuilleTableur::CalculeRegression(int colonne, int y, int x) {
    if (y >= GetNbColonnes() || x >= GetNbColonnes()) return false;
    std::vector<double> xs, ys;
    const auto lit = [&](int c, int r) {
        const Cellule* cel = GetCellule(c, r);
        return cel->nombre ? cel->valeur : ParseNombre(cel->texte);
    };
    for (int r = kPremiereDonnee; r < m_lignes; ++r)
        if (!GetTexte(x, r).empty() && !GetTexte(y, r).empty() && ParseEntier(GetTexte(colonne, r)) > 0) {
            xs.push_back(lit(x, r));
            ys.push_back(lit(y, r));
        }
    if (xs.empty()) return false;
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
        resultat = "ERREUR";
    }
    SetTexte(colonne, kLigneResultat, resultat);
    return droite;
}

void CFeuilleTableur::OnCaseModifiee(int colonne, int ligne, bool cochee) {
    SetTexte(colonne, ligne, cochee ? "1" : "0");
    const std::string& formule = GetTexte(colonne, kLigneFonction);
    if (contientSansCasse(formule, "reg")) RecalculeRegression(colonne, formule);
}

CFeuilleTableur::Collage CFeuilleTableur::Colle(int colonne, int ligne,
                                                const std::vector<std::vector<std::string>>& bloc) {
    Collage collage;
    if (colonne < 0 || ligne < 0 || bloc.empty()) return collage;
    std::size_t largeur = 0;
    for (const std::vector<std::string>& cellules : bloc)
        largeur = std::max(largeur, cellules.size());
    const long long hauteur = static_cast<long long>(bloc.size());
    const long long finLignes = std::min<long long>(ligne + hauteur, kPremiereDonnee + CDataTable::kLignesMax);
    const long long finColonnes =
        std::min<long long>(colonne + static_cast<long long>(largeur), CDataTable::kColonnesMax);
    collage.lignesHorsLimite = std::max<long long>(0, ligne + hauteur - finLignes);
    collage.colonnesHorsLimite = std::max<long long>(0, colonne + static_cast<long long>(largeur) - finColonnes);
    if (finLignes > m_lignes) {
        AjouteLignes(static_cast<int>(finLignes - m_lignes));
        collage.change = true;
    }
    if (finColonnes > GetNbColonnes()) {
        AjouteColonnes(static_cast<int>(finColonnes - GetNbColonnes()));
        collage.change = true;
    }
    // Row by row, so that a formula pasted into the header is settled before the data below it.
    for (int r = ligne; r < finLignes; ++r) {
        const std::vector<std::string>& cellules = bloc[static_cast<std::size_t>(r - ligne)];
        for (int c = colonne; c < finColonnes && c - colonne < static_cast<int>(cellules.size()); ++c) {
            const std::string& texte = cellules[static_cast<std::size_t>(c - colonne)];
            if (texte == GetTexte(c, r)) continue;
            if (!PeutEditer(c, r)) {
                ++collage.cellulesProtegees;
                continue;
            }
            collage.change = OnEditFinish(c, r, texte) || collage.change;
        }
    }
    return collage;
}

std::string CFeuilleTableur::Collage::Message() const {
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
    return message;
}

void CFeuilleTableur::structure() {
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

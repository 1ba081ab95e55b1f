#include "core/spreadsheet/ImportDonnees.h"

#include "core/numeric/Matrice.h"
#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"
#include "core/platform/Win1252.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>

namespace {

// More columns than any measurement file has; a header that claims more is not believed.
constexpr int kColonnesMax = 4096;

bool estUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int suite = 0;
        if (c < 0x80) suite = 0;
        else if (c >= 0xC2 && c <= 0xDF) suite = 1;
        else if (c >= 0xE0 && c <= 0xEF) suite = 2;
        else if (c >= 0xF0 && c <= 0xF4) suite = 3;
        else return false;
        if (i + static_cast<std::size_t>(suite) >= s.size()) return false;
        for (int k = 1; k <= suite; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(suite) + 1;
    }
    return true;
}

std::vector<std::string_view> decoupe(std::string_view texte, char separateur) {
    std::vector<std::string_view> morceaux;
    std::size_t debut = 0;
    while (true) {
        const std::size_t fin = texte.find(separateur, debut);
        if (fin == std::string_view::npos) {
            morceaux.push_back(texte.substr(debut));
            return morceaux;
        }
        morceaux.push_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
}

// A value of a block: "#" separates the values, so a "#" inside one becomes a blank.
void ajouteValeur(std::string& import, std::string_view valeur, bool virgulesDecimales, bool guillemets) {
    if (guillemets && valeur.size() >= 2 && valeur.front() == '"' && valeur.back() == '"')
        valeur = valeur.substr(1, valeur.size() - 2);
    for (char c : valeur) {
        if (c == '#') c = ' ';
        else if (c == ',' && virgulesDecimales) c = '.';
        import.push_back(c);
    }
}

bool commenceParLettre(std::string_view champ) {
    if (!champ.empty() && champ.front() == '"') champ.remove_prefix(1);
    if (champ.empty()) return false;
    const auto c = static_cast<unsigned char>(champ.front());
    return std::isalpha(c) || c >= 0x80;
}

std::string apres(std::string_view texte, std::string_view cle) {
    const std::size_t p = texte.find(cle);
    if (p == std::string_view::npos) return {};
    std::size_t fin = texte.find('\n', p);
    if (fin == std::string_view::npos) fin = texte.size();
    const std::size_t debut = p + cle.size();
    return std::string(texte.substr(debut, fin - debut));
}

std::string entreGuillemets(const std::string& ligne) {
    const std::size_t a = ligne.find('"');
    if (a == std::string::npos) return {};
    const std::size_t b = ligne.find('"', a + 1);
    if (b == std::string::npos) return {};
    return ligne.substr(a + 1, b - a - 1);
}

// The integer after the key, or -1 when the section has none.
long long entierApres(std::string_view section, std::string_view cle) {
    const std::size_t p = section.find(cle);
    if (p == std::string_view::npos) return -1;
    std::size_t i = p + cle.size();
    while (i < section.size() && section[i] == ' ') ++i;
    if (i >= section.size() || !std::isdigit(static_cast<unsigned char>(section[i]))) return -1;
    long long n = 0;
    while (i < section.size() && std::isdigit(static_cast<unsigned char>(section[i])) && n < 1'000'000'000'000)
        n = n * 10 + (section[i++] - '0');
    return n;
}

std::vector<std::string_view> sections(std::string_view texte, std::string_view marque) {
    std::vector<std::string_view> result;
    std::size_t p = texte.find(marque);
    while (p != std::string_view::npos) {
        const std::size_t suivant = texte.find(marque, p + marque.size());
        result.push_back(texte.substr(p, (suivant == std::string_view::npos ? texte.size() : suivant) - p));
        p = suivant;
    }
    return result;
}

int roleDe(const std::vector<std::string>& kinds, std::size_t i) {
    if (i >= kinds.size()) return i == 0 ? CHeaderTableur::kAbscisse : CHeaderTableur::kOrdonnee;
    std::string k = kinds[i];
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (k == "X") return CHeaderTableur::kAbscisse;
    if (k == "Y") return CHeaderTableur::kOrdonnee;
    if (k == "YY") return CHeaderTableur::kOrdonneeYY;
    return CHeaderTableur::kNonTrace;
}

std::unique_ptr<CDataTableur> classeurVide(const std::vector<std::string>& titres, int lignes,
                                           const std::vector<std::string>& kinds) {
    auto classeur = std::make_unique<CDataTableur>(1);
    CDataTable* table = classeur->GetAt(0);
    table->Reset(lignes, static_cast<int>(titres.size()));
    for (std::size_t i = 0; i < titres.size(); ++i) {
        CHeaderTableur& h = table->GetColonne(static_cast<int>(i))->GetHeader();
        h.SetTitre(titres[i]);
        h.SetRole(roleDe(kinds, i));
        h.SetGraphe(0);
    }
    return classeur;
}

} // namespace

bool ExtensionImportable(const std::string& chemin) {
    const std::size_t point = chemin.rfind('.');
    const std::size_t barre = chemin.rfind('/');
    if (point == std::string::npos || (barre != std::string::npos && point < barre)) return false;
    std::string ext = chemin.substr(point + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "txt" || ext == "csv" || ext == "lab" || ext == "xls";
}

std::string DecodeTexteImport(std::string_view octets) {
    if (octets.size() >= 3 && octets.substr(0, 3) == "\xEF\xBB\xBF") octets.remove_prefix(3);
    const std::string texte = estUtf8(octets) ? std::string(octets) : Win1252ToUtf8(octets);
    std::string result;
    result.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '\r') {
            result.push_back('\n');
            if (i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
        } else {
            result.push_back(texte[i]);
        }
    }
    return result;
}

bool ConvertitTexte(std::string_view texte, std::string& import, std::string& erreur) {
    std::vector<std::string_view> lignes = decoupe(texte, '\n');
    if (!lignes.empty() && lignes.back().empty()) lignes.pop_back();
    if (lignes.empty()) {
        erreur = "Le fichier ne contient aucune donnée.";
        return false;
    }
    const std::string_view premiere = lignes.front();
    char separateur = '\t';
    bool virgules = true;
    bool guillemets = false;
    if (premiere.find('\t') == std::string_view::npos) {
        guillemets = true;
        if (premiere.find(';') != std::string_view::npos) {
            separateur = ';';
        } else {
            separateur = ',';
            virgules = false;
        }
    }
    const std::vector<std::string_view> champs0 = decoupe(premiere, separateur);
    if (champs0.front().empty()) {
        erreur = "La première valeur du fichier est vide : le fichier n'est pas reconnu comme un fichier de données.";
        return false;
    }
    const std::size_t e = std::min<std::size_t>(champs0.size(), kColonnesMax);
    const bool titres = commenceParLettre(champs0.front());
    const std::size_t nbLignes = lignes.size() - (titres ? 1 : 0);
    std::vector<std::vector<std::string_view>> champs;
    champs.reserve(lignes.size());
    for (std::string_view ligne : lignes)
        champs.push_back(decoupe(ligne, separateur));
    std::string sortie = "[ENTETE]" + std::to_string(e) + "#" + std::to_string(nbLignes);
    sortie.reserve(texte.size() + 64 * e);
    for (std::size_t i = 0; i < e; ++i) {
        sortie += "[DATA]";
        if (!titres) sortie += "#";
        for (std::size_t l = 0; l < champs.size(); ++l) {
            if (l > 0) sortie += "#";
            if (i < champs[l].size()) ajouteValeur(sortie, champs[l][i], virgules && !(titres && l == 0), guillemets);
        }
    }
    sortie += "[FIN]";
    import = std::move(sortie);
    return true;
}

bool ConvertitTamblo(std::string_view texte, std::string& import, std::string& erreur) {
    const std::vector<std::string_view> courbes = sections(texte, "[courbe]");
    if (courbes.empty()) {
        erreur = "Le fichier ne contient aucune courbe ([courbe]) : ce n'est pas un fichier Tamblo.";
        return false;
    }
    // A curve section ends where a vector section starts.
    const std::vector<std::string_view> vecteurs = sections(texte, "[vecteur]");
    struct Courbe {
        std::string titreX, titreY;
        long long vx = -1, vy = -1;
    };
    std::vector<Courbe> infos;
    std::string sortie = "[ENTETE]" + std::to_string(courbes.size());
    for (std::string_view section : courbes) {
        const std::size_t finCourbe = section.find("[vecteur]");
        if (finCourbe != std::string_view::npos) section = section.substr(0, finCourbe);
        Courbe c;
        c.titreY = entreGuillemets(apres(section, "ordonnée"));
        c.titreX = entreGuillemets(apres(section, "abscisse"));
        c.vx = entierApres(section, "vx = ");
        c.vy = entierApres(section, "vy = ");
        infos.push_back(c);
        sortie += "#" + entreGuillemets(apres(section, "nom"));
    }
    const auto bloc = [&](long long id, const std::string& titre) {
        if (id < 0) return;
        for (std::string_view v : vecteurs) {
            if (entierApres(v, "oid = ") != id) continue;
            sortie += "[DATA]";
            ajouteValeur(sortie, titre, false, false);
            const std::size_t a = v.find('{');
            const std::size_t b = a == std::string_view::npos ? a : v.find('}', a + 1);
            if (a == std::string_view::npos || b == std::string_view::npos) continue;
            std::string valeurs;
            for (char ch : v.substr(a + 1, b - a - 1))
                if (ch != ' ' && ch != '\n') valeurs.push_back(ch);
            for (std::string_view champ : decoupe(valeurs, '\t'))
                if (!champ.empty()) {
                    sortie += "#";
                    ajouteValeur(sortie, champ, true, false);
                }
        }
    };
    for (const Courbe& c : infos) {
        bloc(c.vx, c.titreX);
        bloc(c.vy, c.titreY);
    }
    sortie += "[FIN]";
    import = std::move(sortie);
    return true;
}

bool LitFichierImport(const std::string& chemin, int type, std::string& import, std::string& erreur) {
    std::error_code ec;
    const auto taille = std::filesystem::file_size(chemin, ec);
    if (!ec && taille > kTailleMaxImport) {
        erreur = "Le fichier " + chemin + " dépasse 200 Mo : il n'est pas importé.";
        return false;
    }
    std::vector<std::uint8_t> octets;
    try {
        octets = ReadFileBytes(chemin, kTailleMaxImport);
    } catch (const CException& e) {
        erreur = e.Message();
        return false;
    }
    if (octets.empty()) {
        erreur = "Le fichier " + chemin + " est vide.";
        return false;
    }
    if (std::find(octets.begin(), octets.end(), std::uint8_t{0}) != octets.end()) {
        erreur = "Le fichier " + chemin + " n'est pas un fichier texte : il ne peut pas être importé.";
        return false;
    }
    const std::string texte =
        DecodeTexteImport(std::string_view(reinterpret_cast<const char*>(octets.data()), octets.size()));
    std::string message;
    const bool ok = type == kImportTamblo ? ConvertitTamblo(texte, import, message)
                                          : ConvertitTexte(texte, import, message);
    if (!ok) erreur = "Le fichier " + chemin + " n'est pas importé : " + message;
    return ok;
}

ApercuImport LitTexteImport(const std::string& import, bool colonnesParPaire) {
    ApercuImport apercu;
    std::string texte = import;
    FindReplace(texte, "[FIN]", "", true);
    const std::size_t entete = texte.find("[ENTETE]");
    const std::size_t premier = texte.find("[DATA]");
    long long n = 0;
    if (entete != std::string::npos) {
        std::size_t i = entete + 8;
        while (i < texte.size() && i < premier && std::isdigit(static_cast<unsigned char>(texte[i])) && n < kColonnesMax)
            n = n * 10 + (texte[i++] - '0');
    }
    const int colonnes = static_cast<int>(std::min<long long>(colonnesParPaire ? 2 * n : n, kColonnesMax));
    std::vector<std::string_view> blocs;
    std::string_view vue(texte);
    for (std::size_t p = vue.find("[DATA]"); p != std::string_view::npos;) {
        const std::size_t suivant = vue.find("[DATA]", p + 6);
        blocs.push_back(vue.substr(p + 6, (suivant == std::string_view::npos ? vue.size() : suivant) - p - 6));
        p = suivant;
    }
    apercu.titres.resize(static_cast<std::size_t>(colonnes));
    apercu.colonnes.resize(static_cast<std::size_t>(colonnes));
    for (int i = 0; i < colonnes && static_cast<std::size_t>(i) < blocs.size(); ++i) {
        const std::vector<std::string_view> champs = decoupe(blocs[static_cast<std::size_t>(i)], '#');
        apercu.titres[static_cast<std::size_t>(i)] = std::string(champs.front());
        auto& colonne = apercu.colonnes[static_cast<std::size_t>(i)];
        colonne.reserve(champs.size() - 1);
        for (std::size_t k = 1; k < champs.size(); ++k)
            colonne.emplace_back(champs[k]);
        apercu.nbLignes = std::max(apercu.nbLignes, static_cast<int>(colonne.size()));
    }
    return apercu;
}

std::unique_ptr<CDataTableur> ClasseurDonnees(const std::vector<std::string>& titres,
                                              const std::vector<std::string>& valeurs,
                                              const std::vector<std::string>& kinds) {
    std::vector<std::vector<std::string_view>> champs;
    int lignes = 0;
    for (std::size_t i = 0; i < titres.size(); ++i) {
        champs.push_back(i < valeurs.size() ? decoupe(valeurs[i], '#') : std::vector<std::string_view>{});
        lignes = std::max(lignes, static_cast<int>(champs.back().size()));
    }
    auto classeur = classeurVide(titres, lignes, kinds);
    CDataTable* table = classeur->GetAt(0);
    for (std::size_t i = 0; i < titres.size(); ++i)
        for (int j = 0; j < lignes; ++j) {
            CCellule* cellule = table->GetColonne(static_cast<int>(i))->GetCellule(j);
            const auto uj = static_cast<std::size_t>(j);
            cellule->SetTexte(uj < champs[i].size() ? std::string(champs[i][uj]) : std::string());
            cellule->SetPosition(j, static_cast<int>(i));
        }
    return classeur;
}

std::unique_ptr<CDataTableur> ClasseurResultats(const std::vector<std::string>& titres, const matrice& valeurs,
                                                const std::vector<std::string>& kinds) {
    const int lignes = valeurs.GetNbLignes();
    auto classeur = classeurVide(titres, lignes, kinds);
    CDataTable* table = classeur->GetAt(0);
    for (int i = 0; i < static_cast<int>(titres.size()); ++i)
        for (int j = 0; j < lignes; ++j) {
            CCellule* cellule = table->GetColonne(i)->GetCellule(j);
            // A value that is no number (a species absent at that point) leaves its cell empty.
            if (i < valeurs.GetNbColonnes() && std::isfinite(valeurs.GetElement(j, i)))
                cellule->SetValeur(valeurs.GetElement(j, i));
            else
                cellule->SetTexte({});
            cellule->SetPosition(j, i);
        }
    return classeur;
}

std::string TexteExport(const CDataTable& table) {
    std::string texte;
    const int colonnes = table.GetColonnes().GetSize();
    const auto fin = [&](int i) { return i + 1 < colonnes ? "\t" : "\r\n"; };
    for (int i = 0; i < colonnes; ++i)
        texte += table.GetColonne(i)->GetHeader().GetTitre() + fin(i);
    int lignes = 0;
    for (int i = 0; i < colonnes; ++i)
        lignes = std::max(lignes, table.GetColonne(i)->GetCellules().GetSize());
    for (int j = 0; j < lignes; ++j)
        for (int i = 0; i < colonnes; ++i) {
            const CCellule* c = table.GetColonne(i)->GetCellule(j);
            if (c) texte += c->GetTexte();
            texte += fin(i);
        }
    return texte;
}

bool ExporteTexte(const std::string& chemin, const CDataTable& table, std::string& erreur) {
    const std::string texte = TexteExport(table);
    try {
        WriteFileAtomic(chemin, std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()));
        return true;
    } catch (const CException& e) {
        erreur = e.Message();
        return false;
    }
}

/*
 * Turns text files, pasted text and Tamblo curve files into spreadsheet data, and writes a sheet
 * back as tab-separated text. A file is read whole, decoded to UTF-8 with "\n" line ends, then
 * converted into one marked string: "[ENTETE]" with a count, "[DATA]" blocks of a title and values
 * joined by "#", and "[FIN]". LitTexteImport cuts that string back into titles and columns, while
 * ClasseurDonnees fills cells from columns joined the same way. Values are escaped when joined and
 * unescaped when read, so both sides must change together. Export refuses a sheet whose titles or
 * cells the import would split or misread.
 */
#include "core/spreadsheet/ImportDonnees.h"

#include "core/numeric/Matrice.h"
#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"
#include "core/platform/Win1252.h"
#include "core/spreadsheet/FeuilleTableur.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>

namespace {

// As many columns as a sheet may have; a header that claims more is not believed.
constexpr int kColonnesMax = CDataTable::kColonnesMax;
constexpr char kEchappement = '\\';

// Decides between UTF-8 and Windows-1252 for the whole text: one bad sequence makes the answer
// false. "é" stored as C3 A9 passes, since C3 calls for one following byte of the form 10xxxxxx; a
// lone E9 before a plain letter fails.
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
        // A sequence cut short by the end of the text is refused here, which also keeps the loop
        // below inside the text.
        if (i + static_cast<std::size_t>(suite) >= s.size()) return false;
        for (int k = 1; k <= suite; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(suite) + 1;
    }
    return true;
}

// Returns at least one piece, even for an empty text, and keeps empty pieces: "a;;b" gives "a", ""
// and "b". The pieces are views into the text, which must outlive them.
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

// "#" separates the values and "[" opens the markers ("[DATA]", "[FIN]"): inside a value they, and the escape
// itself, are written escaped, so that no value can cut or end a block.
void ajouteEchappe(std::string& sortie, char c) {
    // The escapes use the letters h and o rather than the character itself, so a plain search for
    // "#" or "[" meets only real separators and markers. "A[1]#" becomes "A\o1]\h".
    switch (c) {
    case '#':
        sortie += "\\h";
        break;
    case '[':
        sortie += "\\o";
        break;
    case kEchappement:
        sortie += "\\\\";
        break;
    default:
        sortie.push_back(c);
        break;
    }
}

// The value as it was; a value that holds no escape is taken as it stands.
std::string valeurLue(std::string_view echappee) {
    if (echappee.find(kEchappement) == std::string_view::npos) return std::string(echappee);
    std::string valeur;
    valeur.reserve(echappee.size());
    for (std::size_t i = 0; i < echappee.size(); ++i) {
        const char c = echappee[i];
        const char suivant = i + 1 < echappee.size() ? echappee[i + 1] : '\0';
        // A backslash followed by anything else, or ending the value, is kept as it is. Skipping
        // the second character of a pair matters: in "\\h" the first two characters give one
        // backslash and the h stays a letter.
        if (c == kEchappement && (suivant == 'h' || suivant == 'o' || suivant == kEchappement)) {
            valeur.push_back(suivant == 'h' ? '#' : suivant == 'o' ? '[' : kEchappement);
            ++i;
        } else {
            valeur.push_back(c);
        }
    }
    return valeur;
}

// The lines of a text: the part after the last line end is no line.
std::vector<std::string_view> lignesDe(std::string_view texte) {
    std::vector<std::string_view> lignes;
    lignes.reserve(static_cast<std::size_t>(std::count(texte.begin(), texte.end(), '\n')) + 1);
    for (std::size_t debut = 0;;) {
        const std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos) {
            // "a\nb\n" gives two lines, while an empty line in the middle is kept as an empty view
            // so that row positions hold.
            if (debut < texte.size()) lignes.push_back(texte.substr(debut));
            return lignes;
        }
        lignes.push_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
}

// A field as the import reads it, handed character by character: without its quotes in files split at ";"
// or ","; a number's decimal comma made a point, while a text keeps its commas ("Dupont, Marie").
template <class Ajoute>
void litChamp(std::string_view champ, bool virgulesDecimales, bool guillemets, Ajoute&& ajoute) {
    // The length test keeps a field made of a single quote from counting as both the opening and
    // the closing one.
    if (guillemets && champ.size() >= 2 && champ.front() == '"' && champ.back() == '"')
        champ = champ.substr(1, champ.size() - 2);
    double valeur = 0.0;
    // Commas change only when LitNombre accepts the whole field; the number it yields is not used,
    // because the field is passed on as text.
    const bool decimale = virgulesDecimales && champ.find(',') != std::string_view::npos &&
                          CFeuilleTableur::LitNombre(champ, valeur);
    for (char c : champ)
        ajoute(decimale && c == ',' ? '.' : c);
}

// A value of a block.
void ajouteValeur(std::string& import, std::string_view valeur, bool virgulesDecimales, bool guillemets) {
    litChamp(valeur, virgulesDecimales, guillemets, [&import](char c) { ajouteEchappe(import, c); });
}

// One opening quote is skipped, as titles may be quoted. Bytes from 0x80 up count as letters so
// that a UTF-8 title such as "Énergie" is accepted. The import uses this to detect a title line
// and the export to make sure its own will be detected.
bool commenceParLettre(std::string_view champ) {
    if (!champ.empty() && champ.front() == '"') champ.remove_prefix(1);
    if (champ.empty()) return false;
    const auto c = static_cast<unsigned char>(champ.front());
    return std::isalpha(c) || c >= 0x80;
}

// Gives the rest of the line after the first occurrence of the key, or an empty text when the key
// is absent.
std::string apres(std::string_view texte, std::string_view cle) {
    const std::size_t p = texte.find(cle);
    if (p == std::string_view::npos) return {};
    std::size_t fin = texte.find('\n', p);
    if (fin == std::string_view::npos) fin = texte.size();
    const std::size_t debut = p + cle.size();
    return std::string(texte.substr(debut, fin - debut));
}

// Takes what lies between the first two quotes of the line; with fewer than two quotes the result
// is empty.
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
    // A minus sign is no digit, so a negative number also gives -1 and cannot be mistaken for an
    // identifier.
    if (i >= section.size() || !std::isdigit(static_cast<unsigned char>(section[i]))) return -1;
    long long n = 0;
    // Reading stops once n reaches 10^12, so the result has at most 13 digits and cannot overflow.
    while (i < section.size() && std::isdigit(static_cast<unsigned char>(section[i])) && n < 1'000'000'000'000)
        n = n * 10 + (section[i++] - '0');
    return n;
}

// Each section runs from one mark, included, to the next one or to the end of the text; what
// precedes the first mark is dropped.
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

// Columns beyond the given kinds get a default: the first is the abscissa and later ones are
// ordinates. With kinds {"x"} and three titles the roles are X, Y, Y. Case is ignored, and a kind
// that is given but unknown, or empty, leaves the column unplotted.
int roleDe(const std::vector<std::string>& kinds, std::size_t i) {
    if (i >= kinds.size()) return i == 0 ? CHeaderTableur::kAbscisse : CHeaderTableur::kOrdonnee;
    std::string k = kinds[i];
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (k == "X") return CHeaderTableur::kAbscisse;
    if (k == "Y") return CHeaderTableur::kOrdonnee;
    if (k == "YY") return CHeaderTableur::kOrdonneeYY;
    return CHeaderTableur::kNonTrace;
}

// Builds a workbook of one sheet sized to the titles and the row count. Reset comes first because
// the headers, and later the cells the callers fill, are reached through the columns it lays out.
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

// Escapes the value only: the caller writes the "#" between values itself. Strings meant for
// ClasseurDonnees need this, since it splits at each plain "#".
void AjouteValeurJointe(std::string& joint, std::string_view valeur) {
    for (char c : valeur)
        ajouteEchappe(joint, c);
}

// Pasted text is split at tabs only, keeps its quotes, and has decimal commas made points: "1,5",
// a tab and "2" give "1.5" and "2". Rows may differ in length.
std::vector<std::vector<std::string>> LitTexteColle(std::string_view texte) {
    // The lines and fields below are views into this string, so it has to stay alive and unchanged
    // through the loops.
    const std::string decode = DecodeTexteImport(texte);
    std::vector<std::vector<std::string>> lignes;
    for (std::string_view ligne : lignesDe(decode)) {
        std::vector<std::string>& cellules = lignes.emplace_back();
        for (std::string_view champ : decoupe(ligne, '\t')) {
            std::string& cellule = cellules.emplace_back();
            litChamp(champ, true, false, [&cellule](char c) { cellule.push_back(c); });
        }
    }
    return lignes;
}

// The extension is looked for in the last path component only: in "dir.txt/data" the dot comes
// before the slash and the path is refused. Case does not matter.
bool ExtensionImportable(const std::string& chemin) {
    const std::size_t point = chemin.rfind('.');
    const std::size_t barre = chemin.rfind('/');
    if (point == std::string::npos || (barre != std::string::npos && point < barre)) return false;
    std::string ext = chemin.substr(point + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "txt" || ext == "csv" || ext == "lab" || ext == "xls";
}

// The byte-order mark is removed before the encoding is tested, otherwise it would end up in the
// first title or value. Both "\r\n" and a lone "\r" become one "\n", which is the only line end
// the converters look for.
std::string DecodeTexteImport(std::string_view octets) {
    if (octets.size() >= 3 && octets.substr(0, 3) == "\xEF\xBB\xBF") octets.remove_prefix(3);
    std::string texte = estUtf8(octets) ? std::string(octets) : Win1252ToUtf8(octets);
    // Line ends made "\n" in place: the file is copied once.
    std::size_t ecrit = texte.find('\r');
    if (ecrit == std::string::npos) return texte;
    // The write index never passes the read index, so no unread character is overwritten. The four
    // characters of "a\r\nb" become "a\nb", and the resize drops the leftover tail.
    for (std::size_t i = ecrit; i < texte.size(); ++i) {
        if (texte[i] == '\r') {
            texte[ecrit++] = '\n';
            if (i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
        } else {
            texte[ecrit++] = texte[i];
        }
    }
    texte.resize(ecrit);
    return texte;
}

// Expects text already passed through DecodeTexteImport. The result is assigned only on success;
// on failure only the error text is set.
bool ConvertitTexte(std::string_view texte, std::string& import, std::string& erreur) {
    std::vector<std::string_view> lignes = lignesDe(texte);
    if (lignes.empty()) {
        erreur = "Le fichier ne contient aucune donnée.";
        return false;
    }
    const std::string_view premiere = lignes.front();
    // The first line alone settles the format for the file: a tab wins over ";", and ";" over ",".
    // When "," separates the fields it cannot also be a decimal mark, so that conversion is turned
    // off.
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
    const std::string_view champ0 = premiere.substr(0, premiere.find(separateur));
    // This also catches a file that opens with a blank line.
    if (champ0.empty()) {
        erreur = "La première valeur du fichier est vide : le fichier n'est pas reconnu comme un fichier de données.";
        return false;
    }
    // The first line fixes the number of columns, one more than its separators: "a;b;c" has two,
    // hence 3. Extra fields on later lines are not read, and lines that are too short give empty
    // values.
    const std::size_t e = std::min<std::size_t>(
        static_cast<std::size_t>(std::count(premiere.begin(), premiere.end(), separateur)) + 1, kColonnesMax);
    const bool titres = commenceParLettre(champ0);
    const std::size_t nbLignes = lignes.size() - (titres ? 1 : 0);
    // The blocks go column by column while the file goes row by row: each line keeps what is left of it
    // after the fields already taken. A view without data is a line whose fields are all taken (the views
    // of the lines themselves always point into the text).
    std::vector<std::string_view>& restes = lignes;
    // For the lines "T;P" and "1;2" the full result is "[ENTETE]2#1[DATA]T#1[DATA]P#2[FIN]".
    std::string sortie = "[ENTETE]" + std::to_string(e) + "#" + std::to_string(nbLignes);
    sortie.reserve(texte.size() + restes.size() + 16 * e + 32);
    for (std::size_t i = 0; i < e; ++i) {
        sortie += "[DATA]";
        // Without a title line, this "#" leaves the title of the block empty, so that the first
        // row counts as a value. "1;2" then "3;4" give "[DATA]#1#3[DATA]#2#4".
        if (!titres) sortie += '#';
        for (std::size_t l = 0; l < restes.size(); ++l) {
            if (l > 0) sortie += '#';
            std::string_view& reste = restes[l];
            // The "#" is already written at this point, so a line that has run out still holds its
            // place and the rows below stay aligned between columns.
            if (reste.data() == nullptr) continue;
            const std::size_t fin = reste.find(separateur);
            // On the title line commas stay as they are, since they belong to names and not to
            // numbers.
            ajouteValeur(sortie, reste.substr(0, fin), virgules && !(titres && l == 0), guillemets);
            reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
        }
    }
    sortie += "[FIN]";
    import = std::move(sortie);
    return true;
}

// Each curve refers to two vectors by number. The output starts with the curve count and the curve
// names, then gives each curve's abscissa block before its ordinate block, which is why the reader
// can be told to expect columns in pairs.
bool ConvertitTamblo(std::string_view texte, std::string& import, std::string& erreur) {
    const std::vector<std::string_view> courbes = sections(texte, "[courbe]");
    if (courbes.empty()) {
        erreur = "Le fichier ne contient aucune courbe ([courbe]) : ce n'est pas un fichier Tamblo.";
        return false;
    }
    // A curve section ends where a vector section starts.
    const std::vector<std::string_view> vecteurs = sections(texte, "[vecteur]");
    // An identifier stays at -1 when the section has none, and bloc then writes nothing for it.
    struct Courbe {
        std::string titreX, titreY;
        long long vx = -1, vy = -1;
    };
    std::vector<Courbe> infos;
    std::string sortie = "[ENTETE]" + std::to_string(courbes.size());
    for (std::string_view section : courbes) {
        // A section runs up to the next "[courbe]", so it can take in vectors that follow it.
        // Cutting them off keeps the key searches from matching inside vector data.
        const std::size_t finCourbe = section.find("[vecteur]");
        if (finCourbe != std::string_view::npos) section = section.substr(0, finCourbe);
        Courbe c;
        c.titreY = entreGuillemets(apres(section, "ordonnée"));
        c.titreX = entreGuillemets(apres(section, "abscisse"));
        c.vx = entierApres(section, "vx = ");
        c.vy = entierApres(section, "vy = ");
        infos.push_back(c);
        sortie += "#";
        // The escape matters here too: a curve name containing "[" could otherwise pass for a
        // marker.
        AjouteValeurJointe(sortie, entreGuillemets(apres(section, "nom")));
    }
    // Appends to the output the block of the vector whose "oid = " equals the identifier, so the
    // order of the calls sets the order of the columns.
    const auto bloc = [&](long long id, const std::string& titre) {
        if (id < 0) return;
        for (std::string_view v : vecteurs) {
            if (entierApres(v, "oid = ") != id) continue;
            sortie += "[DATA]";
            // The title is written without decimal conversion, so its commas survive. If the
            // braces are missing, the block stays a title with no values.
            ajouteValeur(sortie, titre, false, false);
            const std::size_t a = v.find('{');
            const std::size_t b = a == std::string_view::npos ? a : v.find('}', a + 1);
            if (a == std::string_view::npos || b == std::string_view::npos) continue;
            std::string valeurs;
            // Spaces and line ends are dropped so that a list wrapped over several lines reads as
            // one; tabs alone separate values. "1,5", a tab and "2,5" give "#1.5#2.5", and empty
            // fields, as after a trailing tab, are skipped.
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

// Checks the size, reads the bytes, rejects empty and binary content, decodes, then converts
// according to the type; any type other than kImportTamblo is treated as separated text. False
// always comes with a message in erreur.
bool LitFichierImport(const std::string& chemin, int type, std::string& import, std::string& erreur) {
    std::error_code ec;
    // When the size cannot be obtained, this check is passed over and the read below decides,
    // under the same limit.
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
    // A nul byte marks the file as binary. UTF-16 text with plain Latin letters contains such
    // bytes and is refused as well.
    if (std::find(octets.begin(), octets.end(), std::uint8_t{0}) != octets.end()) {
        erreur = "Le fichier " + chemin + " n'est pas un fichier texte : il ne peut pas être importé.";
        return false;
    }
    const std::string texte =
        DecodeTexteImport(std::string_view(reinterpret_cast<const char*>(octets.data()), octets.size()));
    // The converters know nothing of the path, so their reason is collected apart and the file
    // name put in front of it.
    std::string message;
    const bool ok = type == kImportTamblo ? ConvertitTamblo(texte, import, message)
                                          : ConvertitTexte(texte, import, message);
    if (!ok) erreur = "Le fichier " + chemin + " n'est pas importé : " + message;
    return ok;
}

// Reverses the converters: the header gives the number of columns, then each block fills one. With
// colonnesParPaire the header counts curves, so 3 gives 6 columns. Titles and values are copied
// out, so the result does not depend on the import string.
ApercuImport LitTexteImport(const std::string& import, bool colonnesParPaire) {
    ApercuImport apercu;
    // Every "[FIN]" is removed; the converters write only the last one, which needs no copy of the text.
    std::string_view texte(import);
    // The view may come to point into this copy, so it is declared outside the branch that fills
    // it.
    std::string sansFin;
    const std::size_t fin = texte.find("[FIN]");
    if (fin != std::string_view::npos && fin + 5 == texte.size()) {
        texte.remove_suffix(5);
    } else if (fin != std::string_view::npos) {
        sansFin = import;
        FindReplace(sansFin, "[FIN]", "", true);
        texte = sansFin;
    }
    const std::size_t entete = texte.find("[ENTETE]");
    const std::size_t premier = texte.find("[DATA]");
    long long n = 0;
    if (entete != std::string_view::npos) {
        std::size_t i = entete + 8;
        // Digits are read up to the first other character or the first block. Stopping once n
        // reaches the column limit keeps a very long number from overflowing.
        while (i < texte.size() && i < premier && std::isdigit(static_cast<unsigned char>(texte[i])) && n < kColonnesMax)
            n = n * 10 + (texte[i++] - '0');
    }
    const int colonnes = static_cast<int>(std::min<long long>(colonnesParPaire ? 2 * n : n, kColonnesMax));
    apercu.titres.resize(static_cast<std::size_t>(colonnes));
    apercu.colonnes.resize(static_cast<std::size_t>(colonnes));
    std::size_t p = premier;
    // Blocks beyond the announced number are ignored, and announced columns without a block stay
    // empty with an empty title.
    for (std::size_t i = 0; i < apercu.colonnes.size() && p != std::string_view::npos; ++i) {
        const std::size_t suivant = texte.find("[DATA]", p + 6);
        std::string_view bloc =
            texte.substr(p + 6, (suivant == std::string_view::npos ? texte.size() : suivant) - p - 6);
        p = suivant;
        const std::size_t diese = bloc.find('#');
        apercu.titres[i] = valeurLue(bloc.substr(0, diese));
        // A block with no "#" is a title alone: its column has no values, unlike "T#", which holds
        // one empty value.
        if (diese == std::string_view::npos) continue;
        bloc.remove_prefix(diese + 1);
        auto& colonne = apercu.colonnes[i];
        colonne.reserve(static_cast<std::size_t>(std::count(bloc.begin(), bloc.end(), '#')) + 1);
        for (std::size_t debut = 0;;) {
            const std::size_t f = bloc.find('#', debut);
            colonne.push_back(
                valeurLue(bloc.substr(debut, f == std::string_view::npos ? std::string_view::npos : f - debut)));
            if (f == std::string_view::npos) break;
            debut = f + 1;
        }
        // The longest column sets the row count; shorter ones are not padded, so a caller must
        // check each column's own size.
        apercu.nbLignes = std::max(apercu.nbLignes, static_cast<int>(colonne.size()));
    }
    return apercu;
}

// Each entry of valeurs holds one column, its values joined by "#" and escaped by
// AjouteValeurJointe. Entries beyond the titles are not used.
std::unique_ptr<CDataTableur> ClasseurDonnees(const std::vector<std::string>& titres,
                                              const std::vector<std::string>& valeurs,
                                              const std::vector<std::string>& kinds) {
    int lignes = 0;
    // Counting separators is enough, because a "#" inside a value is stored as "\h". "1#2#3" has
    // two, hence 3 rows; the longest column decides for the sheet.
    for (std::size_t i = 0; i < titres.size() && i < valeurs.size(); ++i)
        lignes =
            std::max(lignes, static_cast<int>(std::count(valeurs[i].begin(), valeurs[i].end(), '#')) + 1);
    auto classeur = classeurVide(titres, lignes, kinds);
    CDataTable* table = classeur->GetAt(0);
    for (std::size_t i = 0; i < titres.size(); ++i) {
        CColonneTableur& colonne = *table->GetColonne(static_cast<int>(i));
        // Each value taken where it lies in the joined text; a column without values, or past its last, is
        // empty text.
        std::string_view reste = i < valeurs.size() ? std::string_view(valeurs[i]) : std::string_view();
        // A separate flag is needed because an empty remainder may still be a value: "1#" holds
        // "1" and then an empty text.
        bool epuise = i >= valeurs.size();
        std::string texte;
        for (int j = 0; j < lignes; ++j) {
            texte.clear();
            if (!epuise) {
                const std::size_t fin = reste.find('#');
                texte.assign(reste.substr(0, fin));
                if (fin == std::string_view::npos)
                    epuise = true;
                else
                    reste.remove_prefix(fin + 1);
            }
            // Unescaping comes after the split; done earlier, a restored "#" would cut the value
            // in two.
            if (texte.find(kEchappement) != std::string::npos) texte = valeurLue(texte);
            CCellule* cellule = colonne.GetCellule(j);
            cellule->SetTexte(texte);
            cellule->SetPosition(j, static_cast<int>(i));
        }
    }
    return classeur;
}

// The matrix gives the number of rows and the titles the number of columns. Titles beyond the
// matrix's last column get empty cells, and matrix columns beyond the titles are left out.
std::unique_ptr<CDataTableur> ClasseurResultats(const std::vector<std::string>& titres, const matrice& valeurs,
                                                const std::vector<std::string>& kinds) {
    const int lignes = valeurs.GetNbLignes();
    auto classeur = classeurVide(titres, lignes, kinds);
    CDataTable* table = classeur->GetAt(0);
    for (int i = 0; i < static_cast<int>(titres.size()); ++i)
        for (int j = 0; j < lignes; ++j) {
            CCellule* cellule = table->GetColonne(i)->GetCellule(j);
            // A value that is no number (a species absent at that point) leaves its cell empty; the program's
            // stand-in for an infinite value (a vertical line's slope) says so, as a number it would read as one.
            const bool present = i < valeurs.GetNbColonnes();
            const double v = present ? valeurs.GetElement(j, i) : 0.0;
            // The finiteness test comes first, so a true infinity or a NaN empties the cell; only
            // a finite value of at least kValeurInfinie in size is shown as infinite, with its
            // sign.
            if (!present || !std::isfinite(v))
                cellule->SetTexte({});
            else if (std::fabs(v) >= kValeurInfinie)
                cellule->SetTexte(v > 0.0 ? kTexteInfini : std::string("-") + kTexteInfini);
            else
                cellule->SetValeur(v);
            cellule->SetPosition(j, i);
        }
    return classeur;
}

// Writes the title line, then one line per row up to the longest column. Nothing is quoted or
// escaped, so ExporteTexte checks the content before calling this.
std::string TexteExport(const CDataTable& table) {
    std::string texte;
    const int colonnes = table.GetColonnes().GetSize();
    // Every field is followed by a tab, except the last one, which ends the line: three columns
    // give "a\tb\tc\r\n".
    const auto fin = [&](int i) { return i + 1 < colonnes ? "\t" : "\r\n"; };
    for (int i = 0; i < colonnes; ++i) {
        texte += table.GetColonne(i)->GetHeader().GetTitre();
        // A first line without a tab would be split at ";" or "," when read back.
        if (colonnes == 1) texte += '\t';
        texte += fin(i);
    }
    int lignes = 0;
    for (int i = 0; i < colonnes; ++i)
        lignes = std::max(lignes, table.GetColonne(i)->GetCellules().GetSize());
    // A column with no cell at this row gives a null cell, and the separator is still written so
    // that later columns keep their place.
    for (int j = 0; j < lignes; ++j)
        for (int i = 0; i < colonnes; ++i) {
            const CCellule* c = table.GetColonne(i)->GetCellule(j);
            // A number as shown when that reads back to it, else with the digits that do: "1.235E+003" would
            // give 1235 back for 1234.56.
            if (c && c->GetType() == CCellule::kNombre && std::isfinite(c->GetValeur()))
                texte += FormatNombreCollection(c->GetValeur());
            else if (c)
                texte += c->GetTexte();
            texte += fin(i);
        }
    return texte;
}

namespace {

// A tab or a line end inside a title or a cell would start another column or row when the file is read
// back, a nul makes it no text file, and the format has no way to quote them.
bool coupeLeTexte(const std::string& texte) {
    // The explicit length of 4 is needed: built from the literal alone, the view would stop before
    // the nul and never look for it.
    return texte.find_first_of(std::string_view("\t\r\n\0", 4)) != std::string::npos;
}

// What would not come back from the file, named, and why; empty when everything would.
std::string nonExportable(const CDataTable& table) {
    const char* const coupe = " contient une tabulation, un retour à la ligne ou un caractère nul, qu'un fichier texte "
                              "à colonnes séparées par des tabulations ne peut pas garder. Remplacez-les, puis "
                              "exportez de nouveau.";
    const int colonnes = table.GetColonnes().GetSize();
    for (int i = 0; i < colonnes; ++i) {
        const CColonneTableur& colonne = *table.GetColonne(i);
        const std::string& titre = colonne.GetHeader().GetTitre();
        const std::string nom = "la colonne " + std::to_string(i + 1) + " (« " + titre + " »)";
        if (coupeLeTexte(titre)) return "le titre de " + nom + coupe;
        // The reader takes the first line for titles only when it starts with a letter, and refuses a file
        // whose first value is empty.
        const char* const titreLu = " Donnez à cette colonne un titre qui commence par une lettre, puis exportez de "
                                    "nouveau.";
        // Only the first column is held to this, since ConvertitTexte judges the file by its first
        // field; other titles may be empty or start with a digit.
        if (i == 0 && titre.empty())
            return "le titre de la colonne 1 est vide : un fichier dont la première valeur est vide ne peut pas être "
                   "importé." + std::string(titreLu);
        if (i == 0 && !commenceParLettre(titre))
            return "le titre de " + nom +
                   " ne commence pas par une lettre : à l'import, la ligne des titres serait lue comme une ligne de "
                   "données." + titreLu;
        // Rows are numbered from 1 in the message, and the first offending cell ends the search.
        for (int j = 0; j < colonne.GetCellules().GetSize(); ++j) {
            const CCellule* c = colonne.GetCellule(j);
            if (c && coupeLeTexte(c->GetTexte()))
                return "la cellule de la ligne " + std::to_string(j + 1) + " de " + nom + coupe;
        }
    }
    return {};
}

} // namespace

// The check runs before anything is written, so a refused export leaves the disk untouched.
bool ExporteTexte(const std::string& chemin, const CDataTable& table, std::string& erreur) {
    if (const std::string raison = nonExportable(table); !raison.empty()) {
        erreur = "Le fichier n'est pas écrit : " + raison;
        return false;
    }
    const std::string texte = TexteExport(table);
    try {
        // The span only borrows the bytes of texte, which lives until the call returns. No
        // byte-order mark is added; on import, UTF-8 is recognised from the byte sequences.
        WriteFileAtomic(chemin, std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()));
        return true;
    } catch (const CException& e) {
        erreur = e.Message();
        return false;
    }
}

#include "core/collections/CollectionSpectro.h"

#include "core/collections/Collection.h"
#include "core/collections/DescripteurEtude.h"
#include "core/platform/DaoRecordset.h"
#include "core/platform/Exceptions.h"
#include "core/studies/spectro/Spectro.h"
#include "core/text/NumberFormat.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace {

constexpr std::size_t kMaxNomFichier = 100;

CDaoValue entier(int v) {
    return CDaoValue(static_cast<int>(static_cast<std::int16_t>(v)));
}

// The species or indicator the spectra are named after: spectrum 0's name without its form.
std::string origine(const CDataSpectro& data) {
    const CSpectre* s0 = data.GetAt(0);
    if (!s0) return data.GetNom();
    const std::string nom = s0->GetNom();
    const std::string suffixe = CDataSpectro::kSuffixeAcide;
    if (nom.size() >= suffixe.size() && nom.compare(nom.size() - suffixe.size(), suffixe.size(), suffixe) == 0)
        return nom.substr(0, nom.size() - suffixe.size());
    return nom;
}

// The row's columns, naming the spectrum file `fichier`, which is written first (a study without spectra has
// no absorbances to keep and writes none). A file that cannot be written fails the row's write: a row naming
// a missing file would come back without its absorbances.
void ecrireColonnes(const CSpectro& spectro, CDaoRecordset& r, const std::string& fichier) {
    const CDataSpectro& data = spectro.GetDataSpectro();
    if (data.GetSize() > 0 && !data.SaveFichier(fichier))
        throw CException("Le fichier de spectre « " + fichier + " » ne peut pas être écrit.");
    r.SetFieldValue("[TypeData]", entier(data.GetType()));
    r.SetFieldValue("[pKa]", CDaoValue(data.GetPKa()));
    r.SetFieldValue("[Spectre]", CDaoValue(fichier));
    r.SetFieldValue("[Origine]", CDaoValue(origine(data)));
    double premier = 0.0, dernier = 0.0, pas = 0.0;
    int unite = 0;
    double quantite = 0.0;
    if (const CSpectre* s0 = data.GetAt(0)) {
        s0->GetLambda(premier, dernier, pas);
        unite = s0->GetQuantite().m_type;
        quantite = s0->GetQuantite().GetConcentration(1.0);
    }
    r.SetFieldValue("[LambdaMin]", CDaoValue(premier));
    r.SetFieldValue("[LambdaMax]", CDaoValue(dernier));
    r.SetFieldValue("[LambdaPas]", CDaoValue(pas));
    r.SetFieldValue("[TypeQuantite]", entier(unite));
    r.SetFieldValue("[Quantite]", CDaoValue(quantite));
}

// A row and its spectrum file change together: each write names a file of its own, "<row's name>~<mark of the
// collection file>-<token>", written whole before the row names it. The row's update is the one moment the
// study changes: before it the row still names the former file, untouched; after it the new one, complete. The
// former file is then removed, or the new one when the row could not be written. A write killed between the
// two leaves a file that no row names; the row's next write removes such files, once they are older than the
// process (so that a write still running elsewhere keeps its own).
constexpr std::size_t kLongueurMarque = 8;
constexpr std::size_t kLongueurJeton = 8;
const std::filesystem::file_time_type g_debutProcessus = std::filesystem::file_time_type::clock::now();

// Written before this process started, so by no write still running here; file times come from a coarser
// clock than ours, hence the slack.
bool anterieurAuProcessus(const std::filesystem::path& chemin) {
    std::error_code ec;
    const auto date = std::filesystem::last_write_time(chemin, ec);
    return !ec && date < g_debutProcessus - std::chrono::seconds(2);
}

std::string hex32(std::uint32_t v) {
    char texte[9];
    std::snprintf(texte, sizeof texte, "%08x", static_cast<unsigned>(v));
    return texte;
}

// Two collections with the same file name in two folders give their rows the same name: the mark of the
// collection's full path keeps their files apart.
std::string marque(const std::string& path) {
    std::error_code ec;
    std::string complet = std::filesystem::weakly_canonical(path, ec).string();
    if (ec) complet = std::filesystem::absolute(path, ec).lexically_normal().string();
    std::uint32_t h = 2166136261u;
    for (unsigned char c : complet) {
        h ^= c;
        h *= 16777619u;
    }
    return hex32(h);
}

std::string prefixeFichiers(const std::string& path, int id) {
    std::string nom = NomFichierSpectre(path, id);
    const std::size_t suite = 1 + kLongueurMarque + 1 + kLongueurJeton;
    if (nom.size() + suite > kMaxNomFichier) nom.resize(kMaxNomFichier - suite);
    return nom + "~" + marque(path) + "-";
}

bool fichierExiste(const std::string& nom) {
    std::error_code ec;
    const std::string chemin = CDataSpectro::GetCheminFichier(nom);
    return !chemin.empty() && std::filesystem::exists(chemin, ec);
}

void supprimerFichier(const std::string& nom) {
    const std::string chemin = CDataSpectro::GetCheminFichier(nom);
    std::error_code ec;
    if (!chemin.empty()) std::filesystem::remove(chemin, ec);
}

std::string nouveauNom(const std::string& prefixe) {
    static std::mt19937 aleatoire{std::random_device{}()};
    std::string nom;
    do
        nom = prefixe + hex32(static_cast<std::uint32_t>(aleatoire()));
    while (fichierExiste(nom));
    return nom;
}

// What a row's write did with the files, for the steps after its update.
struct EcritureFichier {
    std::string prefixe;
    std::string ancien; // the file the row named before
    std::string nouveau;

    void ecrire(const CSpectro& spectro, CDaoRecordset& r) {
        ancien = r.GetText("[Spectre]");
        nouveau = nouveauNom(prefixe);
        ecrireColonnes(spectro, r, nouveau);
    }

    void terminer(bool ecrite) const {
        if (nouveau.empty()) return;
        if (!ecrite) {
            supprimerFichier(nouveau);
            return;
        }
        // Only the files of this row of this collection: a name from elsewhere (an older row, or a copy of
        // the collection) may be another row's.
        if (ancien != nouveau && ancien.rfind(prefixe, 0) == 0) supprimerFichier(ancien);
        const std::string dossier = GetDossierSpectres();
        std::error_code ec;
        for (std::filesystem::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
            const std::string fichier = it->path().filename().string();
            if (fichier.rfind(prefixe, 0) != 0 || fichier == nouveau + ".txt") continue;
            if (anterieurAuProcessus(it->path())) supprimerFichier(fichier);
        }
    }
};

void lireColonnes(CSpectro& spectro, const CDaoRecordset& r) {
    CDataSpectro& data = spectro.GetDataSpectro();
    data.RemoveAll();
    const std::string fichier = r.GetText("[Spectre]");
    data.SetNom(fichier);
    data.SetType(static_cast<std::int16_t>(r.GetInt("[TypeData]")));
    data.SetPKa(r.GetDouble("[pKa]"));
    CQuantite quantite;
    quantite.m_type = static_cast<std::int16_t>(r.GetInt("[TypeQuantite]"));
    quantite.m_valeur = r.GetDouble("[Quantite]");
    const std::string nom = r.GetText("[Origine]");
    // The file's sections name the spectra: an indicator's two forms under their own titles, then the mixtures
    // stored with it; a file without them gives the names made from [Origine].
    std::vector<std::string> noms;
    if (data.GetType() == CDataSpectro::kIndicateur) {
        noms = CDataSpectro::GetNomsSpectresFichier(fichier);
        if (noms.size() < 2) noms = {nom + CDataSpectro::kSuffixeAcide, nom + CDataSpectro::kSuffixeBasique};
    } else if (data.GetType() == CDataSpectro::kEspece) {
        noms = CDataSpectro::GetNomsSpectresFichier(fichier);
        if (noms.size() < 2) noms = {nom};
    }
    const double premier = r.GetDouble("[LambdaMin]");
    const double dernier = r.GetDouble("[LambdaMax]");
    const double pas = r.GetDouble("[LambdaPas]");
    for (const std::string& n : noms) {
        auto s = std::make_unique<CSpectre>();
        s->SetNom(n);
        s->SetQuantite(quantite);
        s->SetLambda(premier, dernier, pas);
        data.Add(std::move(s));
    }
    if (data.GetSize() > 0 && data.LoadFichier(fichier)) data.LireEchantillonsFichier(fichier);
    spectro.SetDefini(1);
}

} // namespace

std::string NomFichierSpectre(const std::string& path, int id) {
    std::string base;
    for (unsigned char c : std::filesystem::path(path).stem().string())
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            base += static_cast<char>(c);
    const std::string debut = "Spectre_";
    const std::string fin = "_" + FormatEntier(id);
    if (debut.size() + base.size() + fin.size() > kMaxNomFichier) base.resize(kMaxNomFichier - debut.size() - fin.size());
    return debut + base + fin;
}

bool CheckSpectroCollection(const std::string& path, int& version) {
    return CheckCollection(kTypeSpectro, path, version);
}

int ListSpectro(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                std::vector<int>& ids) {
    return ListCollection(kTypeSpectro, path, chemins, noms, ids);
}

int NewIDSpectro(const std::string& path) {
    return NewIDCollection(kTypeSpectro, path);
}

int AddSpectro(const std::string& path, CSpectro& spectro) {
    CDataSpectro& data = spectro.GetDataSpectro();
    const std::string nomAvant = data.GetNom();
    EcritureFichier fichier;
    const int resultat = AddSimulation(kTypeSpectro, path, spectro, [&](CDaoRecordset& r) {
        fichier.prefixe = prefixeFichiers(path, spectro.GetIDCollection());
        fichier.ecrire(spectro, r);
        data.SetNom(fichier.nouveau);
    });
    fichier.terminer(resultat >= 0);
    if (resultat < 0) data.SetNom(nomAvant);
    return resultat;
}

bool ModifySpectro(const std::string& path, int id, const CSpectro& spectro) {
    EcritureFichier fichier;
    fichier.prefixe = prefixeFichiers(path, id);
    const bool ecrite =
        ModifySimulation(kTypeSpectro, path, id, spectro, [&](CDaoRecordset& r) { fichier.ecrire(spectro, r); });
    fichier.terminer(ecrite);
    return ecrite;
}

bool DeleteSpectro(const std::string& path, int id) {
    return DeleteCollectionRow(kTypeSpectro, path, id);
}

std::unique_ptr<CSpectro> LoadSpectro(const std::string& path, int id) {
    auto spectro = std::make_unique<CSpectro>();
    LoadCollectionRow(kTypeSpectro, path, id, [&](const CDaoRecordset& r) { ReadSpectroRow(*spectro, r); });
    return spectro;
}

void WriteSpectroRow(const CSpectro& spectro, CDaoRecordset& record) {
    WriteCommonRow(spectro, record);
    ecrireColonnes(spectro, record, spectro.GetDataSpectro().GetNom());
}

bool ReadSpectroRow(CSpectro& spectro, const CDaoRecordset& record) {
    ReadCommonRow(spectro, record);
    lireColonnes(spectro, record);
    return true;
}

void RegisterCollectionSpectro() {
    CollectionEtude e = descripteur<CSpectro>(kTypeSpectro, "Collection de données pour une étude de spectroscopie",
                                              WriteSpectroRow, ReadSpectroRow);
    e.ajouter = [](const std::string& path, CSimulation& s) {
        auto* spectro = dynamic_cast<CSpectro*>(&s);
        return spectro ? AddSpectro(path, *spectro) : -1;
    };
    e.modifier = [](const std::string& path, int id, const CSimulation& s) {
        const auto* spectro = dynamic_cast<const CSpectro*>(&s);
        return spectro && ModifySpectro(path, id, *spectro);
    };
    RegisterCollectionEtude(std::move(e));
}

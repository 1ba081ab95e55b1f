#include "core/collections/CollectionSpectro.h"

#include "core/collections/Collection.h"
#include "core/collections/DescripteurEtude.h"
#include "core/platform/DaoRecordset.h"
#include "core/studies/spectro/Spectro.h"
#include "core/text/NumberFormat.h"

#include <cstdint>
#include <filesystem>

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

void ecrireColonnes(const CSpectro& spectro, CDaoRecordset& r) {
    const CDataSpectro& data = spectro.GetDataSpectro();
    r.SetFieldValue("[TypeData]", entier(data.GetType()));
    r.SetFieldValue("[pKa]", CDaoValue(data.GetPKa()));
    r.SetFieldValue("[Spectre]", CDaoValue(data.GetNom()));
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
    // A study without spectra has no absorbances to keep.
    if (data.GetSize() > 0) data.SaveFichier(data.GetNom());
}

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
    std::vector<std::string> noms;
    if (data.GetType() == CDataSpectro::kIndicateur) {
        noms = {nom + CDataSpectro::kSuffixeAcide, nom + CDataSpectro::kSuffixeBasique};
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
    if (data.GetSize() > 0) data.LoadFichier(fichier);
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
    const int resultat = AddSimulation(kTypeSpectro, path, spectro, [&](CDaoRecordset& r) {
        data.SetNom(NomFichierSpectre(path, spectro.GetIDCollection()));
        ecrireColonnes(spectro, r);
    });
    if (resultat < 0) data.SetNom(nomAvant);
    return resultat;
}

bool ModifySpectro(const std::string& path, int id, const CSpectro& spectro) {
    return ModifySimulation(kTypeSpectro, path, id, spectro, [&](CDaoRecordset& r) { ecrireColonnes(spectro, r); });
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
    ecrireColonnes(spectro, record);
}

void ReadSpectroRow(CSpectro& spectro, const CDaoRecordset& record) {
    ReadCommonRow(spectro, record);
    lireColonnes(spectro, record);
}

void RegisterCollectionSpectro() {
    CollectionEtude e = descripteur<CSpectro>(kTypeSpectro, "Collection de données pour une étude de spectroscopie",
                                              WriteSpectroRow, ReadSpectroRow);
    e.ajouter = [](const std::string& path, CSimulation& s) {
        auto* spectro = dynamic_cast<CSpectro*>(&s);
        return spectro ? AddSpectro(path, *spectro) : -1;
    };
    RegisterCollectionEtude(std::move(e));
}

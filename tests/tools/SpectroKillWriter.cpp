// The writer and the checker of the spectro collection kill test (spectro_kill_test.py).
//
//   init  <collection> <spectra folder>            a new collection whose row 1 holds version 0
//   write <collection> <spectra folder> <first>    rewrites row 1 with versions first, first + 1, ... (even: 0,
//                                                  odd: 1), printing each number once its write has returned,
//                                                  until killed
//   check <collection> <spectra folder>            "ok <version>", or "mixed"/"lost" with the reason, exit 1
//
// Two versions differ in every part of a row and its file: name, grid, pKa, point count and absorbances, so
// that a row whose file comes from the other write is seen.

#include "core/collections/CollectionEtudes.h"
#include "core/collections/CollectionSpectro.h"
#include "core/collectionfiles/CollectionFile.h"
#include "core/studies/spectro/Spectro.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr int kPoints[2] = {1500, 1700};
constexpr double kAbsorbance[2] = {0.125, 0.25};
constexpr double kPremiere[2] = {300.0, 400.0};

class Muet : public CCollectionReporter {
public:
    void Log(const std::string&) override {}
    void Message(const std::string& texte) override { std::cerr << texte << '\n'; }
};

CSpectro version(int v) {
    CSpectro e;
    e.SetNom("Version " + std::to_string(v));
    CDataSpectro& d = e.GetDataSpectro();
    d.SetType(CDataSpectro::kIndicateur);
    d.SetPKa(v == 0 ? 4.0 : 9.0);
    for (const char* forme : {"acide", "base"}) {
        auto s = std::make_unique<CSpectre>();
        s->SetNom(forme);
        s->SetLambda(kPremiere[v], kPremiere[v] + kPoints[v] - 1, 1.0);
        for (int i = 0; i < kPoints[v]; ++i)
            s->AddAbsorbance(kAbsorbance[v]);
        d.Add(std::move(s));
    }
    return e;
}

int verifier(const std::string& chemin) {
    const auto lu = LoadSpectro(chemin, 1);
    if (!lu || lu->GetIDCollection() != 1) {
        std::cout << "lost: no row 1\n";
        return 1;
    }
    const std::string nom = lu->GetNom();
    const int v = nom == "Version 0" ? 0 : nom == "Version 1" ? 1 : -1;
    if (v < 0) {
        std::cout << "lost: row named '" << nom << "'\n";
        return 1;
    }
    const CDataSpectro& d = lu->GetDataSpectro();
    if (d.GetSize() != 2) {
        std::cout << "mixed: " << d.GetSize() << " spectra\n";
        return 1;
    }
    for (int i = 0; i < 2; ++i) {
        const CSpectre& s = *d.GetAt(i);
        if (s.GetNbPoints() == 0) {
            std::cout << "lost: version " << v << " has no absorbances\n";
            return 1;
        }
        if (s.GetNbPoints() != kPoints[v]) {
            std::cout << "mixed: version " << v << " with " << s.GetNbPoints() << " absorbances\n";
            return 1;
        }
        for (int p = 0; p < s.GetNbPoints(); ++p)
            if (s.GetAbsorbancePoint(p) != kAbsorbance[v]) {
                std::cout << "mixed: version " << v << " with absorbance " << s.GetAbsorbancePoint(p) << '\n';
                return 1;
            }
    }
    std::cout << "ok " << v << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: " << argv[0] << " init|write|check <collection> <spectra folder> [first]\n";
        return 2;
    }
    const std::string mode = argv[1];
    const std::string chemin = argv[2];
    Muet muet;
    SetCollectionReporter(&muet);
    SetDossierSpectres(argv[3]);
    RegisterCollectionsEtudes();
    if (mode == "init") {
        std::string erreur;
        if (!CopyCollectionTemplate(40, std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles", chemin, erreur)) {
            std::cerr << erreur << '\n';
            return 1;
        }
        CSpectro e = version(0);
        return AddSpectro(chemin, e) == 1 ? 0 : 1;
    }
    if (mode == "write" && argc >= 5) {
        std::cout << "ready" << std::endl;
        for (long k = std::atol(argv[4]);; ++k) {
            CSpectro e = version(static_cast<int>(k % 2));
            e.SetIDCollection(1);
            if (!ModifySpectro(chemin, 1, e)) {
                std::cerr << "write " << k << " failed\n";
                return 1;
            }
            std::cout << k << std::endl;
        }
    }
    if (mode == "check") return verifier(chemin);
    std::cerr << "unknown mode " << mode << '\n';
    return 2;
}

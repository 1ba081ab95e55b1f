#pragma once

#include "core/platform/Object.h"
#include "core/species/Quantite.h"

#include <string>

// One compound of the species database chosen for a solution, with its amount; or a whole mixture of a
// mixture collection (melange 1, amount of type 6), whose species are written in contenu.
class CSelection : public CObject {
    DECLARE_SERIAL(CSelection)
public:
    CSelection() = default;
    CSelection(const CSelection&) = default;
    CSelection& operator=(const CSelection&) = default;
    // A compound; its name is taken from the species database now.
    CSelection(int idCompose, int type, double a, double b, int cache);
    // A mixture of which volumeMl is taken. Its amounts are those of volumeReference mL of it; a reference
    // volume that is not positive is the one of the default collection's mixture of that ID.
    CSelection(int idCompose, std::string nom, std::string info, std::string contenu, double volumeMl,
               int cache, double volumeReference = 0.0);

    // A mixture's own name, else the database's name of the compound; a compound the database no longer has
    // keeps the name it was chosen under.
    std::string GetNom() const;
    // Concentration in mol/L of the compound's index-th species in a solution of that volume: the
    // compound's concentration times its number of units of that species. Takes the compound's molar mass
    // into the amount on the way; 0 for a compound the database does not have.
    double GetConcentrationEspece(int index, double volumeMl);
    // The compound's own concentration in mol/L, its molar mass taken from the database first.
    double GetConcentrationCompose(double volumeMl);

    void SetQuantite(int type, double a, double b, int cache) { m_quantite.Set(type, a, b, cache); }
    void GetQuantite(int& type, double& a, double& b, int& cache) const { m_quantite.Get(type, a, b, cache); }

    // Version 2, or 3 with the reference volume for a mixture whose volume is not 1000 mL; a version-1 record
    // takes its name from the database, records before version 3 have 1000 mL.
    void Serialize(CArchive& ar) override;

    int m_melange = 0;
    int m_idCompose = -1;
    CQuantite m_quantite;
    std::string m_nom;
    std::string m_contenu;
    std::string m_info;
    double m_volumeReference = 1000.0; // mL of a mixture that hold the amounts of contenu
};

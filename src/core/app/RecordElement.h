#pragma once

#include "core/app/Databases.h"
#include "core/platform/DaoRecordset.h"

#include <array>
#include <optional>
#include <string>

// The properties of one chemical element, as the table [Classification] of the main database holds them.
// Units: radii in nm, first ionisation potential in eV, electron affinity in kJ/mol (a text, values
// separated by ";"), temperatures in K, molar volume in cm3/mol. 0 stands for a value the table lacks.
struct InfoElement {
    double m_z = 0.0; // callers truncate it to an integer
    std::string m_symbole;
    std::string m_nom;  // French name
    std::string m_name; // English name
    double m_decouverte = 0.0;
    std::string m_etat; // at 298 K and 1 bar: "solide", "liquide" or "gaz"
    double m_abondance = 0.0;
    double m_masse = 0.0;
    double m_vMolaire = 0.0;
    double m_rAtomique = 0.0;
    double m_rCovalent = 0.0;
    double m_rVanDerWaals = 0.0;
    std::array<double, 8> m_rIonique{}; // charges -4 to -1, then +1 to +4
    double m_pi1 = 0.0;
    std::string m_ae;
    double m_electronegativite = 0.0;
    double m_densite = 0.0;
    double m_teb = 0.0;
    double m_tfus = 0.0;
    double m_conductiviteElectrique = 0.0;
    double m_conductiviteThermique = 0.0;
    double m_capaciteCalorifique = 0.0;

    // The ionic radius stored for a charge of -4 to 4 other than 0; 0 for any other charge.
    double RayonIonique(int charge) const;
};

// The recordset of [Classification], its columns bound to the members of InfoElement.
class CRecordElement : public CDaoRecordset, public InfoElement {
public:
    explicit CRecordElement(CDaoDatabase* database) : CDaoRecordset(database) {}

    static constexpr const char* kTable = "[Classification]";
    static constexpr const char* kQueryByZ = "GetElementByZ";             // parameter "z"
    static constexpr const char* kQueryBySymbole = "GetElementBySymbole"; // first parameter: the symbol

protected:
    std::string GetDefaultSQL() const override { return kTable; }
    void DoFieldExchange(CDaoFieldExchange& fx) override;
};

// The element of an atomic number or of a symbol (compared as written), or nothing when the table has no
// such row or cannot be read. By default they read the installed main database.
std::optional<InfoElement> FindElementByZ(int z, CDaoDatabase* database = GetMainDatabase());
std::optional<InfoElement> FindElementBySymbole(const std::string& symbole,
                                                CDaoDatabase* database = GetMainDatabase());

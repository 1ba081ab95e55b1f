#include "core/text/NombreChamp.h"

#include "core/text/NumberFormat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

// A field shows a typed value with its digits where its own decimals would round it, and a value a
// computation gave in its own notation: no noise digits from a unit conversion or from the arithmetic.
TEST(NombreChamp, TypedDigitsShown) {
    struct Cas {
        const char* nom;
        double x;
        std::string texte; // as the field's own notation writes x
        const char* attendu;
    };
    const double celsius317 = (31.7 + 273.0) - 273.0, celsius01 = (0.1 + 273.0) - 273.0;
    const Cas cas[] = {
        {"produit 0,0437 mol/L", 0.0437, FormatNombre(0.0437, 0, 3), "0.0437"},
        {"k3 0,0271", 0.0271, FormatNombre(0.0271, 0, 3), "0.0271"},
        {"négatif", -0.0437, FormatNombre(-0.0437, 0, 3), "-0.0437"},
        {"31,7 °C rendus par les kelvins", celsius317, FormatNombreFixe0(celsius317), "31.7"},
        {"0,1 °C rendus par les kelvins", celsius01, FormatNombreFixe0(celsius01), "0.1"},
        {"304,7 K", 304.7, FormatNombreFixe0(304.7), "304.7"},
        {"prise de 10,25 mL à une décimale", 10.25, FormatNombreFixe1(10.25), "10.25"},
        {"dix chiffres tapés", 0.0123456789, FormatNombre(0.0123456789, 0, 3), "0.0123456789"},
        {"petit, décimales fixes", 1.5e-5, FormatNombreFixe3(1.5e-5), "1.500E-005"},
        {"petit, cinq chiffres", 1.2345e-5, FormatNombre(1.2345e-5, 0, 3), "1.2345E-005"},
        {"grand, sans décimale", 1500.5, FormatNombreFixe0(1500.5), "1.5005E+003"},
        // What the field's decimals hold stays as the field writes it.
        {"0,5", 0.5, FormatNombre(0.5, 0, 3), "0.500"},
        {"12,5 à une décimale", 12.5, FormatNombreFixe1(12.5), "12.5"},
        {"zéro", 0.0, FormatNombre(0.0, 0, 3), "0.000"},
        {"25 °C", 298.0 - 273.0, FormatNombreFixe0(298.0 - 273.0), "25"},
        // Computed: the field's own notation.
        {"0,1 + 0,2", 0.1 + 0.2, FormatNombre(0.1 + 0.2, 0, 3), "0.300"},
        {"1/3", 1.0 / 3.0, FormatNombre(1.0 / 3.0, 0, 3), "0.333"},
        {"200/3 à une décimale", 200.0 / 3.0, FormatNombreFixe1(200.0 / 3.0), "66.7"},
        {"2/3 sans décimale", 2.0 / 3.0, FormatNombreFixe0(2.0 / 3.0), "1"},
        {"1/7 000", 1.0 / 7000.0, FormatNombre(1.0 / 7000.0, 0, 3), "1.429E-004"},
        {"onze chiffres", 0.012345678912, FormatNombre(0.012345678912, 0, 3), "0.012"},
        // A text that is no rounding of the value is the caller's: kept.
        {"cachée", 0.0271, "Cachée", "Cachée"},
        {"valeur par défaut", 7.5, "10", "10"},
        {"tapé avec une virgule", 0.044, "0,044", "0,044"},
        {"vide", 0.0437, "", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string montre = FormatNombreChamp(c.x, c.texte);
        EXPECT_EQ(montre, c.attendu);
        double lu = 0.0;
        if (montre != c.texte && LireNombreSaisi(montre, lu)) {
            EXPECT_NEAR(lu, c.x, 1e-12 * std::fabs(c.x));
        }
    }
    EXPECT_EQ(FormatNombreChamp(0.0437, 0, 3), "0.0437");
    EXPECT_EQ(FormatNombreChamp(std::numeric_limits<double>::quiet_NaN(), 0, 3),
              FormatNombre(std::numeric_limits<double>::quiet_NaN(), 0, 3));
}

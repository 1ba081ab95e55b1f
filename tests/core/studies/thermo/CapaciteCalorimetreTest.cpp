#include "core/studies/thermo/calorimetry/CapaciteCalorimetre.h"

#include <gtest/gtest.h>

TEST(CapaciteCalorimetre, ThreeMethodsAndTheirFailures) {
    // Reference: heat balance 0 = (C + V0 c)(Tf - T0) + heat of what was brought in, c = 4.18 J/(K.g).
    struct Cas {
        const char* nom;
        EtalonnageCalorimetre e;
        double attendu;
        const char* texte;
    };
    auto avec = [](auto f) {
        EtalonnageCalorimetre e;
        f(e);
        return e;
    };
    const Cas cas[] = {
        {"opening values: Tf = T0", EtalonnageCalorimetre{}, -418.0, "ERREUR"},
        {"100 mL at 60 °C, 40 °C reached", avec([](auto& e) { e.temperatureAtteinte = 40; }),
         -418.0 + 418.0 * 20 / 15, "139.3"},
        {"copper 100 g at 100 °C, 30 °C reached",
         avec([](auto& e) {
             e.methode = 1;
             e.temperatureAtteinte = 30;
         }),
         -418.0 + 100 * 0.38 * 70 / 5, "114.0"},
        {"100 Ohm, 0.1 A, 100 s, 26 °C reached",
         avec([](auto& e) {
             e.methode = 2;
             e.temperatureAtteinte = 26;
         }),
         -318.0, "ERREUR"},
        {"100 Ohm, 1 A, 100 s, 40 °C reached",
         avec([](auto& e) {
             e.methode = 2;
             e.intensite = 1;
             e.temperatureAtteinte = 40;
         }),
         -418.0 + 10000.0 / 15, "248.7"},
        {"12 V, 1 A, 100 s, 27 °C reached",
         avec([](auto& e) {
             e.methode = 2;
             e.modeElectrique = 1;
             e.intensite = 1;
             e.temperatureAtteinte = 27;
         }),
         -418.0 + 1200.0 / 2, "182.0"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const double capacite = CalculerCapaciteCalorimetre(c.e);
        EXPECT_NEAR(capacite, c.attendu, 1e-9);
        EXPECT_EQ(TexteCapaciteCalorimetre(capacite), c.texte);
    }
}

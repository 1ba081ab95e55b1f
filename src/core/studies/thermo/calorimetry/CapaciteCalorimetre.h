#pragma once

#include <string>

// The calibration of a calorimeter holding V0 mL of water at T0: heat brought by added water, by a hot piece
// of copper or by a current (through a resistance, or under a voltage), then the temperature Tf reached.
// One mL of water counts as one gram; temperatures in °C.
struct EtalonnageCalorimetre {
    static constexpr double kCapaciteEau = 4.18; // J/(K.g)
    double volumeInitialMl = 100.0, temperatureInitiale = 25.0;
    int methode = 0; // 0 added water, 1 copper, 2 current
    double volumeAjouteMl = 100.0, temperatureAjout = 60.0;
    double masseCuivre = 100.0, capaciteCuivre = 0.38, temperatureCuivre = 100.0;
    double intensite = 0.1, duree = 100.0;
    int modeElectrique = 0; // 0 resistance, 1 voltage
    double resistance = 100.0, tension = 12.0;
    double temperatureAtteinte = 25.0;
};

// The calorimeter's own heat capacity (J/K), the initial water taken off; negative when the data make no
// sense (a temperature reached equal to the initial one gives -V0 c).
double CalculerCapaciteCalorimetre(const EtalonnageCalorimetre& e);
// One decimal, or "ERREUR" for a negative capacity.
std::string TexteCapaciteCalorimetre(double capacite);

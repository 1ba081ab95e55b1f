#include "core/studies/thermo/calorimetry/CapaciteCalorimetre.h"

#include "core/text/NumberFormat.h"

double CalculerCapaciteCalorimetre(const EtalonnageCalorimetre& e) {
    const double c = EtalonnageCalorimetre::kCapaciteEau;
    double capacite = -e.volumeInitialMl * c;
    const double dt = e.temperatureAtteinte - e.temperatureInitiale;
    if (dt == 0.0) return capacite;
    switch (e.methode) {
    case 0:
        capacite -= e.volumeAjouteMl * c * (e.temperatureAtteinte - e.temperatureAjout) / dt;
        break;
    case 1:
        capacite -= e.masseCuivre * e.capaciteCuivre * (e.temperatureAtteinte - e.temperatureCuivre) / dt;
        break;
    case 2:
        capacite += (e.modeElectrique == 0 ? e.resistance * e.intensite * e.intensite : e.tension * e.intensite) *
                    e.duree / dt;
        break;
    default:
        break;
    }
    return capacite;
}

std::string TexteCapaciteCalorimetre(double capacite) {
    return capacite >= 0.0 ? FormatNombreFixe1(capacite) : "ERREUR";
}

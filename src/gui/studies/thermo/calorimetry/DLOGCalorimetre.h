#pragma once

#include "core/studies/thermo/calorimetry/CapaciteCalorimetre.h"
#include "gui/ui/ADDialog.h"

#include <map>
#include <vector>

class QLineEdit;
class QRadioButton;
class QWidget;

// "Détermination de la capacité du calorimètre": a calibration by added water, a hot piece of copper or a
// current, computed again at every change. "Valider" is offered only while the capacity is above 0.
class CDLOGCalorimetre : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 313;
    static constexpr int kHelpContext = 32500;
    enum : int {
        kVolumeInitial = 2033,
        kTemperatureInitiale = 2000,
        kMethodeEau = 2036,
        kMethodeCuivre = 2039,
        kMethodeCourant = 2041,
        kVolumeAjoute = 2037,
        kTemperatureAjout = 2038,
        kMasseCuivre = 1529,
        kCapaciteCuivre = 1530,
        kTemperatureCuivre = 2040,
        kIntensite = 1531,
        kDuree = 1836,
        kModeResistance = 2043,
        kModeTension = 2045,
        kResistance = 2044,
        kTension = 158,
        kTemperatureAtteinte = 1869,
        kResultat = 2046,
    };

    explicit CDLOGCalorimetre(QWidget* parent = nullptr);

    double GetCapacite() const { return m_capacite; }
    const EtalonnageCalorimetre& GetEtalonnage() const { return m_donnees; }
    QLineEdit* Champ(int id) const { return m_champs.at(id); }

public slots:
    void OnMethode();
    // Reads every field; a text that is no number yet leaves the last result.
    void ComputeCapacite();

private:
    QLineEdit* champ(int id, const QString& texte);
    void lierGroupe(int methode, std::vector<QWidget*> widgets);

    EtalonnageCalorimetre m_donnees;
    double m_capacite = 0.0;
    std::map<int, QLineEdit*> m_champs;
    std::map<int, std::vector<QWidget*>> m_groupes; // by method; 10 and 11 the two electric modes
    QRadioButton* m_methodes[3] = {};
    QRadioButton* m_modes[2] = {};
};

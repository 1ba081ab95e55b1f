#pragma once

#include "core/studies/kinetics/CinetiqueReaction.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"

class CTableCombo;
class CTableConstanteVitesse;
class CTableGrandeurEspece;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// "Caractéristiques de la cinétique étudiée": the reaction's name, balanced equation, phases, catalyst, rate
// law with its constants and activation energies, and the quantity followed. The equation and the law are
// checked when their fields are left; "Valider" is enabled only while both read. It edits a copy; the page
// takes GetSimulation() after "Valider".
class CDLOGCaracteristiquesCinetique : public CDLOGCaracteristiquesEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 390;
    static constexpr int kHelpContext = 20100;
    static constexpr const char* kMarqueEquation = " : erreur dans l'équation bilan !";
    static constexpr const char* kMarqueLoi = " : erreur dans la loi de vitesse !";
    static constexpr int kStatutVide = 100;
    enum : int {
        kNom = 1683, kEquation = 1984, kCatalyseur = 2255, kNomCatalyseur = 1985, kLoi = 2260,
        kTemperature = 2265, kUniteTemperature = 2269, kUniteTemps = 2261, kGrandeur = 2266, kEspece = 2278,
        kDosante = 2281, kReactionDosage = 2280, kEnthalpie = 2287, kCapacite = 2030,
    };

    explicit CDLOGCaracteristiquesCinetique(QWidget* parent = nullptr);

    void SetSimulation(const CCinetiqueReaction& reaction);
    // The phases of the grid are read once more for a heterogeneous reaction.
    const CCinetiqueReaction& GetSimulation();
    CSimulation& Simulation() override { return m_reaction; }
    const CCinetiqueReaction& GetCopie() const { return m_reaction; }

    int GetStatutEquation() const { return m_statutEquation; }
    int GetStatutLoi() const { return m_statutLoi; }
    void VerifierNom();
    void VerifierEquation();
    void VerifierLoiVitesse();
    void OnTypeReaction(int type);
    void OnCatalyseur();
    void OnSelGrandeur(int index);
    void OnSelEspece(int index);
    void OnTableModifiee(int notification);
    CTableCombo* GetTablePhases() const { return m_tablePhases; }
    CTableConstanteVitesse* GetTableConstantes() const { return m_tableConstantes; }
    CTableGrandeurEspece* GetTableGrandeurs() const { return m_tableGrandeurs; }

protected:
    void RestaurerInitiale() override;
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    bool ControlesAvantCollection() override;
    bool EditerCache() override;
    // A rate law typed again starts its constants afresh: the hidden ones keep, by name, the teacher's values.
    void GarderDonneesCachees(const CSimulation& source) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void appliquerDonneesCachees();
    void mettreAJourValidation();
    void remplirTableConstantes();
    void remplirListeEspeces();
    void remplirTableGrandeurs();
    void remplirTablePhases();
    void stockerDosage();
    bool lireTemperature();
    // The fields into the working copy; false only when one cannot be read (message shown).
    bool lireControles();
    int contexteAide(int id) const;

    CCinetiqueReaction m_reaction;
    CCinetiqueReaction m_reactionInitiale;
    bool m_loiCachee = false;
    bool m_constantesCachees = false;
    bool m_energiesCachees = false;
    int m_statutEquation = 1;
    int m_statutLoi = 1;
    bool m_chargement = false;

    QLineEdit* m_champNom;
    QLineEdit* m_champEquation;
    QButtonGroup* m_typeReaction;
    QCheckBox* m_caseCatalyseur;
    QLineEdit* m_champCatalyseur;
    QLineEdit* m_champLoi;
    QLineEdit* m_champTemperature;
    QComboBox* m_uniteTemperature;
    QComboBox* m_uniteTemps;
    QComboBox* m_grandeur;
    QLabel* m_labelEspece;
    QComboBox* m_espece;
    QLabel* m_labelDosante;
    QLineEdit* m_champDosante;
    QLabel* m_labelReaction;
    QLineEdit* m_champReaction;
    std::vector<QWidget*> m_thermiques;
    QLineEdit* m_champEnthalpie;
    QLineEdit* m_champCapacite;
    CTableCombo* m_tablePhases;
    CTableConstanteVitesse* m_tableConstantes;
    CTableGrandeurEspece* m_tableGrandeurs;
};

// The set-up dialog on a copy; true when the user validated (the study then replaced).
bool EditeCaracteristiquesCinetique(QWidget* parent, CCinetiqueReaction& reaction);

#pragma once

#include "core/studies/kinetics/CinetiqueReaction.h"
#include "gui/studies/kinetics/FormCinetiqueBase.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

// The experimental kinetics page: the reaction's species with their initial values, the catalyst, the time
// unit, temperature, pressure and volume, the followed quantity with its limit values, the sampling data and
// the maximum time, and the study's commands. The page owns its study; the document gets copies.
class CFormCinetique : public CFormCinetiqueBase {
    Q_OBJECT
public:
    static constexpr int kPageId = 277;
    static constexpr int kFormId = 379;
    static constexpr int kHelpContext = 20000;
    static constexpr int kEspecesMax = 6;
    int GetHelpContext() const override { return kHelpContext; }

    enum : int {
        kModeQuantite = 2174, kCatalyseur = 1892, kLabelCatalyseur = 1890, kUniteCatalyseur = 1891,
        kUniteTemps = 1864, kTemperature = 2000, kUniteTemperature = 1867, kPression = 1996, kUnitePression = 1868,
        kVolume = 2033, kUniteVolume = 1869, kTitre = 1897, kUnite = 1898, kValeurInitiale = 1106,
        kValeurFinale = 1107, kPrise = 2185, kConcentrationDosante = 2186, kDosante = 2182, kTempsMax = 1894,
        kUniteTempsMax = 1838, kPremierNom = 1839, kPremierSigne = 1846, kPremiereValeur = 1851,
    };

    CFormCinetique(CPageFrame* frame, QWidget* parent = nullptr);

    CSimulation& Simulation() override { return m_reaction; }
    const CCinetiqueReaction& GetReaction() const { return m_reaction; }
    CCinetiqueReaction& GetReaction() { return m_reaction; }
    static int HelpContextOf(int controlId) { return ContexteAideCommun(controlId, kHelpContext); }

    void AfficherEquation();
    void AfficherValeursLimites();
    void MettreAJourControles();
    void OnCalculPonctuel() override;

protected:
    bool CopierSimulation(const CSimulation& source) override;
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    bool CalculerPourTracer() override;
    bool EditerCaracteristiques() override;
    std::string PrefixeLog() const override { return "Simulation cinétique : "; }
    int AfficherResultats(std::vector<std::string>& titres, matrice& table) override;
    int ContexteAide(int controlId) const override { return HelpContextOf(controlId); }
    std::string MessageMemoirePleine() const override;
    void Disposer() override;
    std::unique_ptr<CDLOGReseauCinetiqueBase>
    CreerDialogueReseau(const CDataReseau& reseau, const std::vector<std::string>& noms,
                        const std::vector<double>& valeurs) override;
    std::unique_ptr<CDLOGGraphe3DCinetiqueBase>
    CreerDialogueSurface(const CDataReseau3D& surface, const std::vector<std::string>& noms,
                         const std::vector<double>& valeurs) override;
    void GetParametres(std::vector<std::string>& noms, std::vector<double>& valeurs,
                       std::vector<bool>& caches) const override;
    std::string EtudeIncomplete() const override;
    int CalculerReseau() override;
    int CalculerSurface() override;
    void RecalculerEtude() override;

private:
    void creerControles();
    QLineEdit* edit(int id, QWidget* parent);
    // The field's value into the model; false (message, focus back, model kept) for a text that is neither a
    // number nor, for the formula fields, an expression.
    bool lireChamp(QLineEdit* champ, bool silencieux);
    void ecrireUnites();

    CCinetiqueReaction m_reaction;
    QWidget* m_zone = nullptr;
    std::array<QLabel*, kEspecesMax> m_noms{};
    std::array<QLabel*, kEspecesMax - 1> m_signes{};
    std::array<QLineEdit*, kEspecesMax> m_valeurs{};
    QComboBox* m_modeQuantite = nullptr;
    QLabel* m_labelCatalyseur = nullptr;
    QLineEdit* m_catalyseur = nullptr;
    QLabel* m_uniteCatalyseur = nullptr;
    QComboBox* m_uniteTemps = nullptr;
    std::vector<QWidget*> m_temperature;
    QLineEdit* m_editTemperature = nullptr;
    QComboBox* m_uniteTemperature = nullptr;
    std::vector<QWidget*> m_pression;
    QLineEdit* m_editPression = nullptr;
    QComboBox* m_unitePression = nullptr;
    std::vector<QWidget*> m_volume;
    QLineEdit* m_editVolume = nullptr;
    QComboBox* m_uniteVolume = nullptr;
    QLabel* m_titre = nullptr;
    QLabel* m_unite = nullptr;
    QLabel* m_g0 = nullptr;
    QLabel* m_gfin = nullptr;
    std::vector<QWidget*> m_prelevement;
    // The followed quantity's title, unit and limits: nothing to show before a reaction follows one.
    std::vector<QWidget*> m_grandeurSuivie;
    QLineEdit* m_prise = nullptr;
    QLabel* m_dosante = nullptr;
    QLineEdit* m_concentrationDosante = nullptr;
    QLineEdit* m_tempsMax = nullptr;
    QLabel* m_uniteTempsMax = nullptr;
};

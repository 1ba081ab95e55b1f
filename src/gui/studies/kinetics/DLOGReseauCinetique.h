#pragma once

#include "core/graph2d/DataAxe.h"
#include "gui/studies/common/DLOGReseau.h"

#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The family dialogs of the two kinetics studies: above the common frame, the curve drawn against time (the
// quantity, its logarithm, inverse, derivative, a personal function and, for one reaction, G(t + delta t)
// against G(t)), written into the family graph's axes.
class CDLOGReseauCinetiqueBase : public CDLOGReseau {
    Q_OBJECT
public:
    int GetChoix() const { return m_choix; }
    void SetChoix(int choix);
    QLineEdit* GetFonction() const { return m_fonction; }

protected:
    CDLOGReseauCinetiqueBase(bool mecanisme, int templateId, const QString& titre, int helpContext, QWidget* parent);
    void ChargeGrandeur() override;
    bool VerifieGrandeur() override;
    void OnChoixCourbe();
    // The choice that plots the user's own function of time.
    int ChoixPersonnelle() const { return m_mecanisme ? 4 : 5; }
    // The species a mechanism's personal function names C1...
    virtual int NbEspeces() const { return 0; }

    bool m_mecanisme;
    CDataAxe m_axeSauve;
    int m_choix = 0;
    QGroupBox* m_groupeCourbe;
    QButtonGroup* m_radios;
    QLineEdit* m_fonction;
    QLabel* m_aideFonction;
};

class CDLOGReseauCinetique : public CDLOGReseauCinetiqueBase {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 404;
    static constexpr int kHelpContext = 20800;

    explicit CDLOGReseauCinetique(QWidget* parent = nullptr);
    void SetDonnees(const CDataReseau& reseau, const std::vector<std::string>& noms, const std::vector<double>& valeurs,
                    const std::string& grandeur, const std::string& uniteTemps);
    QLineEdit* GetDeltaT() const { return m_deltaT; }

protected:
    void InitialiseGrandeur() override;
    void ChargeGrandeur() override;
    bool VerifieGrandeur() override;
    void EcritGrandeur() override;

private:
    std::string m_grandeur;
    double m_dt = 0.0;
    QLabel* m_libelleDeltaT;
    QLineEdit* m_deltaT;
    QComboBox* m_uniteDeltaT;
};

class CDLOGReseauMecanisme : public CDLOGReseauCinetiqueBase {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 406;
    static constexpr int kHelpContext = 21800;

    explicit CDLOGReseauMecanisme(QWidget* parent = nullptr);
    void SetDonnees(const CDataReseau& reseau, const std::vector<std::string>& noms, const std::vector<double>& valeurs,
                    const std::vector<std::string>& especes);
    int GetEspece() const;
    QComboBox* GetListeEspeces() const { return m_especes; }

protected:
    void InitialiseGrandeur() override;
    void ChargeGrandeur() override;
    void EcritGrandeur() override;
    int NbEspeces() const override { return static_cast<int>(m_nomsEspeces.size()); }

private:
    std::vector<std::string> m_nomsEspeces;
    QComboBox* m_especes;
};

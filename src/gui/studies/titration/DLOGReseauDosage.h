#pragma once

#include "gui/studies/common/DLOGReseau.h"

#include <string>
#include <vector>

class CGroupeAbscisseDosage;
class CPanneauGrandeurDosage;

// The family dialogs of the acid-base and redox titrations: the frame on the second tab, the quantity drawn
// (written into the family graph's axes as the titration's graph dialogs write it) on the first.
class CDLOGReseauDosageAcideRedox : public CDLOGReseau {
    Q_OBJECT
public:
    // The spare texts, units and codes the page gives are not shown.
    void SetDonnees(const CDataReseau& reseau, const std::vector<std::string>& premiere,
                    const std::vector<std::string>& noms, const std::vector<std::string>& unites,
                    const std::vector<int>& codes, const std::vector<double>& valeurs,
                    const std::vector<std::string>& especes, const std::vector<std::string>& combines,
                    const std::vector<std::string>& indicateurs);

    CPanneauGrandeurDosage* GetPanneau() const { return m_panneau; }
    CGroupeAbscisseDosage* GetAbscisse() const { return m_abscisse; }

protected:
    CDLOGReseauDosageAcideRedox(bool redox, int templateId, const QString& titre, int helpContext, int notification,
                                QWidget* parent);
    void InitialiseGrandeur() override;
    void ChargeGrandeur() override;
    bool VerifieGrandeur() override;
    void EcritGrandeur() override;

private:
    CPanneauGrandeurDosage* m_panneau;
    CGroupeAbscisseDosage* m_abscisse;
    std::vector<std::string> m_especes;
    std::vector<std::string> m_combines;
    std::vector<std::string> m_indicateurs;
};

class CDLOGReseauDosageAcide : public CDLOGReseauDosageAcideRedox {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 435;
    static constexpr int kHelpContext = 10800;
    explicit CDLOGReseauDosageAcide(QWidget* parent = nullptr);
};

class CDLOGReseauDosageRedox : public CDLOGReseauDosageAcideRedox {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 432;
    static constexpr int kHelpContext = 10810;
    explicit CDLOGReseauDosageRedox(QWidget* parent = nullptr);
};

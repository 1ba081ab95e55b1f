#pragma once

#include "gui/studies/common/DLOGReseau.h"

#include <string>
#include <vector>

class CGroupeAbscisseDosage;
class CPanneauGrandeurDosageAutomatique;

// The family dialog of the general titration: the frame on the second tab, the quantity drawn (a list of
// quantities, their variants and a grid of percentages) on the first.
class CDLOGReseauDosageAutomatique : public CDLOGReseau {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 454;
    static constexpr int kHelpContext = 10820;

    explicit CDLOGReseauDosageAutomatique(QWidget* parent = nullptr);

    // The species are the problem's labels with a concentration (free species first, then complexes); the
    // combined-quantity list gives per species then precipitate the free species it holds.
    void SetDonnees(const CDataReseau& reseau, const std::vector<std::string>& premiere,
                    const std::vector<std::string>& noms, const std::vector<std::string>& unites,
                    const std::vector<int>& codes, const std::vector<double>& valeurs,
                    const std::vector<std::string>& especes, const std::vector<std::string>& complexes,
                    const std::vector<std::string>& precipites, const std::vector<std::string>& combines,
                    const std::vector<std::string>& indicateurs);

    CPanneauGrandeurDosageAutomatique* GetPanneau() const { return m_panneau; }
    CGroupeAbscisseDosage* GetAbscisse() const { return m_abscisse; }

protected:
    void InitialiseGrandeur() override;
    void ChargeGrandeur() override;
    bool VerifieGrandeur() override;
    void EcritGrandeur() override;

private:
    CPanneauGrandeurDosageAutomatique* m_panneau;
    CGroupeAbscisseDosage* m_abscisse;
    std::vector<std::string> m_especes;
    std::vector<std::string> m_complexes;
    std::vector<std::string> m_precipites;
    std::vector<std::string> m_combines;
    std::vector<std::string> m_indicateurs;
};

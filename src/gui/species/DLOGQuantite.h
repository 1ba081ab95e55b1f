#pragma once

#include "core/species/Quantite.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// "Quantité à introduire": the amount of one substance put into a solution, as a concentration, a number
// of moles, a volume of a solution or a mass, and whether students see it.
class CDLOGQuantite : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 342;
    explicit CDLOGQuantite(QWidget* parent = nullptr);

    // Before the dialog is shown. A student sees neither a hidden amount nor the box that hides it; `toutCache`
    // hides the amount from a student whatever its own mark (a list whose every amount is hidden).
    void SetQuantite(int type, double a, double b, int cache, const std::string& nom, double masseMolaire,
                     bool toutCache = false);
    // After "Valider".
    void GetQuantite(int& type, double& a, double& b, int& cache);
    // The texts into the quantity by the current way; false (message shown) when a text holds no number. A
    // hidden amount is left as it was.
    bool LireControles();

public slots:
    void OnChangeType(int index);
    void accept() override;

private:
    void AfficherTextes(int index, bool ouverture);

    CQuantite m_quantite;
    CQuantite m_ouverture; // as the dialog opened on it
    int m_indexOuverture = -1;
    std::string m_nom;
    int m_indexType = -1;
    bool m_valeurCachee = false;
    QComboBox* m_type;
    QLineEdit* m_valeur;
    QLabel* m_unite;
    QLineEdit* m_concentration;
    QLabel* m_unite2;
    QCheckBox* m_cache;
};

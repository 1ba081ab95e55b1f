#pragma once

#include "core/simulation/DataReseau3D.h"
#include "gui/ui/ADDialog.h"

#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The 3D surface dialogs of the two kinetics studies: the quantity over time (x) and over the values of one
// of the study's parameters (y). They fill the study's surface settings and compute nothing.
class CDLOGGraphe3DCinetiqueBase : public CADDialog {
    Q_OBJECT
public:
    // The surface built from the controls (after "Valider").
    const CDataReseau3D& GetReseau3D();
    int GetChoix() const { return m_choix; }
    void SetChoix(int choix);
    QComboBox* GetParametre() const { return m_parametre; }
    QLineEdit* Champ(int id) const;
    QPushButton* GetValider() const { return m_valider; }
    void ActualiserValider();
    // The whole list of the study's parameters as the list shows them, those a student is kept
    // from marked, which keep their place but cannot be the second parameter; `varie` is the hidden one the
    // surface varies (or -1), which the list then shows chosen. SetDonnees gets the parameters shown alone.
    void SetParametresCaches(const std::vector<std::string>& noms, const std::vector<bool>& caches, int varie);
    // The checks' messages, shown one after the other; false when any failed.
    bool VerifierDonnees();

public slots:
    void OnRevenir();
    void accept() override;

protected:
    CDLOGGraphe3DCinetiqueBase(bool mecanisme, int templateId, const QString& titre, int helpContext, QWidget* parent);
    void setDonnees(const CDataReseau3D& reseau, const std::vector<std::string>& noms,
                    const std::vector<double>& valeurs);
    void actualiserVisibilite();
    // The parameter shown that the list has chosen, -1 for none; whether it has chosen a hidden one.
    int parametreChoisi() const;
    bool cacheChoisi() const;
    void remplirListe();
    virtual std::string titre() const = 0;
    virtual int code2() const { return 0; }
    virtual void chargerEspece() {}
    // The species a mechanism's personal function names C1...
    virtual int nbEspeces() const { return 0; }

    bool m_mecanisme;
    CDataReseau3D m_reseau;
    CDataReseau3D m_sauve;
    std::vector<std::string> m_noms;
    std::vector<std::string> m_nomsComplets;
    std::vector<bool> m_caches;
    int m_varieCache = -1;
    // Per entry of the list: -1 "???", a parameter shown by its place among them, -k - 2 the hidden parameter k.
    std::vector<int> m_entrees;
    QLabel* m_libelleCache;
    int m_choix = 0;
    QGroupBox* m_groupe;
    QButtonGroup* m_radios;
    QLineEdit* m_fonction;
    QLabel* m_aide;
    QComboBox* m_parametre;
    QLabel* m_variable;
    QLabel* m_a;
    QLineEdit* m_debut;
    QLineEdit* m_fin;
    QRadioButton* m_parNombre;
    QRadioButton* m_parPas;
    QLineEdit* m_nombre;
    QLineEdit* m_pas;
    QPushButton* m_valider;
};

class CDLOGGraphe3DCinetique : public CDLOGGraphe3DCinetiqueBase {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 405;
    static constexpr int kHelpContext = 20900;
    explicit CDLOGGraphe3DCinetique(QWidget* parent = nullptr);
    void SetDonnees(const CDataReseau3D& reseau, const std::vector<std::string>& noms,
                    const std::vector<double>& valeurs, const std::string& symbole);

protected:
    std::string titre() const override;

private:
    std::string m_symbole;
};

class CDLOGGraphe3DMecanisme : public CDLOGGraphe3DCinetiqueBase {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 421;
    static constexpr int kHelpContext = 21900;
    explicit CDLOGGraphe3DMecanisme(QWidget* parent = nullptr);
    void SetDonnees(const CDataReseau3D& reseau, const std::vector<std::string>& noms,
                    const std::vector<double>& valeurs, const std::vector<std::string>& especes);
    QComboBox* GetEspeces() const { return m_especes; }

protected:
    std::string titre() const override;
    int code2() const override;
    void chargerEspece() override;
    int nbEspeces() const override { return static_cast<int>(m_nomsEspeces.size()); }

private:
    std::vector<std::string> m_nomsEspeces;
    QComboBox* m_especes;
};

#pragma once

#include "gui/ui/ADDialog.h"

#include <memory>

class CSimulation;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What every study's set-up dialog does alike. It works on a working copy of the study, the caller's copy
// staying untouched until "Valider"; "Revenir" goes back to the copy it was given, "Nouvelle simulation"
// starts from an empty study, "Annuler" discards all. The buttons are made here; the study places them
// among its own controls.
//
// In student mode a value the study's code hides is never shown and never replaced: the dialog keeps the
// study its values came from (the copy it was given, the study loaded from the collection, the new one), and
// "Valider" puts every hidden value back from it, whatever a button did to the controls in between.
class CDLOGCaracteristiquesEtude : public CADDialog {
    Q_OBJECT
public:
    enum : int {
        kNouvelle = 1080,
        kMessage = 1088,
        kBaseDonnees = 1087,
        kCollection = 1961,
        kCache = 1962,
        kRevenir = 3032,
    };

    int GetCodeEtude() const { return m_codeEtude; }
    // The working copy.
    virtual CSimulation& Simulation() = 0;

    // "Valider" ends the dialog only when the controls make a study that passes its check.
    void accept() override;

public slots:
    void OnRevenir();
    void OnNouvelleSimulation();
    void OnMessage();
    // Refused in student mode: a student could otherwise clear what the teacher hid.
    void OnCache();
    void OnCollection();
    virtual void OnBaseDeDonnees();

protected:
    CDLOGCaracteristiquesEtude(int templateId, int codeEtude, QWidget* parent);

    QVBoxLayout* GetContenu() const { return m_contenu; }
    QPushButton* BoutonDe(int id) const;
    // The row most studies open with, so that the name and its two buttons sit alike everywhere: "Nom de la
    // simulation :", its field (1683), "Nouvelle simulation" and the message button; the field is returned.
    QLineEdit* AjouterLigneNom();
    // The controls written from the working copy, then the study's alert.
    void EcrireControles();

    // --- the study's hooks ---
    // The working copy becomes the copy the dialog was given.
    virtual void RestaurerInitiale() = 0;
    virtual void SimulationVersControles() = 0;
    // Reads the controls into the working copy and runs the study's check; false (messages shown) stops.
    virtual bool ControlesVersSimulation() = 0;
    // What "Collection..." reads first; by default the same as "Valider". A study whose collection may be opened
    // while the study is still incomplete (to load one) stops only on a field it cannot read.
    virtual bool ControlesAvantCollection() { return ControlesVersSimulation(); }
    // The study's hidden-data dialog on the working copy; by default the buttons-only one.
    virtual bool EditerCache();
    // What the study does after "Revenir" and after "Nouvelle simulation" besides the controls.
    virtual void ApresRevenir() {}
    virtual void ApresNouvelle() {}
    // Student mode, after the controls were read on "Valider": each value the working copy's code hides takes
    // the value source holds for the same entry (species, equilibrium, constant...). source is of the study's
    // class. By default the study hides nothing its controls could replace.
    virtual void GarderDonneesCachees(const CSimulation& source) { (void)source; }

private:
    // The working copy becomes the study whose hidden values hold.
    void retenirSource();

    int m_codeEtude;
    QVBoxLayout* m_contenu;
    std::unique_ptr<CSimulation> m_source;
};

#pragma once

#include "core/studies/crystal/Cristal.h"
#include "core/studies/crystal/DialoguesCristal.h"
#include "gui/ui/ADDialog.h"

class CTableCristal;
class QLabel;

// "Options d'affichage du cristal": every atom by distance from the chosen one, with its colour and
// visibility; "Valider" hands the edited atoms table back.
class CDLOGCristalVoisins : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 460;
    static constexpr int kHelpContext = 50301;
    explicit CDLOGCristalVoisins(QWidget* parent = nullptr);
    void SetCristal(const CCristal& cristal, const std::string& titre, int choisi);
    CTableCristal* GetTable() const { return m_table; }
    const matrice& GetAtomes() const;
    // False when the order could not be built (message shown): the dialog then ends as cancelled.
    bool Revenir();
    void accept() override;

private:
    CCristal m_cristal;
    CCristal m_initial;
    int m_choisi = -1;
    CTableCristal* m_table = nullptr;
};

// "Distance entre les atomes sélectionnés": the two atoms, their distance and the sums of their radii.
class CDLOGDistanceAtomes : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 458;
    explicit CDLOGDistanceAtomes(const DistanceAtomes& distance, QWidget* parent = nullptr);
    // The text shown beside a control id 1303 … 1309.
    QString Texte(int id) const;
};

// The crystal's dialogs as the 3D page's commands open them; installed once at start-up.
class CDialoguesCristalGui : public CDialoguesCristal {
public:
    void AfficheDistance(const DistanceAtomes& distance) override;
    bool AfficheVoisins(const CCristal& cristal, const std::string& titre, int ligne, matrice& atomes) override;
};
void InstallerDialoguesCristal();

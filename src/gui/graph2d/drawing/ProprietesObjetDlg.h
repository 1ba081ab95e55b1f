#pragma once

#include "core/drawing/ProprietesObjet.h"
#include "gui/ui/ADDialog.h"

#include <memory>

class CArrowPicker;
class CChampEntier;
class CColourPicker;
class CDrawObj;
class CLinePicker;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QScrollBar;

// The property dialog of one shape, line, arrow or text box: loaded from the object, stored back into it
// after "Valider"; "Revenir" shows again the object as it was at the first load.
class CDLOGProprietesObjet : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kRevenirId = 3032;

    CDLOGProprietesObjet(SorteProprietes sorte, QWidget* parent = nullptr);
    ~CDLOGProprietesObjet() override;

    // With premier set, the object is first kept as it is, for "Revenir".
    void Load(const CDrawObj& object, bool premier);
    void Store(CDrawObj& object) const;
    void Revenir();
    // The values the controls show.
    ProprietesObjet Valeurs() const;

    CColourPicker* m_remplissage = nullptr;
    CColourPicker* m_trait = nullptr;
    CLinePicker* m_style = nullptr;
    CChampEntier* m_epaisseur = nullptr;
    QScrollBar* m_transparence = nullptr;
    CArrowPicker* m_flecheDebut = nullptr;
    CArrowPicker* m_flecheFin = nullptr;
    CChampEntier* m_tailleDebut = nullptr;
    CChampEntier* m_tailleFin = nullptr;
    QLineEdit* m_texte = nullptr;
    QComboBox* m_alignement = nullptr;
    QComboBox* m_bordure = nullptr;
    QFontComboBox* m_police = nullptr;
    QComboBox* m_taille = nullptr;
    CColourPicker* m_couleurTexte = nullptr;

private:
    void Afficher(const ProprietesObjet& p);
    SorteProprietes m_sorte;
    std::unique_ptr<CDrawObj> m_clone;
    ProprietesObjet m_valeurs;
};

class CDLOGProprietesRectangle : public CDLOGProprietesObjet {
    Q_OBJECT
public:
    explicit CDLOGProprietesRectangle(QWidget* parent = nullptr)
        : CDLOGProprietesObjet(SorteProprietes::forme, parent) {}
};
class CDLOGProprietesLigne : public CDLOGProprietesObjet {
    Q_OBJECT
public:
    explicit CDLOGProprietesLigne(QWidget* parent = nullptr) : CDLOGProprietesObjet(SorteProprietes::ligne, parent) {}
};
class CDLOGProprietesFleche : public CDLOGProprietesObjet {
    Q_OBJECT
public:
    explicit CDLOGProprietesFleche(QWidget* parent = nullptr)
        : CDLOGProprietesObjet(SorteProprietes::fleche, parent) {}
};
class CDLOGProprietesTexte : public CDLOGProprietesObjet {
    Q_OBJECT
public:
    explicit CDLOGProprietesTexte(QWidget* parent = nullptr) : CDLOGProprietesObjet(SorteProprietes::texte, parent) {}
};

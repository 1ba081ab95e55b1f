#pragma once

#include "core/graph2d/PresentationEchelles.h"
#include "gui/ui/ADDialog.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Automatic or imposed bounds of the horizontal, main vertical and secondary vertical axes.
class CDLOGEchelle : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 227;
    static constexpr int kHelpContext = 1227;

    explicit CDLOGEchelle(QWidget* parent = nullptr);

    void SetEchelles(const CEchellesGraphe& echelles);
    // Modes and bounds chosen (after "Valider").
    const CEchellesGraphe& GetEchelles() const { return m_echelles; }

    QWidget* Controle(int id) const;
    QGroupBox* Groupe(int axe) const { return m_groupes[static_cast<std::size_t>(axe)]; }

public slots:
    void OnRevenir();
    void accept() override;

private:
    void OnRadio(int axe);

    CEchellesGraphe m_echelles;
    CEchellesGraphe m_initiales;
    std::array<QGroupBox*, 3> m_groupes{};
    std::array<QRadioButton*, 3> m_automatique{};
    std::array<QRadioButton*, 3> m_imposee{};
    std::array<std::array<QWidget*, 4>, 3> m_bornes{}; // label, edit, label, edit
    std::array<QLineEdit*, 3> m_min{};
    std::array<QLineEdit*, 3> m_max{};
};

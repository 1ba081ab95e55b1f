#pragma once

#include "core/drawing/FillEffects.h"
#include "core/platform/Geometry.h"
#include "gui/ui/PickerButton.h"

#include <QString>

#include <functional>
#include <optional>

// The button that shows a colour or a fill and opens the colour pop-up. "Automatique" is the colour
// 0xFF000000.
class CColourPicker : public CPickerButton {
    Q_OBJECT
public:
    static constexpr COLORREF kAutomatic = 0xFF000000;
    static constexpr int kSelChange = 2025;
    static constexpr int kDropDown = 2026;
    static constexpr int kCloseUp = 2027;
    static constexpr int kSelEndOk = 2028;
    static constexpr int kSelEndCancel = 2029;
    enum SelectionMode { kTextColour = 1, kBackgroundColour = 2 };

    explicit CColourPicker(QWidget* parent = nullptr);

    COLORREF GetColour() const;
    void SetColour(COLORREF colour);

    COLORREF m_crColourBk;
    COLORREF m_crColourText;
    int m_nSelectionMode = kBackgroundColour;
    QString m_strDefaultText = QStringLiteral("Automatique");
    QString m_strCustomText = QStringLiteral("Plus de couleurs...");
    QString m_strEffectsText = QStringLiteral("Effets...");
    QString m_strTransparentText = QStringLiteral("Transparent");
    bool m_bTransparent = false;
    // The pop-up offers the program's named colours (French names) instead of its own table.
    bool m_bCouleursNommees = false;
    int m_nEffectsPages = FillEffectsValues::kGradientPage | FillEffectsValues::kPatternPage |
                          FillEffectsValues::kPicturePage;
    // Fill type, the two colours and the members of hatches, pictures and gradients.
    FillSettings m_fill;

protected:
    quint32 PickerValue() const override { return GetColour(); }
    void SetPickerValue(quint32 value) override { SetColour(value); }
    void OpenPopup(QPoint screenPoint) override;
    void DrawFace(QPainter& painter, const QRect& face) override;
};

// Moves the colour between the picker and a variable: save reads it, load sets it.
void DDX_ColourPicker(bool save, CColourPicker& picker, COLORREF& colour);

// The system colour dialog, open on the initial colour; nothing when cancelled. Tests replace it.
using ColourDialogRunner = std::function<std::optional<COLORREF>(COLORREF initial, QWidget* parent)>;
ColourDialogRunner SetColourDialogRunner(ColourDialogRunner runner);
std::optional<COLORREF> RunColourDialog(COLORREF initial, QWidget* parent);

#pragma once

#include "core/platform/Geometry.h"

#include <QWidget>

class CArrowPicker;
class CColourPicker;
class CDrawObj;
class CLinePicker;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QSpinBox;

// The property page "Line / Border" of a drawing object: dash style, arrow heads (lines only), colours
// and fills of the outline and the inside, width, arrow sizes and transparency. The drawing layer puts it
// in the object's property sheet: ReadDrawObj before the sheet opens, WriteDrawObj after OK.
class CLineProperty : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 182;
    // The class library's numbering of dialog help: 0x20000 + the template.
    static constexpr int kHelpContext = 0x20000 + kTemplateId;
    static constexpr const char* kTitle = "Line / Border";

    explicit CLineProperty(QWidget* parent = nullptr);

    void ReadDrawObj(const CDrawObj& object);
    void WriteDrawObj(CDrawObj& object);
    // Moves the values between the controls and the members: save reads the controls. False when the
    // transparency is not a number from 0 to 100 (the field then gets the focus and a message).
    bool UpdateData(bool save);

    // Controls, by their ids: 1017 line, 1010 begin arrow, 1011 end arrow, 1000 fill colour, 1001 line
    // colour, 1012 fill choice, 1020 width, 1018 and 1019 arrow sizes, 1024 "Round Pen", 1009 and 1111
    // transparency.
    CLinePicker* m_linePicker;
    CArrowPicker* m_beginArrowPicker;
    CArrowPicker* m_endArrowPicker;
    CColourPicker* m_fillPicker;
    CColourPicker* m_lineColourPicker;
    QRadioButton* m_fillRadio;
    QRadioButton* m_noFillRadio;
    QSpinBox* m_widthEdit;
    QSpinBox* m_beginSizeEdit;
    QSpinBox* m_endSizeEdit;
    QCheckBox* m_roundPenCheck;
    QLineEdit* m_transparencyEdit;
    QScrollBar* m_transparencyBar;

    int m_nFill = 1;
    int m_nLineWidth = 0;
    int m_nBeginArrowSize = 0;
    int m_nEndArrowSize = 0;
    bool m_bRoundPen = false;
    int m_nTransparency = 0;
    COLORREF m_crFill = RGB(255, 255, 255);
    COLORREF m_crLine = RGB(0, 0, 0);
    int m_nDashStyle = 0;
    int m_nDashCap = 0;
    int m_nBeginArrow = 0;
    int m_nEndArrow = 0;
    bool m_bIsLine = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void EnableArrows();
    void WriteTransparencyText();
};

#pragma once

#include <QTextCharFormat>
#include <QTextEdit>

#include <string>
#include <string_view>
#include <vector>

// The edit control of formatted texts: its whole content goes in and out as RTF, and the selected
// paragraphs are centred, left-aligned or bulleted in one call.
class CAutoRichEditCtrl : public QTextEdit {
    Q_OBJECT
public:
    explicit CAutoRichEditCtrl(QWidget* parent = nullptr);

    std::string GetRTF() const;
    // Replaces the whole content.
    void SetRTF(std::string_view rtf);

    // The character format shared by the whole selection: a property that varies inside it is left out.
    QTextCharFormat GetSelCharFormat() const;

    void SetParagraphCenter();
    void SetParagraphLeft();
    // Bullets off sets both indents to 0; bullets on keeps the start indent and gives a hanging first line
    // of 4 twips when there was none.
    void ToggleBullets();
    bool IsBulleted() const;

    // Kept for the pages that own the control; the control itself never uses it.
    std::vector<std::string> m_textes;

private:
    void SetSelectedAlignment(Qt::Alignment alignment);
};

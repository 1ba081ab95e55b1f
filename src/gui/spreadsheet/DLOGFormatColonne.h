#pragma once

#include "gui/ui/ADDialog.h"

#include <string>

class QButtonGroup;
class QComboBox;

// "Format de la colonne du tableur": a column's alignment (push-like "Gauche", "Centre", "Droite") and its
// number format, chosen in a list or typed and taken as typed.
class CDLOGFormatColonne : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 427;
    static constexpr int kHelpContext = 60300;

    explicit CDLOGFormatColonne(QWidget* parent = nullptr);

    void SetFormat(int alignement, const std::string& format);
    void GetFormat(int& alignement, std::string& format) const;

    QButtonGroup* GetAlignements() const { return m_alignements; }
    QComboBox* GetListeFormats() const { return m_formats; }

public slots:
    void OnRevenir();
    void accept() override;

private:
    QButtonGroup* m_alignements;
    QComboBox* m_formats;
    int m_alignement = -1;
    std::string m_format;
    int m_alignementInitial = 0;
    std::string m_formatInitial;
};

#pragma once

#include "gui/ui/ADDialog.h"

#include <vector>

class QAbstractButton;
class QVBoxLayout;

inline constexpr const char* kMessageCacheReserveProf =
    "Les données cachées ne peuvent être modifiées qu'en mode professeur : l'opération est refusée.";

// "Données à cacher en mode élève" of any study: the four buttons, the help of the study (its code × 1000 +
// 400), the options that only a teacher may change. A study with options gives them and the two steps that
// read them from its working copy and write them back; "Revenir" starts again from the initial copy.
class CDLOGCacheEtude : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kRevenirId = 3032;

    int GetCodeEtude() const { return m_codeEtude; }

public slots:
    void OnRevenir();

public:
    void accept() override;

protected:
    CDLOGCacheEtude(int templateId, int codeEtude, QWidget* parent);
    // The layout above the band, where the study puts its options.
    QVBoxLayout* GetContenu() const { return m_contenu; }
    // An option: enabled in teacher mode only.
    void AjouterOption(QAbstractButton* option);
    // The working copy takes the initial one and the options show its code.
    virtual void Revenir() = 0;
    // The options into the working copy's code (teacher mode only).
    virtual void Appliquer() = 0;

private:
    int m_codeEtude;
    QVBoxLayout* m_contenu;
    std::vector<QAbstractButton*> m_options;
};

// The hidden-data dialog of the studies without options: the buttons alone; the study keeps its code.
class CDLOGCacheBoutons : public CDLOGCacheEtude {
    Q_OBJECT
public:
    // The template of the study of that code (408 when the code has none of its own).
    static int TemplateOf(int codeEtude);

    CDLOGCacheBoutons(int codeEtude, QWidget* parent = nullptr);
    void SetCache(bool modeEleve, int code);
    int GetCode() const { return m_code; }
    bool IsModeProf() const { return m_modeProf; }

protected:
    void Revenir() override { m_code = m_codeInitial; }
    void Appliquer() override {}

private:
    int m_codeInitial = 0;
    int m_code = 0;
    bool m_modeProf = true;
};

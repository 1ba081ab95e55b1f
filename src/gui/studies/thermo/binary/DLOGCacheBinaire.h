#pragma once

#include "core/studies/thermo/binary/Binaire.h"
#include "gui/studies/common/DLOGCacheEtude.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

// "Données à cacher en mode élève" of a binary diagram: the diagram (1181), the cooling curves (1182) and the
// way the domains are labelled (1183 to 1186).
class CDLOGCacheBinaire : public CDLOGCacheEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 360;
    static constexpr int kHelpContext = 34400;

    explicit CDLOGCacheBinaire(QWidget* parent = nullptr);

    void SetSimulation(const CBinaire& binaire);
    void GetSimulation(CBinaire& binaire) const;
    QCheckBox* GetDiagramme() const { return m_diagramme; }
    QCheckBox* GetCourbes() const { return m_courbes; }
    // The checked label mode, -1 none.
    int GetLibelles() const;
    QRadioButton* GetRadio(int mode) const;

protected:
    void Revenir() override;
    void Appliquer() override;

private:
    CBinaire m_binaire;
    CBinaire m_initial;
    QCheckBox* m_diagramme;
    QCheckBox* m_courbes;
    QButtonGroup* m_libelles;
};

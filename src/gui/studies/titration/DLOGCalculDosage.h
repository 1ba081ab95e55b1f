#pragma once

#include "core/studies/titration/Dosage.h"
#include "gui/ui/ADDialog.h"

#include <string>
#include <vector>

class CADExcel;
class QPushButton;

// "Etude d'un dosage : calculs ponctuels": volumes or values of the titration's second quantity typed in a
// table, answered with the missing value and the concentrations at that point. The calculations run on a
// working copy, which the page takes back however the dialog closes: the requests and answers stay with the
// titration.
class CDLOGCalculDosage : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 431;
    static constexpr int kHelpContext = 10200;
    static constexpr int kLignesInitiales = 5;

    explicit CDLOGCalculDosage(QWidget* parent = nullptr);

    void SetDosage(const CDosage& dosage);
    const CDosage& GetDosage() const { return m_dosage; }
    CADExcel* GetTable() const { return m_table; }

    // The requests of the table, "V#Q" and one "#" per further column; empty rows are skipped. A row shown
    // from an answer asks again what it asked, unless the user typed in it: then the typed cell decides, the
    // volume when both were typed. False, after a message with the focus on that cell, when a cell the user
    // typed holds no number; what the program wrote is never read as typed.
    bool LireRequetes(std::vector<std::string>& requetes);
    void RemplirTable();

public slots:
    void OnCalculer();
    void OnEffacer();
    void OnRevenir();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool cache() const { return m_dosage.HasConcentrationCachee(); }
    void preparerTable();
    // Why a request got no answer, in the user's words.
    std::string RaisonSansReponse(const std::string& texte) const;

    CDosage m_dosage;
    CDosage m_initial;
    CADExcel* m_table;
    std::vector<std::string> m_textesAffiches; // the texts the rows were filled from
    QPushButton* m_calculer;
    QPushButton* m_effacer;
    QPushButton* m_revenir;
};

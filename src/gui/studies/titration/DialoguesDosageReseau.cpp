#include "gui/studies/titration/DialoguesDosage.h"

#include "core/graph2d/AxesEtude.h"
#include "core/species/DataIndicateur.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/titration/Dosage.h"
#include "gui/studies/titration/DLOGGrapheDosageAxes.h"
#include "gui/studies/titration/DLOGReseauDosage.h"
#include "gui/studies/titration/DLOGReseauDosageAutomatique.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>

namespace {

// The species database's indicators of a kind (1 acid-base, 4 redox), in its order.
std::vector<std::string> nomsIndicateurs(int type) {
    std::vector<std::string> noms;
    if (const CSorvekDataBase* base = GetSorvekDataBase()) base->GetIndicateurListe()->GetNomsByType(type, noms);
    return noms;
}

template <typename D> bool executeReseau(D& dialogue, CDosage& dosage) {
    dialogue.SetMaxCourbes(CDosage::kMaxCourbesReseau, kMessageReseauTropGrand);
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    dosage.GetReseau().Assign(dialogue.GetReseau());
    return true;
}

template <typename D> bool axeY(CDonneesAxes& d) {
    D dialogue(QApplication::activeWindow());
    dialogue.SetDonnees(d.abscisse, d.ordonnee, d.listes[0], d.listes[3], d.indicateurs);
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    dialogue.GetDonnees(d.abscisse, d.ordonnee);
    return true;
}

template <typename D> bool axeYY(CDonneesAxes& d) {
    D dialogue(QApplication::activeWindow());
    dialogue.SetDonnees(d.ordonneeSecondaire, d.ordonnee, d.modeYY, d.listes[0], d.listes[3]);
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    dialogue.GetDonnees(d.ordonneeSecondaire, d.modeYY);
    return true;
}

bool axeYAutomatique(CDonneesAxes& d) {
    CDLOGGrapheDosageAutomatiqueAxeY dialogue(QApplication::activeWindow());
    dialogue.SetDonnees(d.abscisse, d.ordonnee, d.listes[0], d.listes[1], d.listes[2], d.listes[3], d.indicateurs);
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    dialogue.GetDonnees(d.abscisse, d.ordonnee);
    return true;
}

bool axeYYAutomatique(CDonneesAxes& d) {
    CDLOGGrapheDosageAutomatiqueAxeYY dialogue(QApplication::activeWindow());
    dialogue.SetDonnees(d.ordonneeSecondaire, d.ordonnee, d.modeYY, d.listes[0], d.listes[1], d.listes[2],
                        d.listes[3]);
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    dialogue.GetDonnees(d.ordonneeSecondaire, d.modeYY);
    return true;
}

} // namespace

bool EditeReseauDosage(QWidget* parent, CDosage& dosage) {
    std::vector<std::string> premiere, noms, unites;
    std::vector<int> codes;
    std::vector<double> valeurs;
    dosage.GetParametresReseau(premiere, noms, unites, codes, valeurs);
    premiere.clear();
    const std::vector<std::vector<std::string>> labels = dosage.GetListesLabelsGraphe();
    const auto liste = [&labels](std::size_t i) {
        return i < labels.size() ? labels[i] : std::vector<std::string>();
    };
    switch (dosage.GetTypeDosage()) {
    case kDosageGeneral: {
        CDLOGReseauDosageAutomatique dialogue(parent);
        dialogue.SetDonnees(dosage.GetReseau(), premiere, noms, unites, codes, valeurs, liste(0), liste(1), liste(2),
                            liste(3), nomsIndicateurs(kIndicateurAcidoBasique));
        return executeReseau(dialogue, dosage);
    }
    case kDosageAcide: {
        CDLOGReseauDosageAcide dialogue(parent);
        dialogue.SetDonnees(dosage.GetReseau(), premiere, noms, unites, codes, valeurs, liste(0), liste(3),
                            nomsIndicateurs(kIndicateurAcidoBasique));
        return executeReseau(dialogue, dosage);
    }
    case kDosageRedox: {
        CDLOGReseauDosageRedox dialogue(parent);
        dialogue.SetDonnees(dosage.GetReseau(), premiere, noms, unites, codes, valeurs, liste(0), liste(3),
                            nomsIndicateurs(kIndicateurRedox));
        return executeReseau(dialogue, dosage);
    }
    default: return false;
    }
}

void RegisterDialoguesAxesDosage() {
    CDialoguesAxes& dialogues = GetDialoguesAxes();
    dialogues.Register(DialogueAxe::DosageAcideAxeY, axeY<CDLOGGrapheDosageAcideAxeY>);
    dialogues.Register(DialogueAxe::DosageRedoxAxeY, axeY<CDLOGGrapheDosageRedoxAxeY>);
    dialogues.Register(DialogueAxe::DosageAutomatiqueAxeY, axeYAutomatique);
    dialogues.Register(DialogueAxe::DosageAcideAxeYY, axeYY<CDLOGGrapheDosageAcideAxeYY>);
    dialogues.Register(DialogueAxe::DosageRedoxAxeYY, axeYY<CDLOGGrapheDosageRedoxAxeYY>);
    dialogues.Register(DialogueAxe::DosageAutomatiqueAxeYY, axeYYAutomatique);
}

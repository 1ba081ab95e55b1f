/*
 * Runs the family dialog of a titration and the dialogs of its graph axes. For a family, the
 * parameters are first reduced to those the user may see, the dialog suited to the titration's
 * kind works on that reduced family, and its answer is spread over the full list before it reaches
 * the titration. The axis functions work on a CDonneesAxes and are reached through the registry
 * that RegisterDialoguesAxesDosage fills. In both paths a dialog that is not accepted leaves the
 * caller's data unchanged.
 */
#include "gui/studies/titration/DialoguesDosage.h"

#include "core/graph2d/AxesEtude.h"
#include "core/simulation/ReseauVisible.h"
#include "core/species/DataIndicateur.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/titration/Dosage.h"
#include "gui/studies/titration/DLOGGrapheDosageAxes.h"
#include "gui/studies/titration/DLOGGrapheDosagePanneaux.h"
#include "gui/studies/titration/DLOGReseauDosage.h"
#include "gui/studies/titration/DLOGReseauDosageAutomatique.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>

namespace {

// The species database's indicators of a kind (1 acid-base, 4 redox), in its order.
std::vector<std::string> nomsIndicateurs(int type) {
    // Without a species database the list stays empty and the dialog still opens.
    std::vector<std::string> noms;
    if (const CSorvekDataBase* base = GetSorvekDataBase()) base->GetIndicateurListe()->GetNomsByType(type, noms);
    return noms;
}

// What the dialog edits of the family: the parameters the user may see (a student is kept from the hidden
// ones), with their names and values; what it gives back is spread over the whole list again.
struct ParametresVisibles {
    // Two numberings live here: caches, noms, valeurs and marques follow the full parameter list,
    // while nomsVisibles, unites, codes and valeursVisibles follow the shortened one. An index
    // from one group must not be used in the other.
    std::vector<bool> caches;
    std::vector<std::string> noms;
    std::vector<double> valeurs;
    std::vector<std::string> nomsVisibles, unites;
    std::vector<int> codes;
    std::vector<double> valeursVisibles;
    // How the list names each hidden parameter: a concentration is "cachée", a constant "caché".
    std::vector<std::string> marques;
};

ParametresVisibles parametresVisibles(const CDosage& dosage) {
    ParametresVisibles p;
    std::vector<std::string> premiere, unites;
    std::vector<int> codes;
    dosage.GetParametresReseau(premiere, p.noms, unites, codes, p.valeurs);
    p.caches = dosage.GetParametresReseauCaches();
    for (const std::string& unite : unites)
        p.marques.push_back(unite == "mol/L" ? "cachée" : "caché");
    for (std::size_t k = 0; k < p.noms.size(); ++k) {
        // A flag list shorter than the names leaves the remaining parameters visible. With three
        // names and flags {false, true, false}, entries 0 and 2 are kept, so full index 2 becomes
        // visible index 1.
        if (k < p.caches.size() && p.caches[k]) continue;
        p.nomsVisibles.push_back(p.noms[k]);
        p.unites.push_back(unites[k]);
        p.codes.push_back(codes[k]);
        p.valeursVisibles.push_back(p.valeurs[k]);
    }
    return p;
}

template <typename D> bool executeReseau(D& dialogue, CDosage& dosage, const ParametresVisibles& p) {
    dialogue.SetMaxCourbes(CDosage::kMaxCourbesReseau, kMessageReseauTropGrand);
    // The dialog is told the hidden names and whether a hidden parameter already varies, because
    // the reduced family it was given cannot show either.
    dialogue.SetParametresCaches(NomsParametresCaches(p.noms, p.caches, p.marques), p.caches,
                                 ParametreCacheVarie(dosage.GetReseau(), p.caches));
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    // The dialog's family counts visible parameters only, so it is merged with the titration's
    // present family, using the flags, names and values of the full list, before being assigned.
    // Assigning it directly would shift the indices past a hidden parameter.
    dosage.GetReseau().Assign(ReseauComplet(dosage.GetReseau(), dialogue.GetReseau(), p.caches, p.noms, p.valeurs));
    return true;
}

template <typename D> bool axeY(CDonneesAxes& d) {
    D dialogue(QApplication::activeWindow());
    dialogue.GetPanneau()->SetSansConcentrations(d.concentrationsCachees);
    dialogue.SetDonnees(d.abscisse, d.ordonnee, d.listes[0], d.listes[3], d.indicateurs);
    // Two snapshots are taken before the dialog runs: donnees is what it was given, montre what it
    // gives back untouched. RendSiInchange needs both to tell an edit by the user from a
    // difference made by the controls alone, so the first GetDonnees cannot move after ExecDialog.
    const CDonneesAxes donnees = d;
    CDonneesAxes montre = d;
    dialogue.GetDonnees(montre.abscisse, montre.ordonnee);
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    dialogue.GetDonnees(d.abscisse, d.ordonnee);
    RendSiInchange(d, montre, donnees);
    return true;
}

template <typename D> bool axeYY(CDonneesAxes& d) {
    D dialogue(QApplication::activeWindow());
    dialogue.GetPanneau()->SetSansConcentrations(d.concentrationsCachees);
    dialogue.SetDonnees(d.ordonneeSecondaire, d.ordonnee, d.modeYY, d.listes[0], d.listes[3]);
    const CDonneesAxes donnees = d;
    CDonneesAxes montre = d;
    // Only the secondary ordinate and its mode are read back; the main ordinate is passed in for
    // the dialog's use and is not changed here.
    dialogue.GetDonnees(montre.ordonneeSecondaire, montre.modeYY);
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    dialogue.GetDonnees(d.ordonneeSecondaire, d.modeYY);
    RendSiInchange(d, montre, donnees);
    return true;
}

bool axeYAutomatique(CDonneesAxes& d) {
    CDLOGGrapheDosageAutomatiqueAxeY dialogue(QApplication::activeWindow());
    dialogue.GetPanneau()->SetSansConcentrations(d.concentrationsCachees);
    // Lists 1 and 2, the complexes and precipitates, are added for the general titration; this
    // longer argument list is why the axeY template cannot serve here.
    dialogue.SetDonnees(d.abscisse, d.ordonnee, d.listes[0], d.listes[1], d.listes[2], d.listes[3], d.indicateurs);
    const CDonneesAxes donnees = d;
    CDonneesAxes montre = d;
    dialogue.GetDonnees(montre.abscisse, montre.ordonnee);
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    dialogue.GetDonnees(d.abscisse, d.ordonnee);
    RendSiInchange(d, montre, donnees);
    return true;
}

bool axeYYAutomatique(CDonneesAxes& d) {
    CDLOGGrapheDosageAutomatiqueAxeYY dialogue(QApplication::activeWindow());
    dialogue.GetPanneau()->SetSansConcentrations(d.concentrationsCachees);
    dialogue.SetDonnees(d.ordonneeSecondaire, d.ordonnee, d.modeYY, d.listes[0], d.listes[1], d.listes[2],
                        d.listes[3]);
    const CDonneesAxes donnees = d;
    CDonneesAxes montre = d;
    dialogue.GetDonnees(montre.ordonneeSecondaire, montre.modeYY);
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    dialogue.GetDonnees(d.ordonneeSecondaire, d.modeYY);
    RendSiInchange(d, montre, donnees);
    return true;
}

} // namespace

bool EditeReseauDosage(QWidget* parent, CDosage& dosage) {
    // Taken once and used both to fill the dialog and to merge its answer, so the two steps agree
    // on which parameters are hidden.
    const ParametresVisibles p = parametresVisibles(dosage);
    const CDataReseau reseau = ReseauVisible(dosage.GetReseau(), p.caches);
    const std::vector<std::string> premiere;
    const std::vector<std::vector<std::string>> labels = dosage.GetListesLabelsGraphe();
    const auto liste = [&labels](std::size_t i) {
        // A titration that supplies fewer than four label lists gives an empty list here instead
        // of a read past the end.
        return i < labels.size() ? labels[i] : std::vector<std::string>();
    };
    switch (dosage.GetTypeDosage()) {
    case kDosageGeneral: {
        CDLOGReseauDosageAutomatique dialogue(parent);
        dialogue.GetPanneau()->SetSansConcentrations(dosage.HasConcentrationCacheeEnModeEleve());
        // The general titration is offered the acid-base indicators, as the acid-base one is.
        dialogue.SetDonnees(reseau, premiere, p.nomsVisibles, p.unites, p.codes, p.valeursVisibles, liste(0),
                            liste(1), liste(2), liste(3), nomsIndicateurs(kIndicateurAcidoBasique));
        return executeReseau(dialogue, dosage, p);
    }
    case kDosageAcide: {
        CDLOGReseauDosageAcide dialogue(parent);
        dialogue.GetPanneau()->SetSansConcentrations(dosage.HasConcentrationCacheeEnModeEleve());
        dialogue.SetDonnees(reseau, premiere, p.nomsVisibles, p.unites, p.codes, p.valeursVisibles, liste(0),
                            liste(3), nomsIndicateurs(kIndicateurAcidoBasique));
        return executeReseau(dialogue, dosage, p);
    }
    case kDosageRedox: {
        CDLOGReseauDosageRedox dialogue(parent);
        dialogue.GetPanneau()->SetSansConcentrations(dosage.HasConcentrationCacheeEnModeEleve());
        dialogue.SetDonnees(reseau, premiere, p.nomsVisibles, p.unites, p.codes, p.valeursVisibles, liste(0),
                            liste(3), nomsIndicateurs(kIndicateurRedox));
        return executeReseau(dialogue, dosage, p);
    }
    // A kind with no family dialog reports false, as a cancelled dialog does.
    default: return false;
    }
}

void RegisterDialoguesAxesDosage() {
    CDialoguesAxes& dialogues = GetDialoguesAxes();
    // Acid-base and redox share one template per axis, instantiated with their dialog class.
    dialogues.Register(DialogueAxe::DosageAcideAxeY, axeY<CDLOGGrapheDosageAcideAxeY>);
    dialogues.Register(DialogueAxe::DosageRedoxAxeY, axeY<CDLOGGrapheDosageRedoxAxeY>);
    dialogues.Register(DialogueAxe::DosageAutomatiqueAxeY, axeYAutomatique);
    dialogues.Register(DialogueAxe::DosageAcideAxeYY, axeYY<CDLOGGrapheDosageAcideAxeYY>);
    dialogues.Register(DialogueAxe::DosageRedoxAxeYY, axeYY<CDLOGGrapheDosageRedoxAxeYY>);
    dialogues.Register(DialogueAxe::DosageAutomatiqueAxeYY, axeYYAutomatique);
}

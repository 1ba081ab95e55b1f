/*
 * Puts the choice of the drawn quantity and its abscissa on the page CDLOGReseau provides, for the
 * acid-base and the redox titration, which differ here only by a flag, their ids and their title.
 * SetDonnees keeps the label lists and InitialiseGrandeur hands them to the panel. The two axes of
 * the graph held by Travail() fill the controls in ChargeGrandeur and take their contents back in
 * EcritGrandeur.
 */
#include "gui/studies/titration/DLOGReseauDosage.h"

#include "gui/studies/titration/DLOGGrapheDosagePanneaux.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

CDLOGReseauDosageAcideRedox::CDLOGReseauDosageAcideRedox(bool redox, int templateId, const QString& titre,
                                                         int helpContext, int notification, QWidget* parent)
    : CDLOGReseau(templateId, titre, helpContext, true, Ouverture::TableEtEtat, notification, parent) {
    QWidget* page = GetPageGrandeur();
    auto* l = new QVBoxLayout(page);
    m_panneau = new CPanneauGrandeurDosage(redox, UsagePanneau::Reseau, page);
    m_abscisse = new CGroupeAbscisseDosage(page);
    l->addWidget(m_panneau, 1);
    l->addWidget(m_abscisse);
}

void CDLOGReseauDosageAcideRedox::SetDonnees(const CDataReseau& reseau, const std::vector<std::string>&,
                                             const std::vector<std::string>& noms, const std::vector<std::string>&,
                                             const std::vector<int>&, const std::vector<double>& valeurs,
                                             const std::vector<std::string>& especes,
                                             const std::vector<std::string>& combines,
                                             const std::vector<std::string>& indicateurs) {
    // The lists are stored before SetDonneesReseau, so InitialiseGrandeur finds them filled even
    // if it runs from within that call.
    m_especes = especes;
    m_combines = combines;
    m_indicateurs = indicateurs;
    SetDonneesReseau(reseau, noms, valeurs);
}

void CDLOGReseauDosageAcideRedox::InitialiseGrandeur() {
    m_panneau->SetListes(m_especes, m_combines, m_indicateurs);
}

void CDLOGReseauDosageAcideRedox::ChargeGrandeur() {
    CDataGraphe& graphe = *Travail().GetDataGraphe();
    m_abscisse->Charge(graphe.GetAxeX());
    m_panneau->ChargeOrdonnee(graphe.GetAxeY());
}

bool CDLOGReseauDosageAcideRedox::VerifieGrandeur() {
    // The abscissa group is checked only while its m_x button is on. The first tab is raised
    // before Verifie, so the fields are in view while they are checked; a failure returns before
    // the panel is looked at.
    if (m_abscisse->m_x->isChecked()) {
        GetOnglets()->setCurrentIndex(0);
        if (!m_abscisse->Verifie()) return false;
    }
    if (m_panneau->VerifieFonction()) return true;
    GetOnglets()->setCurrentIndex(0);
    return false;
}

void CDLOGReseauDosageAcideRedox::EcritGrandeur() {
    // Writes to the same two axes ChargeGrandeur reads: the two methods must stay in step, or a
    // setting would be reloaded from an axis it was not written to.
    CDataGraphe& graphe = *Travail().GetDataGraphe();
    m_abscisse->Ecrit(graphe.GetAxeX());
    m_panneau->EcritOrdonnee(graphe.GetAxeY());
}

CDLOGReseauDosageAcide::CDLOGReseauDosageAcide(QWidget* parent)
    : CDLOGReseauDosageAcideRedox(false, kTemplateId,
                                  QStringLiteral("Création d'un réseau de courbes pour l'étude d'un dosage acido-basique"),
                                  kHelpContext, 1, parent) {}

CDLOGReseauDosageRedox::CDLOGReseauDosageRedox(QWidget* parent)
    : CDLOGReseauDosageAcideRedox(true, kTemplateId,
                                  QStringLiteral("Création d'un réseau de courbes pour l'étude d'un dosage rédox"),
                                  kHelpContext, 2, parent) {}

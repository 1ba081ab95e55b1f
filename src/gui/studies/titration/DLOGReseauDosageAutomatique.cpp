/*
 * Gives the general titration its family dialog, with a panel that takes five label lists where
 * the acid-base and redox one takes three. SetDonnees stores the lists for InitialiseGrandeur,
 * then passes the family, names and values to the base. The axes of the graph in Travail() are the
 * only place the page's choices are loaded from and written to.
 */
#include "gui/studies/titration/DLOGReseauDosageAutomatique.h"

#include "gui/studies/titration/DLOGGrapheDosagePanneaux.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

CDLOGReseauDosageAutomatique::CDLOGReseauDosageAutomatique(QWidget* parent)
    : CDLOGReseau(kTemplateId, QStringLiteral("Création d'un réseau de courbes pour l'étude d'un dosage"),
                  kHelpContext, true, Ouverture::TableEtEtat, 3, parent) {
    QWidget* page = GetPageGrandeur();
    auto* l = new QVBoxLayout(page);
    m_panneau = new CPanneauGrandeurDosageAutomatique(UsagePanneau::Reseau, page);
    m_abscisse = new CGroupeAbscisseDosage(page);
    // The stretch of 1 gives the panel the spare height of the page, while the abscissa group
    // keeps its own. Both widgets are children of the page, which deletes them.
    l->addWidget(m_panneau, 1);
    l->addWidget(m_abscisse);
}

void CDLOGReseauDosageAutomatique::SetDonnees(const CDataReseau& reseau, const std::vector<std::string>&,
                                              const std::vector<std::string>& noms, const std::vector<std::string>&,
                                              const std::vector<int>&, const std::vector<double>& valeurs,
                                              const std::vector<std::string>& especes,
                                              const std::vector<std::string>& complexes,
                                              const std::vector<std::string>& precipites,
                                              const std::vector<std::string>& combines,
                                              const std::vector<std::string>& indicateurs) {
    // Filled before the base call, since InitialiseGrandeur reads these members and not the
    // arguments.
    m_especes = especes;
    m_complexes = complexes;
    m_precipites = precipites;
    m_combines = combines;
    m_indicateurs = indicateurs;
    SetDonneesReseau(reseau, noms, valeurs);
}

void CDLOGReseauDosageAutomatique::InitialiseGrandeur() {
    m_panneau->SetListes(m_especes, m_complexes, m_precipites, m_combines, m_indicateurs);
}

void CDLOGReseauDosageAutomatique::ChargeGrandeur() {
    CDataGraphe& graphe = *Travail().GetDataGraphe();
    m_abscisse->Charge(graphe.GetAxeX());
    m_panneau->ChargeOrdonnee(graphe.GetAxeY());
}

bool CDLOGReseauDosageAutomatique::VerifieGrandeur() {
    // With m_x off, the abscissa fields are not checked and cannot block validation. The panel is
    // checked in both cases, and its failure brings the first tab forward so the user sees what
    // was refused.
    if (m_abscisse->m_x->isChecked()) {
        GetOnglets()->setCurrentIndex(0);
        if (!m_abscisse->Verifie()) return false;
    }
    if (m_panneau->VerifieFonction()) return true;
    GetOnglets()->setCurrentIndex(0);
    return false;
}

void CDLOGReseauDosageAutomatique::EcritGrandeur() {
    CDataGraphe& graphe = *Travail().GetDataGraphe();
    m_abscisse->Ecrit(graphe.GetAxeX());
    m_panneau->EcritOrdonnee(graphe.GetAxeY());
}

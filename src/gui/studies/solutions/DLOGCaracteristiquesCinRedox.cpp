#include "gui/studies/solutions/DLOGCaracteristiquesCinRedox.h"

#include "core/platform/Message.h"
#include "core/simulation/Simulation.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
#include "gui/species/DLOGDataBaseCompose.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/solutions/DLOGAssistantCinRedox.h"
#include "gui/studies/solutions/DLOGCacheCinRedox.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Shown with three decimals; the field keeps the exact value until it is retyped.
void afficher(QLineEdit* champ, double v) {
    AfficherNombre(champ, v, FormatNombre(v, 0, 3));
}

constexpr const char* kOnglets[3] = {"Etude générale", "Electrode 1", "Electrode 2"};
constexpr const char* kMessageCoupleDisparu =
    "Le couple choisi n'existe plus dans la base de données : choisissez-en un autre.";

} // namespace

CDLOGCaracteristiquesCinRedox::CDLOGCaracteristiquesCinRedox(QWidget* parent)
    : CDLOGCaracteristiquesEtude(kTemplateId, kTypeCinRedox, parent) {
    setWindowTitle(QStringLiteral("Caractéristiques de la simulation étudiée"));
    QVBoxLayout* contenu = GetContenu();

    auto* haut = new QHBoxLayout;
    haut->addWidget(new QLabel(QStringLiteral("Nom de la simulation :"), this));
    m_nom = CreerChamp(this, 1683);
    haut->addWidget(m_nom, 1);
    for (int id : {kNouvelle, kMessage, kBaseDonnees, kCollection, kCache})
        haut->addWidget(BoutonDe(id));
    // Nothing shows it on this study: its hidden-data dialog has no option.
    BoutonDe(kCache)->setVisible(false);
    contenu->addLayout(haut);

    m_onglets = new QTabBar(this);
    m_onglets->setObjectName(QStringLiteral("1777"));
    for (const char* titre : kOnglets)
        m_onglets->addTab(QString::fromUtf8(titre));
    contenu->addWidget(m_onglets);

    auto* milieu = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(new QLabel(QStringLiteral("Système(s) rédox étudié(s) :"), this));
    m_grille = CreerGrille(this, 0, true);
    m_grille->setObjectName(QStringLiteral("1234"));
    m_grille->SetNumberCols(1);
    m_grille->SetNumberRows(0);
    m_grille->SetTopHeadingHeight(0);
    m_grille->SetSideHeadingWidth(0);
    m_grille->SetColumnKind(0, kColonneLectureSeule);
    m_grille->setMinimumSize(220, 200);
    gauche->addWidget(m_grille, 1);
    auto* ajouter = CreerBouton(this, 1692, QStringLiteral("Ajouter un système rédox"),
                                QStringLiteral("Ajouter le système étudié à la liste"));
    auto* supprimer = CreerBouton(this, 1694, QStringLiteral("Supprimer le système rédox"),
                                  QStringLiteral("Supprimer le système sélectionné de la liste"));
    auto* supprimerTout = CreerBouton(this, 1695, QStringLiteral("Supprimer tous les systèmes rédox"),
                                      QStringLiteral("Supprimer tous les systèmes de la liste"));
    for (QPushButton* b : {ajouter, supprimer, supprimerTout})
        gauche->addWidget(b);
    auto* hContenu = new QHBoxLayout;
    hContenu->addWidget(CreerLibelle(this, 1828, QStringLiteral("Ajouter contenu :")));
    auto* source1 = CreerBouton(this, 1829, QStringLiteral("Electrode 1"),
                                QStringLiteral("Ajouter le contenu de cette électrode à celui de l'électrode n°2"));
    auto* source2 = CreerBouton(this, 1830, QStringLiteral("Electrode 2"),
                                QStringLiteral("Ajouter le contenu de cette électrode à celui de l'électrode n°1"));
    hContenu->addWidget(source1);
    hContenu->addWidget(source2);
    hContenu->addStretch(1);
    gauche->addLayout(hContenu);
    milieu->addLayout(gauche, 2);

    m_groupe = new QGroupBox(QStringLiteral("Système rédox"), this);
    m_groupe->setObjectName(QStringLiteral("1747"));
    auto* g = new QGridLayout(m_groupe);
    int r = 0;
    g->addWidget(CreerLibelle(m_groupe, 1702, QStringLiteral("Système d'oxydo-réduction :")), r, 0);
    m_equations = new QComboBox(m_groupe);
    m_equations->setObjectName(QStringLiteral("1676"));
    g->addWidget(m_equations, r++, 1, 1, 4);
    auto rangee = [&](int idLibelle, const QString& libelle, int idEdit, int idUnite, const QString& unite) {
        g->addWidget(CreerLibelle(m_groupe, idLibelle, libelle), r, 0, Qt::AlignRight);
        QLineEdit* e = CreerChamp(m_groupe, idEdit);
        e->setMaximumWidth(110);
        g->addWidget(e, r, 1);
        g->addWidget(CreerLibelle(m_groupe, idUnite, unite), r++, 2);
        return e;
    };
    m_E0 = rangee(1750, QStringLiteral("E° = "), 1708, 1700, QStringLiteral("V"));
    m_cOx = rangee(1781, QStringLiteral("[Ox] ="), 1783, 1701, QStringLiteral("mol/L"));
    m_cRed = rangee(1782, QStringLiteral("[Red] ="), 1784, 1703, QStringLiteral("mol/L"));
    m_cAutre = rangee(1790, QStringLiteral("[xxx] ="), 1791, 1704, QStringLiteral("mol/L"));

    m_groupeCinetique = new QGroupBox(QStringLiteral("Paramètres cinétiques :"), m_groupe);
    m_groupeCinetique->setObjectName(QStringLiteral("1773"));
    auto* k = new QGridLayout(m_groupeCinetique);
    int rk = 0;
    k->addWidget(CreerLibelle(m_groupeCinetique, 1753, QStringLiteral("log J° =")), rk, 0, Qt::AlignRight);
    m_logJ0 = CreerChamp(m_groupeCinetique, 1660);
    m_logJ0->setToolTip(QStringLiteral("0 pour un système rapide ; -3 ou -6 par exemple pour un système lent"));
    k->addWidget(m_logJ0, rk, 1);
    k->addWidget(CreerLibelle(m_groupeCinetique, 1768, QStringLiteral("(J° en A/cm2)")), rk, 2);
    auto* assistant = CreerBouton(m_groupeCinetique, 1776, QStringLiteral("Assistant..."),
                                  QStringLiteral("Assistant pour les paramètres cinétiques"));
    k->addWidget(assistant, rk++, 3);
    k->addWidget(CreerLibelle(m_groupeCinetique, 1752, QStringLiteral("alpha = ")), rk, 0, Qt::AlignRight);
    m_alpha = CreerChamp(m_groupeCinetique, 1664);
    m_alpha->setToolTip(QStringLiteral("alpha = 0,5 est une valeur raisonnable"));
    k->addWidget(m_alpha, rk++, 1);
    auto limite = [&](int idCheck, const QString& texte, int idEdit, int idUnite, QCheckBox*& check) {
        check = new QCheckBox(texte, m_groupeCinetique);
        check->setObjectName(QString::number(idCheck));
        k->addWidget(check, rk, 0, 1, 2);
        QLineEdit* e = CreerChamp(m_groupeCinetique, idEdit);
        e->setMaximumWidth(90);
        e->setToolTip(QStringLiteral("1 est une valeur raisonnable"));
        k->addWidget(e, rk, 2);
        k->addWidget(CreerLibelle(m_groupeCinetique, idUnite, QStringLiteral("mA/(cm2.mol/L)")), rk++, 3);
        return e;
    };
    m_valeurLimiteRed = limite(1774, QStringLiteral("courant limite de diffusion en réduction"), 1775, 1771, m_limiteRed);
    m_valeurLimiteOx = limite(1769, QStringLiteral("courant limite de diffusion en oxydation"), 1767, 1770, m_limiteOx);
    m_valeurLimiteAutre =
        limite(1779, QStringLiteral("courant limite de diffusion en autre"), 1780, 1772, m_limiteAutre);
    m_flade = new QCheckBox(QStringLiteral("potentiel de Flade"), m_groupeCinetique);
    m_flade->setObjectName(QStringLiteral("1778"));
    k->addWidget(m_flade, rk++, 0, 1, 2);
    auto* hFlade = new QHBoxLayout;
    hFlade->addWidget(CreerLibelle(m_groupeCinetique, 1785, QStringLiteral("E = ")));
    m_potentielFlade = CreerChamp(m_groupeCinetique, 1788);
    m_potentielFlade->setMaximumWidth(80);
    hFlade->addWidget(m_potentielFlade);
    hFlade->addWidget(CreerLibelle(m_groupeCinetique, 1786, QStringLiteral("V,        J = ")));
    m_jFlade = CreerChamp(m_groupeCinetique, 1789);
    m_jFlade->setMaximumWidth(80);
    hFlade->addWidget(m_jFlade);
    hFlade->addWidget(CreerLibelle(m_groupeCinetique, 1787, QStringLiteral("mA/cm2")));
    hFlade->addStretch(1);
    k->addLayout(hFlade, rk++, 0, 1, 4);
    // The values that default to 0.1 get the second advice.
    for (QLineEdit* e : {m_cOx, m_cRed, m_cAutre})
        e->setToolTip(QStringLiteral("0,1 est une valeur raisonnable"));
    g->addWidget(m_groupeCinetique, r++, 0, 1, 5);

    auto* boutons = new QHBoxLayout;
    const struct {
        int id;
        const char* texte;
        const char* bulle;
    } kBoutons[] = {
        {1646, "Ajouter le système", "Ajouter le système sélectionné"},
        {1647, "Annuler l'ajout du système", "Annuler l'ajout du système sélectionné"},
        {1651, "Modifier le système", "Modifier le système sélectionné"},
        {1649, "Annuler modification", "Annuler la modification du système sélectionné"},
        {1650, "Ne plus consulter le système", "Ne plus consulter le système sélectionné"},
    };
    for (const auto& b : kBoutons)
        boutons->addWidget(CreerBouton(m_groupe, b.id, QString::fromUtf8(b.texte), QString::fromUtf8(b.bulle)));
    boutons->addStretch(1);
    g->addLayout(boutons, r++, 0, 1, 5);
    g->setRowStretch(r, 1);
    milieu->addWidget(m_groupe, 3);
    contenu->addLayout(milieu, 1);

    connect(m_onglets, &QTabBar::currentChanged, this, &CDLOGCaracteristiquesCinRedox::OnOnglet);
    connect(m_grille, &CADTable::GridMessage, this, [this](int msg, int, qint64) {
        if (msg == CADTable::kMsgClic) OnClicGrille(m_grille->m_clickRow);
    });
    connect(m_equations, &QComboBox::activated, this, &CDLOGCaracteristiquesCinRedox::OnEquation);
    connect(ajouter, &QPushButton::clicked, this, &CDLOGCaracteristiquesCinRedox::OnAjouterSysteme);
    connect(supprimer, &QPushButton::clicked, this, &CDLOGCaracteristiquesCinRedox::OnSupprimer);
    connect(supprimerTout, &QPushButton::clicked, this, &CDLOGCaracteristiquesCinRedox::OnSupprimerTout);
    connect(source1, &QPushButton::clicked, this, [this] { OnAjoutContenu(0); });
    connect(source2, &QPushButton::clicked, this, [this] { OnAjoutContenu(1); });
    connect(assistant, &QPushButton::clicked, this, &CDLOGCaracteristiquesCinRedox::OnAssistant);
    connect(BoutonDe(1646), &QPushButton::clicked, this, &CDLOGCaracteristiquesCinRedox::OnValiderAjout);
    connect(BoutonDe(1651), &QPushButton::clicked, this, &CDLOGCaracteristiquesCinRedox::OnModifier);
    for (int id : {1647, 1649, 1650})
        connect(BoutonDe(id), &QPushButton::clicked, this, &CDLOGCaracteristiquesCinRedox::OnAnnuler);
    for (QLineEdit* e : {m_E0, m_cOx, m_cRed, m_cAutre, m_logJ0, m_alpha, m_valeurLimiteRed, m_valeurLimiteOx,
                         m_valeurLimiteAutre, m_potentielFlade, m_jFlade})
        connect(e, &QLineEdit::textEdited, this, &CDLOGCaracteristiquesCinRedox::modifie);
    for (QCheckBox* c : {m_limiteRed, m_limiteOx, m_limiteAutre, m_flade})
        connect(c, &QCheckBox::clicked, this, [this] {
            modifie();
            MajControles();
        });

    RemplirListeEquations();
    resize(980, 640);
}

void CDLOGCaracteristiquesCinRedox::SetEtude(const CEtudeCinRedox& etude) {
    m_etude = etude;
    m_initiale = etude;
    OnRevenir();
}

void CDLOGCaracteristiquesCinRedox::modifie() {
    if (m_mode == kConsultation) SetMode(kModification);
}

// --- the lists -----------------------------------------------------------------------------------------------

void CDLOGCaracteristiquesCinRedox::RemplirListeEquations() {
    const QSignalBlocker bloque(m_equations);
    m_equations->clear();
    m_equations->addItem(QStringLiteral("???"));
    if (const CSorvekDataBase* base = GetSorvekDataBase())
        for (const auto& e : *base->GetEquationRedoxListe())
            m_equations->addItem(Q(e->m_formuleOx + "/" + e->m_formuleRed));
    m_equations->setCurrentIndex(0);
}

void CDLOGCaracteristiquesCinRedox::RemplirTableSystemes() {
    const CDataCinRedoxListe& liste = listeCourante();
    m_grille->SetNumberRows(liste.GetSize());
    for (int i = 0; i < liste.GetSize(); ++i)
        m_grille->SetCellText(0, i, liste.GetAt(i)->m_formuleOx + "/" + liste.GetAt(i)->m_formuleRed);
    m_grille->RedrawAll();
    MajAjoutContenu();
}

void CDLOGCaracteristiquesCinRedox::MajAjoutContenu() {
    m_sources = SourcesAjoutContenu(
        m_onglet, {m_etude.GetListe(0).GetSize(), m_etude.GetListe(1).GetSize(), m_etude.GetListe(2).GetSize()});
    for (int k = 0; k < 2; ++k) {
        QPushButton* b = BoutonDe(1829 + k);
        b->setVisible(m_sources[static_cast<std::size_t>(k)] >= 0);
        if (m_sources[static_cast<std::size_t>(k)] >= 0)
            b->setText(Q(LegendeSourceContenu(m_sources[static_cast<std::size_t>(k)])));
    }
    findChild<QLabel*>(QStringLiteral("1828"))->setVisible(m_sources[0] >= 0);
}

// --- modes and rows ------------------------------------------------------------------------------------------

void CDLOGCaracteristiquesCinRedox::SetMode(int mode) {
    m_mode = mode;
    const bool edition = mode != kAucun;
    const bool valeurs = edition && mode != kAjoutSansEquation;
    m_groupe->setVisible(edition);
    m_equations->setVisible(edition);
    for (int id : {1750, 1708, 1700})
        findChild<QWidget*>(QString::number(id))->setVisible(valeurs);
    findChild<QWidget*>(QStringLiteral("1776"))->setVisible(valeurs);
    m_groupeCinetique->setVisible(valeurs);

    const bool libre = mode == kAucun || mode == kConsultation;
    for (QWidget* w : {static_cast<QWidget*>(m_grille), static_cast<QWidget*>(BoutonDe(1692)),
                       static_cast<QWidget*>(BoutonDe(1829)), static_cast<QWidget*>(BoutonDe(1830))})
        w->setEnabled(libre);
    if (QPushButton* ok = findChild<QPushButton*>(QStringLiteral("1"))) ok->setEnabled(libre);
    BoutonDe(1694)->setEnabled(mode != kAucun);
    BoutonDe(1695)->setEnabled(libre && listeCourante().GetSize() > 0);
    BoutonDe(1650)->setVisible(mode == kConsultation);
    BoutonDe(1646)->setVisible(mode == kAjout || mode == kAjoutSansEquation);
    BoutonDe(1646)->setEnabled(m_equations->currentIndex() > 0);
    BoutonDe(1647)->setVisible(mode == kAjout || mode == kAjoutSansEquation);
    BoutonDe(1651)->setVisible(mode == kModification);
    BoutonDe(1649)->setVisible(mode == kModification);
    switch (mode) {
    case kConsultation:
        m_groupe->setTitle(QStringLiteral("Consultation d'un système rédox"));
        break;
    case kModification:
        m_groupe->setTitle(QStringLiteral("Modification d'un système rédox"));
        break;
    case kAjout:
    case kAjoutSansEquation:
        m_groupe->setTitle(QStringLiteral("Ajout d'un système rédox"));
        break;
    default:
        m_selection = -1;
        break;
    }
    MajControles();
}

void CDLOGCaracteristiquesCinRedox::MajControles() {
    const VisibiliteCinRedox v = GetVisibiliteCinRedox(m_mode, m_etats, m_limiteOx->isChecked(),
                                                       m_limiteRed->isChecked(), m_limiteAutre->isChecked(),
                                                       m_flade->isChecked());
    auto montrer = [this](std::initializer_list<int> ids, bool visible) {
        for (int id : ids)
            if (QWidget* w = findChild<QWidget*>(QString::number(id))) w->setVisible(visible);
    };
    montrer({1781, 1783, 1701}, v.ox);
    montrer({1782, 1784, 1703}, v.red);
    montrer({1790, 1791, 1704}, v.autre);
    montrer({1753, 1660, 1768, 1752, 1664}, v.cinetique);
    montrer({1769}, v.limiteOx);
    montrer({1767, 1770}, v.valeurLimiteOx);
    montrer({1774}, v.limiteRed);
    montrer({1775, 1771}, v.valeurLimiteRed);
    montrer({1779}, v.limiteAutre);
    montrer({1780, 1772}, v.valeurLimiteAutre);
    montrer({1778}, v.flade);
    montrer({1785, 1788, 1786, 1789, 1787}, v.valeursFlade);
}

// --- one system ----------------------------------------------------------------------------------------------

bool CDLOGCaracteristiquesCinRedox::systemeDepuisBase(int idEquation, CDataCinRedox& systeme) const {
    const CSorvekDataBase* base = GetSorvekDataBase();
    const CDataEquationRedox* e = base ? base->GetEquationRedoxListe()->GetById(idEquation) : nullptr;
    if (!e) return false;
    systeme = CDataCinRedox(*e, 1.0, 1.0, 1.0, 7.0, 0.2, 1.0, "1", "1", "1");
    return true;
}

void CDLOGCaracteristiquesCinRedox::ShowSysteme(const CDataCinRedox& s, bool select) {
    const CSorvekDataBase* base = GetSorvekDataBase();
    m_idEquation = s.m_id;
    if (select) {
        const int index = base ? base->GetEquationRedoxListe()->GetIndexById(s.m_id) : -1;
        const QSignalBlocker bloque(m_equations);
        m_equations->setCurrentIndex(index + 1);
    }
    m_etats = GetEtatsCinRedox(s, base);
    m_etats.n = s.m_nNernst;
    const struct {
        int etat;
        const std::string& formule;
        int libelle, unite;
        QCheckBox* limite;
    } especes[] = {{m_etats.etatOx, s.m_formuleOx, 1781, 1701, m_limiteRed},
                   {m_etats.etatRed, s.m_formuleRed, 1782, 1703, m_limiteOx},
                   {m_etats.etatAutre, s.m_formuleAutre, 1790, 1704, m_limiteAutre}};
    for (const auto& e : especes) {
        std::string libelle, unite;
        if (!LibelleEspeceCinRedox(e.etat, e.formule, libelle, unite)) continue;
        findChild<QLabel*>(QString::number(e.libelle))->setText(Q(libelle));
        findChild<QLabel*>(QString::number(e.unite))->setText(Q(unite));
        e.limite->setText(Q("Courant limite de diffusion de " + e.formule));
    }
    const std::pair<QLineEdit*, double> valeurs[] = {
        {m_E0, s.m_E0},
        {m_cOx, s.m_cOx},
        {m_cRed, s.m_cRed},
        {m_cAutre, s.m_idAutre >= 1 ? s.m_cAutre : 1.0},
        {m_alpha, s.m_alpha == 0.0 ? 0.5 : s.m_alpha},
        {m_logJ0, s.m_j0},
        {m_valeurLimiteOx, s.m_diffusionOx},
        {m_valeurLimiteRed, s.m_diffusionRed},
        {m_valeurLimiteAutre, s.m_diffusionAutre},
        {m_potentielFlade, s.m_potentielFlade},
        {m_jFlade, s.m_intensiteFlade > 0.0 ? s.m_intensiteFlade : 0.001},
    };
    for (const auto& [edit, v] : valeurs) {
        const QSignalBlocker bloque(edit);
        afficher(edit, v);
    }
    m_limiteOx->setChecked(s.m_diffusionOx > 0.0);
    m_limiteRed->setChecked(s.m_diffusionRed > 0.0);
    m_limiteAutre->setChecked(s.m_diffusionAutre > 0.0 && s.m_idAutre >= 1);
    m_flade->setChecked(s.m_intensiteFlade > 0.0);
    m_tabule = s.m_fDataCinRedox;
    m_param = s.m_param;
    m_groupeCinetique->setTitle(m_tabule > 0 ? QStringLiteral("Paramètres cinétiques (valeurs tabulées)")
                                             : QStringLiteral("Paramètres cinétiques (valeurs par défaut)"));
    MajControles();
}

bool CDLOGCaracteristiquesCinRedox::GetSysteme(CDataCinRedox& systeme) {
    CDataCinRedox s = systeme;
    double limiteOx = 0.0, limiteRed = 0.0, limiteAutre = 0.0, jmax = 0.0;
    const bool lu = LireChampNombre(m_E0, "E°", s.m_E0) && LireChampNombre(m_cOx, "[Ox]", s.m_cOx) &&
                    LireChampNombre(m_cRed, "[Red]", s.m_cRed) && LireChampNombre(m_cAutre, "[xxx]", s.m_cAutre) &&
                    LireChampNombre(m_alpha, "alpha", s.m_alpha) && LireChampNombre(m_logJ0, "log J°", s.m_j0) &&
                    LireChampNombre(m_valeurLimiteOx, "courant limite en oxydation", limiteOx) &&
                    LireChampNombre(m_valeurLimiteRed, "courant limite en réduction", limiteRed) &&
                    LireChampNombre(m_valeurLimiteAutre, "courant limite de l'autre espèce", limiteAutre) &&
                    LireChampNombre(m_potentielFlade, "potentiel de Flade", s.m_potentielFlade) &&
                    LireChampNombre(m_jFlade, "J du pic", jmax);
    if (!lu) return false;
    // A ticked limit is a plateau's size: the cathodic one is proposed negative, as its current is, and
    // either sign gives the same plateau; only 0, which would be no limit at all, is refused.
    const struct {
        QCheckBox* coche;
        QLineEdit* champ;
        double valeur;
    } limites[] = {{m_limiteOx, m_valeurLimiteOx, limiteOx},
                   {m_limiteRed, m_valeurLimiteRed, limiteRed},
                   {m_limiteAutre, m_valeurLimiteAutre, limiteAutre}};
    for (const auto& l : limites) {
        if (!l.coche->isChecked() || l.valeur != 0.0) continue;
        ShowMessage("« " + S(l.coche->text()) +
                        " » est coché avec un courant limite nul : tapez une valeur non nulle (positive ou "
                        "négative, seule sa grandeur compte) ou décochez la case.",
                    MessageKind::warning);
        l.champ->setFocus();
        return false;
    }
    s.m_fDataCinRedox = m_tabule;
    s.m_diffusionOx = m_limiteOx->isChecked() ? std::fabs(limiteOx) : 0.0;
    s.m_diffusionRed = m_limiteRed->isChecked() ? std::fabs(limiteRed) : 0.0;
    s.m_diffusionAutre = m_limiteAutre->isChecked() ? std::fabs(limiteAutre) : 0.0;
    s.m_param = m_param;
    s.m_intensiteFlade = m_flade->isChecked() ? jmax : 0.0;
    std::string erreur;
    if (!VerifierSystemeCinRedox(s, erreur)) {
        ShowMessage(erreur, MessageKind::warning);
        (s.m_alpha < 0.0 || s.m_alpha > 1.0 ? m_alpha : s.m_cOx < 0.0 ? m_cOx : s.m_cRed < 0.0 ? m_cRed : m_cAutre)
            ->setFocus();
        return false;
    }
    systeme = s;
    return true;
}

// --- the working copy ----------------------------------------------------------------------------------------

void CDLOGCaracteristiquesCinRedox::SimulationVersControles() {
    m_nom->setText(Q(m_etude.GetNom()));
    RemplirTableSystemes();
    MajControles();
}

bool CDLOGCaracteristiquesCinRedox::ControlesVersSimulation() {
    m_etude.SetNom(S(m_nom->text()));
    m_etude.SetDefini(1);
    return true;
}

void CDLOGCaracteristiquesCinRedox::ApresRevenir() {
    m_onglet = 0;
    {
        const QSignalBlocker bloque(m_onglets);
        m_onglets->setCurrentIndex(0);
    }
    RemplirTableSystemes();
    SetMode(kAucun);
}

void CDLOGCaracteristiquesCinRedox::ApresNouvelle() {
    // The study empties its lists but keeps its kind: the working copy is an intensity-potential study again.
    m_etude.Reinitialiser();
    SimulationVersControles();
    SetMode(m_mode);
}

// --- commands ------------------------------------------------------------------------------------------------

void CDLOGCaracteristiquesCinRedox::OnOnglet(int onglet) {
    m_onglet = std::clamp(onglet, 0, 2);
    RemplirTableSystemes();
    SetMode(kAucun);
}

void CDLOGCaracteristiquesCinRedox::OnClicGrille(int row) {
    if (m_mode != kAucun && m_mode != kConsultation) return;
    if (row < 0 || row >= listeCourante().GetSize()) return;
    m_selection = row;
    ShowSysteme(*listeCourante().GetAt(row), true);
    SetMode(kConsultation);
}

void CDLOGCaracteristiquesCinRedox::OnEquation(int index) {
    const CSorvekDataBase* base = GetSorvekDataBase();
    const int n = base ? base->GetEquationRedoxListe()->GetSize() : 0;
    if (index < 1 || index > n) return;
    {
        const QSignalBlocker bloque(m_equations);
        m_equations->setCurrentIndex(index);
    }
    const CDataEquationRedox* e = base->GetEquationRedoxListe()->GetAt(index - 1);
    CDataCinRedox systeme(*e, 1.0, 1.0, 1.0, 7.0, 0.2, 1.0, "1", "1", "1");
    ShowSysteme(systeme, false);
    if (m_mode == kConsultation) SetMode(kModification);
    else if (m_mode == kAjoutSansEquation) SetMode(kAjout);
    else SetMode(m_mode);
}

void CDLOGCaracteristiquesCinRedox::OnAjouterSysteme() {
    {
        const QSignalBlocker bloque(m_equations);
        m_equations->setCurrentIndex(0);
    }
    m_idEquation = -1;
    SetMode(kAjoutSansEquation);
}

void CDLOGCaracteristiquesCinRedox::OnValiderAjout() {
    CDataCinRedox systeme;
    if (!systemeDepuisBase(m_idEquation, systeme)) {
        ShowMessage(kMessageCoupleDisparu, MessageKind::warning);
        return;
    }
    if (!GetSysteme(systeme)) return;
    AjouterSystemeCinRedox(listeCourante(), systeme);
    RemplirTableSystemes();
    SetMode(kAucun);
}

void CDLOGCaracteristiquesCinRedox::OnModifier() {
    CDataCinRedoxListe& liste = listeCourante();
    CDataCinRedox* selectionne = liste.GetAt(m_selection);
    if (!selectionne) {
        SetMode(kAucun);
        return;
    }
    CDataCinRedox systeme = *selectionne;
    // A newly chosen equation replaces the system in place, so that its E° and its couple agree.
    if (m_idEquation != systeme.m_id) {
        CDataCinRedox nouveau;
        if (!systemeDepuisBase(m_idEquation, nouveau)) {
            ShowMessage(kMessageCoupleDisparu, MessageKind::warning);
            return;
        }
        nouveau.m_pH = systeme.m_pH;
        systeme = nouveau;
    }
    if (!GetSysteme(systeme)) return;
    *selectionne = systeme;
    RemplirTableSystemes();
    SetMode(kAucun);
}

void CDLOGCaracteristiquesCinRedox::OnAnnuler() {
    SetMode(kAucun);
}

void CDLOGCaracteristiquesCinRedox::OnSupprimer() {
    const MessageAnswer reponse =
        ShowMessage("Souhaitez-vous vraiment supprimer ce système du diagramme ?", MessageKind::questionWarning);
    if (reponse == MessageAnswer::yes && m_selection >= 0 && m_selection < listeCourante().GetSize()) {
        CDataCinRedoxListe copie(listeCourante());
        listeCourante().RemoveAll();
        for (int i = 0; i < copie.GetSize(); ++i)
            if (i != m_selection) listeCourante().Add(*copie.GetAt(i));
        RemplirTableSystemes();
    }
    SetMode(kAucun);
}

void CDLOGCaracteristiquesCinRedox::OnSupprimerTout() {
    const MessageAnswer reponse =
        ShowMessage("Souhaitez-vous vraiment supprimer ces systèmes du diagramme ?", MessageKind::questionWarning);
    if (reponse == MessageAnswer::yes) {
        listeCourante().RemoveAll();
        RemplirTableSystemes();
    }
    SetMode(kAucun);
}

void CDLOGCaracteristiquesCinRedox::OnAjoutContenu(int which) {
    const int source = m_sources[static_cast<std::size_t>(std::clamp(which, 0, 1))];
    if (source < 0 || source == m_onglet) return;
    const CDataCinRedoxListe copie(m_etude.GetListe(source));
    for (int i = 0; i < copie.GetSize(); ++i)
        AjouterSystemeCinRedox(listeCourante(), *copie.GetAt(i));
    RemplirTableSystemes();
    SetMode(m_mode);
}

void CDLOGCaracteristiquesCinRedox::OnAssistant() {
    double logJ0 = 0.0, alpha = 0.5;
    if (!LireChampNombre(m_logJ0, "log J°", logJ0) || !LireChampNombre(m_alpha, "alpha", alpha)) return;
    CDLOGAssistantCinRedox::Donnees d;
    const bool lent = IsSystemeLent(logJ0);
    d.oxEnSolution = EnSolution(m_etats.etatOx);
    d.redEnSolution = EnSolution(m_etats.etatRed);
    d.metal = m_etats.metal;
    d.lent = lent ? 1 : 0;
    DepartsAssistant(logJ0, alpha, m_etats.n, d.departOx, d.departRed);
    d.diffusionOx = m_limiteOx->isChecked();
    d.diffusionRed = m_limiteRed->isChecked();
    d.passivation = m_flade->isChecked();
    d.autre = m_etats.autre;
    d.autreEnSolution = EnSolution(m_etats.etatAutre);
    d.diffusionAutre = m_limiteAutre->isChecked();
    // A text that is no number keeps the assistant's default for that value.
    const auto lire = [](const QLineEdit* champ, double& v) {
        if (!NombreAffiche(champ, v)) LireNombreChamp(champ, v);
    };
    lire(m_valeurLimiteOx, d.palierOx);
    lire(m_valeurLimiteRed, d.palierRed);
    lire(m_valeurLimiteAutre, d.palierAutre);
    lire(m_potentielFlade, d.potentielPic);
    lire(m_jFlade, d.jmax);

    CDLOGAssistantCinRedox dlg(this);
    dlg.SetDonnees(d);
    if (ExecDialog(dlg) != QDialog::Accepted) return;
    const CDLOGAssistantCinRedox::Donnees& r = dlg.GetDonnees();
    if (dlg.IsChange() || (r.lent != 0) != lent) {
        std::string erreur;
        if (!ParametresAssistant(r.lent != 0, r.departOx, r.departRed, m_etats.n, alpha, logJ0, erreur)) {
            ShowMessage(erreur, MessageKind::warning);
            return;
        }
        afficher(m_alpha, alpha);
        afficher(m_logJ0, logJ0);
    }
    m_limiteOx->setChecked(r.diffusionOx);
    afficher(m_valeurLimiteOx, r.palierOx);
    m_limiteRed->setChecked(r.diffusionRed);
    afficher(m_valeurLimiteRed, r.palierRed);
    m_limiteAutre->setChecked(r.diffusionAutre);
    afficher(m_valeurLimiteAutre, r.palierAutre);
    m_flade->setChecked(r.passivation);
    afficher(m_potentielFlade, r.potentielPic);
    afficher(m_jFlade, r.jmax);
    if (m_mode == kConsultation) SetMode(kModification);
    MajControles();
}

void CDLOGCaracteristiquesCinRedox::OnBaseDeDonnees() {
    CDLOGDataBaseCompose dlg(this);
    ExecDialog(dlg);
    // The equations may have changed: the list is rebuilt and the shown system found again by its id.
    RemplirListeEquations();
    const CSorvekDataBase* base = GetSorvekDataBase();
    const int index = base && m_idEquation >= 0 ? base->GetEquationRedoxListe()->GetIndexById(m_idEquation) : -1;
    const QSignalBlocker bloque(m_equations);
    m_equations->setCurrentIndex(index + 1);
}

bool CDLOGCaracteristiquesCinRedox::EditerCache() {
    CDLOGCacheCinRedox dlg(this);
    dlg.SetCache(IsModeEleve(), Simulation().GetCache());
    return ExecDialog(dlg) == QDialog::Accepted;
}

/*
 * The page of a crystal study: it shows the formula, type, drawn size, sites and atoms, and writes
 * the user's changes straight into the document's crystal. Table edits are copied over at once by
 * TableVersCristal. A new size or choice of sites rebuilds the scene with ConstruitScene, after
 * which remplirTable must reload the table so that both describe the same atoms. AfficherCristal
 * refreshes the whole page, and AfficherEn3D announces the crystal to the other views. The flag
 * m_envoi3D keeps the page from reacting to its own announcement.
 */
#include "gui/studies/crystal/FormCristal.h"

#include "core/app/LogFile.h"
#include "core/app/TypesEtude.h"
#include "core/drawing/DocObserver.h"
#include "core/platform/Message.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageFrame.h"
#include "gui/graph2d/dialogs/DLOGPageGraphe.h"
#include "gui/studies/common/ChampsNombre.h"
#include "gui/studies/crystal/DLOGCaracteristiquesCristal.h"
#include "gui/studies/crystal/TableCristal.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

CFormCristal::CFormCristal(CPageFrame* frame, QWidget* parent) : CFormEtude(kPageId, kTypeCristal, frame, parent) {
    auto* identite = new QWidget(this);
    auto* li = new QGridLayout(identite);
    li->setContentsMargins(0, 0, 0, 0);
    li->addWidget(new QLabel(QStringLiteral("Formule :"), identite), 0, 0);
    m_formule = new QLineEdit(identite);
    m_formule->setReadOnly(true);
    Enregistrer(m_formule, kFormule);
    li->addWidget(m_formule, 0, 1);
    // Disposer fetches this block back by the same number to place it.
    Enregistrer(identite, 2300);

    m_groupeType = new QGroupBox(QStringLiteral("Type de cristal"), this);
    auto* lt = new QVBoxLayout(m_groupeType);
    const char* types[] = {"Métallique", "Ionique", "Covalent", "Moléculaire"};
    for (int i = 0; i < 4; ++i) {
        m_types[i] = new QRadioButton(QString::fromUtf8(types[i]), m_groupeType);
        // Display only: AfficherCristal checks the button that matches the crystal's type, and the
        // type itself is edited in the characteristics dialog.
        m_types[i]->setEnabled(false);
        // The ids are computed, so the four type ids have to stay consecutive and in this order;
        // the same holds for kMaillesX and the three axes.
        Enregistrer(m_types[i], kMetallique + i);
        lt->addWidget(m_types[i]);
    }

    m_groupeSites = new QGroupBox(QStringLiteral("Affichage des sites"), this);
    Enregistrer(m_groupeSites, kGroupeSites);
    auto* ls = new QVBoxLayout(m_groupeSites);
    const char* sites[] = {"cubique", "octaédrique", "tétraédrique"};
    const int idsSites[] = {kSitesCubiques, kSitesOctaedriques, kSitesTetraedriques};
    for (int i = 0; i < 3; ++i) {
        m_sites[i] = new QCheckBox(QString::fromUtf8(sites[i]), m_groupeSites);
        Enregistrer(m_sites[i], idsSites[i]);
        ls->addWidget(m_sites[i]);
        // Qt emits clicked for user actions but not for setChecked, so AfficherCristal can set the
        // boxes without rebuilding the scene through onSites.
        connect(m_sites[i], &QCheckBox::clicked, this, [this] { onSites(); });
    }

    m_groupeMailles = new QGroupBox(QStringLiteral("Taille du cristal dessiné"), this);
    auto* lm = new QGridLayout(m_groupeMailles);
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        lm->addWidget(
            new QLabel(QStringLiteral("Nombre de translation selon %1 : ").arg(QLatin1String(axes[i])), m_groupeMailles),
            i, 0);
        m_mailles[i] = new QLineEdit(m_groupeMailles);
        m_mailles[i]->setMaximumWidth(60);
        Enregistrer(m_mailles[i], kMaillesX + i);
        lm->addWidget(m_mailles[i], i, 1);
        // The first function supplies the crystal's current count for this axis. The second
        // ignores the value it receives, because onMailles reads all three fields again.
        LierChampNombre(
            m_mailles[i], std::string("Nombre de translation selon ") + axes[i], 0, CCristal::kMaxMaillesParAxe,
            true,
            [this, i] {
                int n[3];
                Cristal().GetNbMailles(n[0], n[1], n[2]);
                return static_cast<double>(n[i]);
            },
            [this](double) { onMailles(); });
    }

    auto* revenir = Bouton(kRevenirPredefini, QStringLiteral("Revenir aux valeurs prédéfinies"),
                           "Rendre tous les atomes visibles avec les couleurs d'origine");
    (void)revenir;

    m_groupeAtomes = new QGroupBox(QStringLiteral("Couleurs et visibilité des atomes (ions)"), this);
    Enregistrer(m_groupeAtomes, kGroupeAtomes);
    auto* la = new QVBoxLayout(m_groupeAtomes);
    m_table = new CTableCristal(CTableCristal::kModePage, m_groupeAtomes);
    la->addWidget(m_table);
    connect(m_table, &CTableCristal::AtomesModifies, this, [this] {
        // Edits go into the crystal at once: the 3D page, a save or a set-up always see them.
        TableVersCristal();
        marquerModifie();
    });

    // Buttons that the crystal does not use stay hidden.
    for (int id : {kReseau, kGraphe3D, kCalculPonctuel, kResultats, kOptions, kGrapheParticulier, kMemorisation,
                   kBaseDonnees})
        Controle(id)->hide();
}

// Without a document the form works on its own m_sansDocument, so callers get a usable crystal and
// need no null test. Code that must have a document, such as AfficherEn3D, tests for it
// separately.
CCristal& CFormCristal::Cristal() {
    CMolvariaDoc* doc = document();
    return doc ? doc->GetCristal() : m_sansDocument;
}

void CFormCristal::Disposer() {
    const QRect reste = DisposerPageEtude();
    // The left column takes a third of the free width, held between 220 and 330: a width of 900
    // gives 300, 1200 gives 330 and 500 gives 220.
    const int gauche = std::min(330, std::max(220, reste.width() / 3));
    int y = reste.top();
    auto placer = [&](QWidget* w, int hauteur) {
        w->setGeometry(reste.left(), y, gauche, hauteur);
        y += hauteur + kMarge;
    };
    placer(Controle(2300), Controle(2300)->sizeHint().height());
    placer(m_groupeType, m_groupeType->sizeHint().height());
    placer(m_groupeMailles, m_groupeMailles->sizeHint().height());
    placer(m_groupeSites, m_groupeSites->sizeHint().height());
    QWidget* revenir = Controle(kRevenirPredefini);
    revenir->setGeometry(reste.left(), y, gauche, revenir->sizeHint().height());
    const int x = reste.left() + gauche + 2 * kMarge;
    // The atoms table gets what is left on the right, but at least 100 by 80, so a very small
    // window cannot produce a negative size.
    m_groupeAtomes->setGeometry(x, reste.top(), std::max(100, reste.right() - x), std::max(80, reste.height()));
}

void CFormCristal::OnInitialUpdate() {
    CFormEtude::OnInitialUpdate();
}

// Call this after anything that changes the crystal's atoms from outside the table. The next edit
// copies the whole table back, so a stale one would undo that change.
void CFormCristal::remplirTable() {
    CCristal& c = Cristal();
    m_table->SetDonnees(c.GetEtiquettesAtomes(), c.GetAtomes(), false);
}

// Only the dimensions are compared: a table of 14 rows is dropped when the scene has 63. Callers
// that rebuild the scene must copy the table first, while the two still match.
void CFormCristal::TableVersCristal() {
    CCristal& c = Cristal();
    const matrice& t = m_table->GetAtomes();
    // A table of another scene (rebuilt meanwhile) is never written over it.
    if (t.GetNbLignes() == c.GetAtomes().GetNbLignes() && t.GetNbColonnes() == c.GetAtomes().GetNbColonnes())
        c.GetAtomes() = t;
}

void CFormCristal::AfficherCristal() {
    CCristal& c = Cristal();
    SetNom(c.GetNom());
    m_formule->setText(QString::fromStdString(c.GetFormule()));
    const int type = c.GetTypeCristal();
    for (int i = 0; i < 4; ++i)
        m_types[i]->setChecked(i == type);
    // The scene is rebuilt before remplirTable, which would otherwise load the atoms of the
    // previous scene.
    c.ConstruitScene();
    int n[3];
    c.GetNbMailles(n[0], n[1], n[2]);
    for (int i = 0; i < 3; ++i) {
        // A field being typed in is left alone, so a refresh does not overwrite the user's input.
        if (!m_mailles[i]->hasFocus()) m_mailles[i]->setText(QString::number(n[i]));
        m_mailles[i]->setEnabled(c.GetCodeModele() != 27);
    }
    m_sites[0]->setChecked(c.GetAffichageSitesCubiques());
    m_sites[1]->setChecked(c.GetAffichageSitesOctaedriques());
    m_sites[2]->setChecked(c.GetAffichageSitesTetraedriques());
    remplirTable();
    const CMaille* m = c.GetMaille();
    const bool metal = type == 0;
    const bool existe[3] = {m->GetNbSitesCubiques() > 0, m->GetNbSitesOctaedriques() > 0,
                            m->GetNbSitesTetraedriques() > 0};
    // The sites appear only for type 0, and only the kinds the cell has: with octahedral sites
    // alone, the group shows just the second box. With none at all the whole group is hidden.
    m_groupeSites->setVisible(metal && (existe[0] || existe[1] || existe[2]));
    for (int i = 0; i < 3; ++i)
        m_sites[i]->setVisible(metal && existe[i]);
    // The group was sized for the boxes shown before: laid out again, it holds the ones shown now.
    if (IsInitialise()) Disposer();
}

void CFormCristal::ActiverControles() {
    CFormEtude::ActiverControles();
    // Comes after the base class so that this setting has the last word.
    Controle(kOptions)->setEnabled(false);
}

// The sizes and sites are written by their own handlers as they change, so only the table is left
// to copy and there is nothing to refuse.
bool CFormCristal::ControlesVersSimulation() {
    TableVersCristal();
    return true;
}

// Starts from the crystal's present counts, so a field that is unreadable or out of bounds keeps
// its old value. With 2, 2, 2 stored and the fields reading 3, nothing and 2, the result is 3, 2,
// 2.
void CFormCristal::onMailles() {
    int n[3];
    Cristal().GetNbMailles(n[0], n[1], n[2]);
    for (int i = 0; i < 3; ++i) {
        double v = 0.0;
        if (LireChampBorne(m_mailles[i]->text(), 0, CCristal::kMaxMaillesParAxe, true, v))
            n[i] = static_cast<int>(v);
    }
    CCristal& c = Cristal();
    c.SetNbMailles(n[0], n[1], n[2]);
    c.ConstruitScene();
    remplirTable();
    marquerModifie();
}

// Sets two separate marks: the form's own change flag, which AfficherEn3D clears, and the
// document's modified flag, which it does not clear itself.
void CFormCristal::marquerModifie() {
    SetChange(true);
    if (CMolvariaDoc* doc = document()) doc->SetModifiedFlag();
}

void CFormCristal::onSites() {
    CCristal& c = Cristal();
    // Has to come before ConstruitScene: showing or hiding sites may change the number of atoms,
    // and the table would then no longer fit.
    TableVersCristal();
    c.SetAffichageSitesCubiques(m_sites[0]->isChecked());
    c.SetAffichageSitesOctaedriques(m_sites[1]->isChecked());
    c.SetAffichageSitesTetraedriques(m_sites[2]->isChecked());
    c.ConstruitScene();
    remplirTable();
    marquerModifie();
}

bool CFormCristal::EditerCaracteristiques() {
    // The dialog edits a copy, so table edits must be in the crystal before it is taken. On cancel
    // the function returns before the crystal is replaced.
    TableVersCristal();
    CDLOGCaracteristiquesCristal dlg(this);
    dlg.SetCristal(Cristal());
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    Cristal() = dlg.GetCristal();
    // Whether that changed the document is the common frame's to tell.
    if (CMolvariaDoc* doc = document()) doc->SaveRecoveryFile();
    // The crystal was replaced as a whole, so its scene is built again from the new
    // characteristics.
    Cristal().ConstruitScene();
    return true;
}

void CFormCristal::AfficherEn3D() {
    TableVersCristal();
    CCristal& c = Cristal();
    AppLog(PrefixeLog() + c.GetNom());
    CMolvariaDoc* doc = document();
    if (!doc) return;
    doc->SaveRecoveryFile();
    // Set before the views are told, since OnUpdate takes an index above 0 to mean that the
    // crystal is in 3D.
    doc->SetIndexSimulation(kIndexSimulation3D, 1);
    // Raised only around the call: this form is told as well, and would otherwise refresh itself
    // for its own announcement.
    m_envoi3D = true;
    doc->UpdateAllViews(kHintCristal3D);
    m_envoi3D = false;
    if (GetFrame()) GetFrame()->OnGraphe3D();
    SetChange(false);
}

bool CFormCristal::OnCommand(int id) {
    switch (id) {
    case kTracer:
    case ID_TRACER_TOUS:
        AfficherEn3D();
        return true;
    case ID_TRACER_GRAPHE1:
    case ID_TRACER_GRAPHE2:
    case ID_TRACER_GRAPHE3:
    case ID_TRACER_GRAPHE4: {
        // Asks the same question as the menu does, so a command that is greyed there does nothing
        // if it arrives another way. The id matters only for this test.
        CCmdUI ui(id);
        OnUpdateCommand(ui);
        if (ui.IsEnabled()) AfficherEn3D();
        return true;
    }
    case ID_TRACER_CHOISI: {
        CMolvariaDoc* doc = document();
        // The same limit of five graphs as in OnUpdateCommand; below it the command counts as
        // handled but does nothing.
        if (!doc || doc->GetGrapheCount() < 5) return true;
        CDLOGChoixNumeroGraphePourSimulation dlg(this);
        dlg.SetPlage(1, doc->GetGrapheCount(), doc->GetGrapheNames());
        if (ExecDialog(dlg) == QDialog::Accepted) AfficherEn3D();
        return true;
    }
    case kRevenirPredefini:
        Cristal().AnnuleOperationsPlan();
        // Without this reload the table would keep the old colours and visibility, and the next
        // edit would write them back.
        remplirTable();
        marquerModifie();
        return true;
    case ID_MEMOIRE_MEMORISER:
    case ID_MEMOIRE_EFFACER:
    case ID_MEMOIRE_REMPLACER:
        // The crystal keeps no memorised copies: these commands are greyed.
        return true;
    case ID_MEMOIRE_ACTIVE:
    case ID_MEMOIRE_1:
    case ID_MEMOIRE_2:
    case ID_MEMOIRE_3:
    case ID_MEMOIRE_4:
        Actualiser();
        return true;
    default:
        return CFormEtude::OnCommand(id);
    }
}

bool CFormCristal::OnUpdateCommand(CCmdUI& cmdUI) {
    switch (cmdUI.GetID()) {
    case ID_MEMOIRE_MEMORISER:
    case ID_MEMOIRE_EFFACER:
    case ID_MEMOIRE_REMPLACER:
    case ID_MEMOIRE_ACTIVE:
        // Matches OnCommand, where the first three of these do nothing. The numbered ID_MEMOIRE_1
        // to 4 are left to the base class.
        cmdUI.Enable(false);
        return true;
    case ID_TRACER_CHOISI: {
        const CMolvariaDoc* doc = document();
        cmdUI.Enable(doc && doc->GetGrapheCount() >= 5);
        return true;
    }
    default:
        return CFormEtude::OnUpdateCommand(cmdUI);
    }
}

void CFormCristal::OnUpdate(int hint, const CObject* hintObject) {
    const CMolvariaDoc* doc = document();
    const bool en3D = doc && doc->GetIndexSimulation(kIndexSimulation3D) > 0;
    switch (hint) {
    case kHintEtude:
    case kHintAvantSauvegarde:
        // The grid's edits are in the crystal already; a table copied now would undo what the 3D page
        // changed meanwhile.
        break;
    case kHintCristal3D:
        // Refreshes only when another sender announced the change, the crystal is in 3D and the
        // form's controls are ready.
        if (!m_envoi3D && en3D && IsInitialise()) Actualiser();
        break;
    case kHintOuverture:
    case kHintNouveau:
    case kHintEffacement:
        // The document's content has been replaced, so the page is refreshed whether or not the
        // crystal is in 3D.
        if (IsInitialise()) Actualiser();
        break;
    default:
        CFormEtude::OnUpdate(hint, hintObject);
        break;
    }
}

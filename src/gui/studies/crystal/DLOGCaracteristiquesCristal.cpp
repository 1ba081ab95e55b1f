#include "gui/studies/crystal/DLOGCaracteristiquesCristal.h"

#include "core/app/TypesEtude.h"
#include "core/species/FormulaHelpers.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/common/ChampsNombre.h"
#include "gui/ui/ColourPicker.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"
#include "gui/ui/PickerPainting.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace EditionCristal;

namespace {

QString versQ(const std::string& s) {
    return QString::fromStdString(s);
}

void ecrire(QLineEdit* champ, const std::string& texte) {
    if (champ && !champ->hasFocus()) champ->setText(versQ(texte));
}

// A grid of fractional coordinates.
CADTable* grilleXYZ(QWidget* parent, int notification) {
    CADTable* g = CreerGrille(parent, notification, true);
    g->SetNumberCols(3);
    const char* titres[] = {"x", "y", "z"};
    for (int c = 0; c < 3; ++c)
        g->SetCellText(c, -1, titres[c]);
    g->verticalHeader()->hide();
    g->setMinimumSize(200, 100);
    return g;
}

} // namespace

// --- CTableMotif ---------------------------------------------------------------------------------------

CTableMotif::CTableMotif(QWidget* parent) : CADTable(parent) {}

void CTableMotif::OnSetup() {
    CADTable::OnSetup();
    SetNumberCols(6);
    const char* titres[] = {"Formule", "Rayon (pm)", "Couleur", "x (pm)", "y (pm)", "z (pm)"};
    for (int c = 0; c < 6; ++c)
        SetCellText(c, -1, titres[c]);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_growRows = false;
    m_growCols = false;
    m_rowsToAdd = 0;
    m_editingOrder = 1;
    SetColumnKind(kCouleur, kColonneLectureSeule);
    // The colour cell is painted in the atom's colour; a click on it opens the colour dialog.
    connect(this, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        const int col = m_clickCol, row = m_clickRow;
        if (message != kMsgClic || col != kCouleur || row < 0 || row >= rowCount()) return;
        setCurrentCell(row, col);
        const auto couleur = RunColourDialog(GetCouleur(row), this);
        if (!couleur) return;
        SetCouleur(row, *couleur);
        emit CouleurChoisie(row, *couleur);
    });
}

void CTableMotif::SetCouleur(int row, COLORREF couleur) {
    if (row < 0 || row >= rowCount()) return;
    QTableWidgetItem* it = item(row, kCouleur);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, kCouleur, it);
    }
    it->setData(Qt::BackgroundRole, QBrush(ColourFromColorRef(couleur)));
    it->setData(Qt::UserRole + 10, static_cast<uint>(couleur));
}

COLORREF CTableMotif::GetCouleur(int row) const {
    const QTableWidgetItem* it = item(row, kCouleur);
    return it ? static_cast<COLORREF>(it->data(Qt::UserRole + 10).toUInt()) : 0;
}

std::unique_ptr<QMenu> CTableMotif::OnMenuStart(int col, int row, int section) {
    if (section != kSectionCellules || row < 0 || row >= rowCount()) return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    if (col == kRayon) {
        const std::pair<int, const char*> articles[] = {{2100, "Rayon atomique"},
                                                        {2110, "Rayon covalent"},
                                                        {2120, "Rayon ionique"},
                                                        {2130, "Rayon Van der Waals"}};
        for (const auto& [id, texte] : articles)
            menu->addAction(QString::fromUtf8(texte))->setData(id);
        return menu;
    }
    if (col == kFormule) {
        menu->addAction(QStringLiteral("Tous les ") + versQ(GetCellText(kFormule, row)) +
                        QStringLiteral(" identiques à celui-ci"))
            ->setData(2200);
        return menu;
    }
    return nullptr;
}

void CTableMotif::OnMenuCommand(int, int row, int, int item) {
    if (item == 2200) {
        emit MemeEtiquette(row);
        return;
    }
    int kind = -1;
    switch (item) {
    case 2100: kind = 0; break;
    case 2110: kind = 1; break;
    case 2120: kind = 3; break;
    case 2130: kind = 2; break;
    default: return;
    }
    const double r = RayonPm(kind, GetCellText(kFormule, row));
    SetCellText(kRayon, row, FormatNombreFixe0(r));
    emit RayonChoisi(row);
    RedrawAll();
}

// --- the dialog ----------------------------------------------------------------------------------------

CDLOGCaracteristiquesCristal::CDLOGCaracteristiquesCristal(QWidget* parent)
    : CDLOGCaracteristiquesEtude(kTemplateId, kTypeCristal, parent) {
    setWindowTitle(QStringLiteral("Caractéristiques de la simulation étudiée"));
    QVBoxLayout* contenu = GetContenu();

    // Identity and derived values.
    auto* haut = new QGridLayout;
    haut->addWidget(new QLabel(QStringLiteral("Nom :"), this), 0, 0);
    QLineEdit* nom = champ(this, kNom);
    haut->addWidget(nom, 0, 1, 1, 3);
    haut->addWidget(BoutonDe(kNouvelle), 0, 4);
    haut->addWidget(BoutonDe(kMessage), 0, 5);
    haut->addWidget(new QLabel(QStringLiteral("Formule :"), this), 1, 0);
    QLineEdit* formule = champ(this, kFormule);
    haut->addWidget(formule, 1, 1);
    haut->addWidget(new QLabel(QStringLiteral("(M :"), this), 1, 2);
    auto* masse = new QHBoxLayout;
    masse->addWidget(champ(this, kMasse, true));
    masse->addWidget(new QLabel(QStringLiteral("g/mol)"), this));
    haut->addLayout(masse, 1, 3);
    auto* types = new QGroupBox(QStringLiteral("Type de cristal"), this);
    auto* lt = new QHBoxLayout(types);
    const char* noms[] = {"Métallique", "Ionique", "Covalent", "Moléculaire"};
    for (int i = 0; i < 4; ++i) {
        m_types[i] = new QRadioButton(QString::fromUtf8(noms[i]), types);
        m_types[i]->setObjectName(QString::number(kMetallique + i));
        lt->addWidget(m_types[i]);
        connect(m_types[i], &QRadioButton::clicked, this, [this, i] { ChoisirType(i); });
    }
    haut->addWidget(types, 2, 0, 1, 6);
    auto* derives = new QGridLayout;
    const std::tuple<const char*, int, const char*> lignes[] = {{"Multiplicité :", kMultiplicite, ""},
                                                                {"Volume (maille) :", kVolume, "10^-30.m3"},
                                                                {"Masse volumique :", kMasseVolumique, "kg/m3"},
                                                                {"Compacité :", kCompacite, "%"}};
    int col = 0;
    for (const auto& [texte, id, unite] : lignes) {
        derives->addWidget(new QLabel(QString::fromUtf8(texte), this), 0, col++);
        derives->addWidget(champ(this, id, true), 0, col++);
        derives->addWidget(new QLabel(QString::fromUtf8(unite), this), 0, col++);
        derives->setColumnMinimumWidth(col++, 14);
    }
    haut->addLayout(derives, 3, 0, 1, 6);
    contenu->addLayout(haut);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QString::number(kPages));
    contenu->addWidget(m_pages, 1);

    // "Réseau".
    auto* reseau = new QWidget;
    auto* lr = new QGridLayout(reseau);
    lr->addWidget(new QLabel(QStringLiteral("Système cristallin :"), reseau), 0, 0);
    m_liste = new QComboBox(reseau);
    m_liste->setObjectName(QString::number(kListe));
    lr->addWidget(m_liste, 0, 1, 1, 3);
    const std::pair<const char*, int> cellule[] = {{"a (pm) :", kA},         {"b (pm) :", kB},
                                                   {"c (pm) :", kC},         {"alpha (°) :", kAlpha},
                                                   {"beta (°) :", kBeta},    {"gamma (°) :", kGamma}};
    for (int i = 0; i < 6; ++i) {
        lr->addWidget(new QLabel(QString::fromUtf8(cellule[i].first), reseau), 1 + i % 3, (i / 3) * 2);
        QLineEdit* e = champ(reseau, cellule[i].second);
        lr->addWidget(e, 1 + i % 3, (i / 3) * 2 + 1);
        const int id = cellule[i].second;
        const bool angle = i >= 3;
        LierChampNombre(
            e, cellule[i].first, angle ? 1.0 : 0.0, angle ? 179.0 : 1e6, false,
            [this, id] {
                double a, b, c, al, be, ga;
                m_cristal.GetMaille()->GetLongueurs(a, b, c);
                m_cristal.GetMaille()->GetAngles(al, be, ga);
                const double v[] = {a, b, c, al, be, ga};
                const int ids[] = {kA, kB, kC, kAlpha, kBeta, kGamma};
                for (int k = 0; k < 6; ++k)
                    if (ids[k] == id) return v[k];
                return 0.0;
            },
            [this, id, angle](double) { angle ? onAngle(id) : onLongueur(id); });
    }
    auto* noeuds = new QGroupBox(QStringLiteral("Noeuds du réseau"), reseau);
    auto* ln = new QGridLayout(noeuds);
    ln->addWidget(new QLabel(QStringLiteral("Nombre de noeuds :"), noeuds), 0, 0);
    QLineEdit* nbNoeuds = champ(noeuds, kNbNoeuds);
    ln->addWidget(nbNoeuds, 0, 1);
    ln->addWidget(new QLabel(QStringLiteral("Coordonnées cristallographiques :"), noeuds), 1, 0, 1, 2);
    m_noeuds = grilleXYZ(noeuds, 0);
    m_noeuds->setObjectName(QStringLiteral("1207"));
    ln->addWidget(m_noeuds, 2, 0, 1, 2);
    lr->addWidget(noeuds, 4, 0, 1, 4);
    m_pages->addTab(reseau, QStringLiteral("Réseau"));

    // "Motif".
    auto* motif = new QWidget;
    auto* lm = new QGridLayout(motif);
    lm->addWidget(new QLabel(QStringLiteral("Nombre de groupe d'atomes (ou d'ions) :"), motif), 0, 0);
    lm->addWidget(champ(motif, kNbGroupes), 0, 1);
    m_ongletsGroupes = new QTabBar(motif);
    m_ongletsGroupes->setObjectName(QString::number(kOngletsGroupes));
    lm->addWidget(m_ongletsGroupes, 1, 0, 1, 4);
    lm->addWidget(new QLabel(QStringLiteral("Coordonnées cristallographiques de l'origine du groupe :"), motif), 2, 0);
    auto* origine = new QHBoxLayout;
    for (int id : {kOrigineX, kOrigineY, kOrigineZ}) {
        QLineEdit* e = champ(motif, id);
        origine->addWidget(e);
        connect(e, &QLineEdit::textEdited, this, [this] { onOrigine(); });
    }
    lm->addLayout(origine, 2, 1, 1, 3);
    lm->addWidget(new QLabel(QStringLiteral("Nombre d'atomes (ions) dans le groupe :"), motif), 3, 0);
    lm->addWidget(champ(motif, kNbAtomes), 3, 1);
    lm->addWidget(new QLabel(QStringLiteral("Caractéristiques et coordonnées des atomes (ou ions) en pm par "
                                            "rapport à l'origine du groupe  :"),
                             motif),
                  4, 0, 1, 4);
    m_motif = new CTableMotif(motif);
    m_motif->CreateTable(QRect(0, 0, 300, 120), motif, 1209, 1, true);
    m_motif->setMinimumSize(300, 120);
    lm->addWidget(m_motif, 5, 0, 1, 4);
    m_pages->addTab(motif, QStringLiteral("Motif"));

    // "Eléments à ajouter".
    auto* ajout = new QWidget;
    auto* la = new QGridLayout(ajout);
    la->addWidget(
        new QLabel(QStringLiteral("Nombre de type d'autres atomes à ajouter à la structure : "), ajout), 0, 0);
    la->addWidget(champ(ajout, kNbAjouts), 0, 1);
    m_zoneAjout = new QWidget(ajout);
    auto* lz = new QGridLayout(m_zoneAjout);
    m_ongletsAjouts = new QTabBar(m_zoneAjout);
    m_ongletsAjouts->setObjectName(QString::number(kOngletsAjouts));
    lz->addWidget(m_ongletsAjouts, 0, 0, 1, 6);
    lz->addWidget(new QLabel(QStringLiteral("Symbole :"), m_zoneAjout), 1, 0);
    QLineEdit* symbole = champ(m_zoneAjout, kSymbole);
    lz->addWidget(symbole, 1, 1);
    lz->addWidget(new QLabel(QStringLiteral("Rayon :"), m_zoneAjout), 1, 2);
    QLineEdit* rayon = champ(m_zoneAjout, kRayonAjout);
    lz->addWidget(rayon, 1, 3);
    lz->addWidget(new QLabel(QStringLiteral("pm"), m_zoneAjout), 1, 4);
    lz->addWidget(new QLabel(QStringLiteral("Couleur :"), m_zoneAjout), 2, 0);
    m_boutonCouleur = new QPushButton(m_zoneAjout);
    m_boutonCouleur->setObjectName(QString::number(kCouleurAjout));
    m_boutonCouleur->setFixedSize(40, 20);
    lz->addWidget(m_boutonCouleur, 2, 1);
    lz->addWidget(new QLabel(QStringLiteral("Ajouter cet atome"), m_zoneAjout), 3, 0);
    lz->addWidget(champ(m_zoneAjout, kNbPositions), 3, 1);
    lz->addWidget(new QLabel(QStringLiteral("fois à la structure"), m_zoneAjout), 3, 2, 1, 2);
    m_legendeAjout = new QLabel(QStringLiteral("Coordonnées cristallographiques :"), m_zoneAjout);
    lz->addWidget(m_legendeAjout, 4, 0, 1, 6);
    m_ajouts = grilleXYZ(m_zoneAjout, 2);
    m_ajouts->setObjectName(QStringLiteral("1208"));
    lz->addWidget(m_ajouts, 5, 0, 1, 6);
    la->addWidget(m_zoneAjout, 1, 0, 1, 2);
    la->setRowStretch(2, 1);
    m_pages->addTab(ajout, QStringLiteral("Eléments à ajouter"));

    auto* bas = new QHBoxLayout;
    bas->addWidget(BoutonDe(kCollection));
    bas->addWidget(BoutonDe(kCache));
    BoutonDe(kBaseDonnees)->hide();
    // Wired, but not offered: the crystal hides nothing from students.
    BoutonDe(kCache)->hide();
    bas->addStretch(1);
    contenu->addLayout(bas);

    // Wiring.
    connect(nom, &QLineEdit::textEdited, this, [this](const QString& t) { m_cristal.SetNom(t.toStdString()); });
    connect(formule, &QLineEdit::textEdited, this, [this] { onFormule(); });
    connect(m_liste, qOverload<int>(&QComboBox::activated), this, [this](int i) { ChoisirReseau(i); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int p) {
        if (!m_remplissage) AfficherPage(p);
    });
    connect(m_ongletsGroupes, &QTabBar::currentChanged, this, [this](int g) {
        if (!m_remplissage && g >= 0) ChoisirGroupe(g);
    });
    connect(m_ongletsAjouts, &QTabBar::currentChanged, this, [this](int k) {
        if (!m_remplissage && k >= 0) ChoisirAjout(k);
    });
    const auto compte = [this](int id, const char* libelle, int minimum, int maximum, auto appliquer,
                               auto actuel) {
        QLineEdit* e = Champ(id);
        LierChampNombre(e, libelle, 0, maximum, true, actuel, [this, appliquer, minimum](double v) {
            (this->*appliquer)(std::max(minimum, static_cast<int>(v)));
        });
        connect(e, &QLineEdit::editingFinished, this, [this, e, actuel] {
            e->setText(QString::number(static_cast<int>(actuel())));
        });
    };
    compte(kNbNoeuds, "Nombre de noeuds", 0, CMaille::kMaxNoeuds, &CDLOGCaracteristiquesCristal::appliquerNbNoeuds,
           [this] { return static_cast<double>(NbLignesNoeuds(*m_cristal.GetMaille())); });
    compte(kNbGroupes, "Nombre de groupe d'atomes", 1, kMaxGroupes, &CDLOGCaracteristiquesCristal::appliquerNbGroupes,
           [this] { return static_cast<double>(m_cristal.GetMotif()->GetNbElements()); });
    compte(kNbAtomes, "Nombre d'atomes dans le groupe", 1, kMaxAtomesGroupe,
           &CDLOGCaracteristiquesCristal::appliquerNbAtomes,
           [this] { return static_cast<double>(m_cristal.GetMotif()->GetNombreAtomes(m_groupe)); });
    compte(kNbAjouts, "Nombre de type d'autres atomes", 0, kMaxAjouts,
           &CDLOGCaracteristiquesCristal::appliquerNbAjouts,
           [this] { return static_cast<double>(m_cristal.GetAjouts()->GetSize()); });
    compte(kNbPositions, "Ajouter cet atome", 1, kMaxPositions, &CDLOGCaracteristiquesCristal::appliquerNbPositions,
           [this] {
               return static_cast<double>(m_ajoutCourant >= 0 ? m_cristal.GetAjouts()->GetNbPositions(m_ajoutCourant)
                                                               : 1);
           });
    connect(symbole, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_ajoutCourant >= 0) m_cristal.GetAjouts()->SetEtiquette(m_ajoutCourant, t.toStdString());
    });
    LierChampNombre(
        rayon, "Rayon", 0, 1e5, false,
        [this] { return m_ajoutCourant >= 0 ? m_cristal.GetAjouts()->GetRayon(m_ajoutCourant) : 0.0; },
        [this](double v) {
            if (m_ajoutCourant >= 0) m_cristal.GetAjouts()->SetRayon(m_ajoutCourant, v);
        });
    connect(m_boutonCouleur, &QPushButton::clicked, this, [this] { onCouleurAjout(); });

    connect(m_noeuds, &CADTable::GridMessage, this, [this](int msg, int, qint64) {
        if (msg == CADTable::kMsgEdition) onNoeudEdite(m_noeuds->m_editRow);
    });
    connect(m_ajouts, &CADTable::GridMessage, this, [this](int msg, int, qint64) {
        if (msg == CADTable::kMsgEdition) onAjoutEdite(m_ajouts->m_editRow);
    });
    connect(m_motif, &CADTable::GridMessage, this, [this](int msg, int, qint64) {
        if (msg == CADTable::kMsgEdition) onMotifEdite(m_motif->m_editCol, m_motif->m_editRow);
    });
    connect(m_motif, &CTableMotif::CouleurChoisie, this, [this](int row, unsigned couleur) {
        m_cristal.GetMotif()->SetCouleur(m_groupe, row, couleur);
        derivees();
    });
    connect(m_motif, &CTableMotif::RayonChoisi, this, [this](int row) { onMotifEdite(CTableMotif::kRayon, row); });
    connect(m_motif, &CTableMotif::MemeEtiquette, this, [this](int row) { onMemeEtiquette(row); });
}

QLineEdit* CDLOGCaracteristiquesCristal::champ(QWidget* parent, int id, bool lectureSeule) {
    return CreerChamp(parent, id, lectureSeule);
}

QLineEdit* CDLOGCaracteristiquesCristal::Champ(int id) const {
    return findChild<QLineEdit*>(QString::number(id));
}

void CDLOGCaracteristiquesCristal::SetCristal(const CCristal& cristal) {
    m_cristal = cristal;
    m_initial = cristal;
    EcrireControles();
}

void CDLOGCaracteristiquesCristal::SimulationVersControles() {
    m_typeListe = -1;
    Champ(kNom)->setText(versQ(m_cristal.GetNom()));
    const int t = m_cristal.GetTypeCristal();
    const int type = t >= 1 && t <= 3 ? t : 0;
    m_typeListe = type;
    RemplirChamps();
    AfficherPage(0);
}

bool CDLOGCaracteristiquesCristal::ControlesVersSimulation() {
    m_cristal.SetNom(Champ(kNom)->text().toStdString());
    m_cristal.SetDefini(1);
    return true;
}

bool CDLOGCaracteristiquesCristal::EditerCache() {
    CDLOGCacheCristal dlg(this);
    dlg.SetCache(IsModeEleve(), m_cristal.GetCache());
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    m_cristal.LoadCache(dlg.GetCode());
    return true;
}

void CDLOGCaracteristiquesCristal::accept() {
    CDLOGCaracteristiquesEtude::accept();
}

void CDLOGCaracteristiquesCristal::remplirListe() {
    m_entrees = ListeReseaux(m_typeListe);
    const QSignalBlocker bloque(m_liste);
    m_liste->clear();
    for (const auto& e : m_entrees)
        m_liste->addItem(versQ(e.texte), e.code);
    m_liste->setCurrentIndex(IndexReseau(m_entrees, m_cristal.GetCodeModele()));
}

void CDLOGCaracteristiquesCristal::RemplirChamps() {
    m_remplissage = true;
    for (int i = 0; i < 4; ++i)
        m_types[i]->setChecked(i == m_typeListe);
    ecrire(Champ(kNom), m_cristal.GetNom());
    ecrire(Champ(kFormule), m_cristal.GetFormule());
    double a, b, c, al, be, ga;
    m_cristal.GetMaille()->GetLongueurs(a, b, c);
    m_cristal.GetMaille()->GetAngles(al, be, ga);
    const std::pair<int, double> valeurs[] = {{kA, a}, {kB, b}, {kC, c}, {kAlpha, al}, {kBeta, be}, {kGamma, ga}};
    for (const auto& [id, v] : valeurs)
        ecrire(Champ(id), TexteMaille(v));
    remplirListe();
    appliquerNbNoeuds(0);
    ecrire(Champ(kNbNoeuds), std::to_string(NbLignesNoeuds(*m_cristal.GetMaille())));
    const int groupes = m_cristal.GetMotif()->GetNbElements();
    m_remplissage = false;
    appliquerNbGroupes(std::max(1, groupes));
    appliquerNbAjouts(m_cristal.GetAjouts()->GetSize());
    derivees();
    Champ(kNbNoeuds)->setEnabled(NoeudsLibres(m_liste->currentIndex()));
    m_noeuds->setEnabled(NoeudsLibres(m_liste->currentIndex()));
    activerMaille();
}

void CDLOGCaracteristiquesCristal::derivees() {
    const ValeursDerivees v = CalculeValeursDerivees(m_cristal);
    Champ(kMasse)->setText(versQ(v.masseMolaire));
    Champ(kMultiplicite)->setText(versQ(v.multiplicite));
    Champ(kVolume)->setText(versQ(v.volume));
    Champ(kMasseVolumique)->setText(versQ(v.masseVolumique));
    Champ(kCompacite)->setText(versQ(v.compacite));
}

void CDLOGCaracteristiquesCristal::activerMaille() {
    const ActivationMaille act = ActivationParSysteme(m_cristal.GetMaille()->GetSysteme());
    Champ(kB)->setEnabled(act.b);
    Champ(kC)->setEnabled(act.c);
    Champ(kAlpha)->setEnabled(act.alpha);
    Champ(kBeta)->setEnabled(act.beta);
    Champ(kGamma)->setEnabled(act.gamma);
}

void CDLOGCaracteristiquesCristal::ChoisirType(int type) {
    if (type < 0 || type > 3) return;
    if (type != m_typeListe) {
        m_cristal.Reset();
        m_cristal.SetTypeCristal(type);
        m_typeListe = type;
        RemplirChamps();
    } else {
        for (int i = 0; i < 4; ++i)
            m_types[i]->setChecked(i == type);
    }
    AfficherPage(0);
}

void CDLOGCaracteristiquesCristal::ChoisirReseau(int index) {
    if (index < 0 || index >= static_cast<int>(m_entrees.size())) return;
    m_cristal.SetNom(Champ(kNom)->text().toStdString());
    const std::string nom = m_cristal.GetNom();
    m_cristal.ChoisirModele(m_entrees[static_cast<std::size_t>(index)].code);
    m_cristal.SetTypeCristal(m_typeListe);
    if (m_cristal.GetNom().empty()) m_cristal.SetNom(nom);
    RemplirChamps();
    // "???" entries all carry code 0: the one chosen stays selected.
    if (m_entrees[static_cast<std::size_t>(index)].code == 0) m_liste->setCurrentIndex(index);
}

void CDLOGCaracteristiquesCristal::AfficherPage(int page) {
    m_remplissage = true;
    m_page = std::clamp(page, 0, 2);
    m_pages->setCurrentIndex(m_page);
    m_remplissage = false;
    if (m_ongletsGroupes->count() > 0) m_ongletsGroupes->setCurrentIndex(0);
    ChoisirGroupe(0);
    visibiliteAjouts();
}

void CDLOGCaracteristiquesCristal::onLongueur(int id) {
    const int systeme = m_cristal.GetMaille()->GetSysteme();
    std::string a = Champ(kA)->text().toStdString(), b = Champ(kB)->text().toStdString(),
                c = Champ(kC)->text().toStdString();
    if (id == kA) {
        CopieLongueurs(systeme, a, b, c);
        Champ(kB)->setText(versQ(b));
        Champ(kC)->setText(versQ(c));
    }
    double va = 0, vb = 0, vc = 0;
    if (!LireNombreSaisi(a, va) || !LireNombreSaisi(b, vb) || !LireNombreSaisi(c, vc)) return;
    m_cristal.GetMaille()->SetLongueurs(va, vb, vc);
    // Every length changes the volume and what follows from it, b included.
    derivees();
}

void CDLOGCaracteristiquesCristal::onAngle(int id) {
    const int systeme = m_cristal.GetMaille()->GetSysteme();
    std::string al = Champ(kAlpha)->text().toStdString(), be = Champ(kBeta)->text().toStdString(),
                ga = Champ(kGamma)->text().toStdString();
    if (id == kAlpha) {
        CopieAngles(systeme, al, be, ga);
        Champ(kBeta)->setText(versQ(be));
        Champ(kGamma)->setText(versQ(ga));
    }
    double a = 0, b = 0, g = 0;
    if (!LireNombreSaisi(al, a) || !LireNombreSaisi(be, b) || !LireNombreSaisi(ga, g)) return;
    m_cristal.GetMaille()->SetAngles(a, b, g);
    derivees();
}

void CDLOGCaracteristiquesCristal::onFormule() {
    const std::string formule = Champ(kFormule)->text().toStdString();
    if (m_cristal.ModeleElement(formule, m_typeListe)) {
        RemplirChamps();
        return;
    }
    m_cristal.SetFormule(formule);
    const double m = CalculMasseMolaire(formule);
    // The stored mass is the one shown, to 0.1 g/mol.
    double lue = 0.0;
    if (m >= 0 && LireNombreSaisi(FormatNombreFixe1(m), lue)) m_cristal.SetMasseMolaireStockee(lue);
    derivees();
}

void CDLOGCaracteristiquesCristal::appliquerNbNoeuds(int n) {
    CMaille* maille = m_cristal.GetMaille();
    const int propres = maille->GetNbNoeudsParMaille();
    if (n > propres) maille->SetNbNoeuds(n);
    const int lignes = std::max(n, NbLignesNoeuds(*maille));
    const auto contenu = LignesNoeuds(*maille, lignes);
    m_noeuds->SetNumberRows(lignes);
    for (int r = 0; r < lignes; ++r)
        for (int c = 0; c < 3; ++c)
            m_noeuds->SetCellText(c, r, contenu[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    m_noeuds->RedrawAll();
    if (n > propres) derivees();
}

void CDLOGCaracteristiquesCristal::onNoeudEdite(int row) {
    if (row <= 0) return;
    double v[3];
    for (int c = 0; c < 3; ++c)
        if (!EvalueCoordonnee(m_noeuds->GetCellText(c, row), v[c])) return;
    m_cristal.GetMaille()->SetNoeud(row - 1, v[0], v[1], v[2]);
    derivees();
}

void CDLOGCaracteristiquesCristal::appliquerNbGroupes(int n) {
    CMotif* motif = m_cristal.GetMotif();
    if (n != motif->GetNbElements()) motif->SetNbElements(n);
    m_remplissage = true;
    while (m_ongletsGroupes->count() > 0)
        m_ongletsGroupes->removeTab(0);
    for (int i = 0; i < motif->GetNbElements(); ++i)
        m_ongletsGroupes->addTab(QStringLiteral("Groupe %1").arg(i + 1));
    m_ongletsGroupes->setCurrentIndex(0);
    m_remplissage = false;
    ecrire(Champ(kNbGroupes), std::to_string(motif->GetNbElements()));
    ChoisirGroupe(0);
    derivees();
}

void CDLOGCaracteristiquesCristal::ChoisirGroupe(int groupe) {
    m_groupe = std::clamp(groupe, 0, std::max(0, m_cristal.GetMotif()->GetNbElements() - 1));
    double x = 0, y = 0, z = 0;
    m_cristal.GetMotif()->GetOrigine(m_groupe, x, y, z);
    Champ(kOrigineX)->setText(versQ(FormatFractionUsuelle(x, 3)));
    Champ(kOrigineY)->setText(versQ(FormatFractionUsuelle(y, 3)));
    Champ(kOrigineZ)->setText(versQ(FormatFractionUsuelle(z, 3)));
    Champ(kNbAtomes)->setText(QString::number(m_cristal.GetMotif()->GetNombreAtomes(m_groupe)));
    remplirMotif();
}

void CDLOGCaracteristiquesCristal::onOrigine() {
    double v[3] = {0, 0, 0};
    const int ids[] = {kOrigineX, kOrigineY, kOrigineZ};
    for (int i = 0; i < 3; ++i)
        if (!EvalueCoordonnee(Champ(ids[i])->text().toStdString(), v[i])) return;
    m_cristal.GetMotif()->SetOrigine(m_groupe, v[0], v[1], v[2]);
    derivees();
}

void CDLOGCaracteristiquesCristal::appliquerNbAtomes(int n) {
    m_cristal.GetMotif()->SetNombreAtomes(m_groupe, n);
    remplirMotif();
    derivees();
}

void CDLOGCaracteristiquesCristal::remplirMotif() {
    const CMotif* motif = m_cristal.GetMotif();
    const int n = motif->GetNombreAtomes(m_groupe);
    m_motif->SetNumberRows(n);
    for (int i = 0; i < n; ++i) {
        m_motif->SetCellText(CTableMotif::kFormule, i, motif->GetEtiquette(m_groupe, i));
        const double r = motif->GetRayon(m_groupe, i);
        m_motif->SetCellNumber(CTableMotif::kRayon, i, r, FormatNombreFixe0(r));
        m_motif->SetCouleur(i, motif->GetCouleur(m_groupe, i));
        double xyz[3] = {0, 0, 0};
        motif->GetPosition(m_groupe, i, xyz[0], xyz[1], xyz[2]);
        for (int c = 0; c < 3; ++c)
            m_motif->SetCellNumber(CTableMotif::kX + c, i, xyz[c], FormatNombreFixe0(xyz[c]));
    }
    m_motif->RedrawAll();
}

void CDLOGCaracteristiquesCristal::onMotifEdite(int col, int row) {
    CMotif* motif = m_cristal.GetMotif();
    if (row < 0 || row >= motif->GetNombreAtomes(m_groupe)) return;
    switch (col) {
    case CTableMotif::kFormule: {
        const std::string etiquette = m_motif->GetCellText(CTableMotif::kFormule, row);
        motif->SetEtiquette(m_groupe, row, etiquette);
        const double r = RayonPm(10, etiquette);
        if (r > 0) {
            motif->SetRayon(m_groupe, row, r);
            m_motif->SetCellNumber(CTableMotif::kRayon, row, r, FormatNombreFixe0(r));
        }
        break;
    }
    case CTableMotif::kRayon: {
        double r = 0;
        if (LireNombreSaisi(m_motif->GetCellText(CTableMotif::kRayon, row), r) && r >= 0)
            motif->SetRayon(m_groupe, row, r);
        else
            m_motif->SetCellNumber(CTableMotif::kRayon, row, motif->GetRayon(m_groupe, row),
                                   FormatNombreFixe0(motif->GetRayon(m_groupe, row)));
        break;
    }
    case CTableMotif::kX:
    case CTableMotif::kY:
    case CTableMotif::kZ: {
        // The two offsets left as shown keep their every digit.
        double v[3];
        for (int c = 0; c < 3; ++c)
            if (!m_motif->GetCellNumber(CTableMotif::kX + c, row, v[c]) &&
                !EvalueCoordonnee(m_motif->GetCellText(CTableMotif::kX + c, row), v[c]))
                return;
        motif->SetPosition(m_groupe, row, v[0], v[1], v[2]);
        break;
    }
    default:
        return;
    }
    m_motif->RedrawAll();
    derivees();
}

void CDLOGCaracteristiquesCristal::onMemeEtiquette(int row) {
    CMotif* motif = m_cristal.GetMotif();
    if (row < 0 || row >= motif->GetNombreAtomes(m_groupe)) return;
    const std::string etiquette = motif->GetEtiquette(m_groupe, row);
    const double rayon = motif->GetRayon(m_groupe, row);
    const COLORREF couleur = motif->GetCouleur(m_groupe, row);
    for (int k = 0; k < motif->GetNbElements(); ++k)
        for (int i = 0; i < motif->GetNombreAtomes(k); ++i)
            if (motif->GetEtiquette(k, i) == etiquette) {
                motif->SetRayon(k, i, rayon);
                motif->SetCouleur(k, i, couleur);
            }
    remplirMotif();
    derivees();
}

void CDLOGCaracteristiquesCristal::appliquerNbAjouts(int n) {
    CAjoutListe* ajouts = m_cristal.GetAjouts();
    if (n != ajouts->GetSize()) ajouts->SetNbAjouts(n);
    m_remplissage = true;
    while (m_ongletsAjouts->count() > 0)
        m_ongletsAjouts->removeTab(0);
    for (int i = 0; i < ajouts->GetSize(); ++i)
        m_ongletsAjouts->addTab(QStringLiteral("Autre %1").arg(i + 1));
    m_remplissage = false;
    ecrire(Champ(kNbAjouts), std::to_string(ajouts->GetSize()));
    if (ajouts->GetSize() == 0) {
        m_ajoutCourant = -1;
    } else {
        m_ongletsAjouts->setCurrentIndex(0);
        ChoisirAjout(0);
    }
    visibiliteAjouts();
    derivees();
}

void CDLOGCaracteristiquesCristal::visibiliteAjouts() {
    m_zoneAjout->setVisible(m_cristal.GetAjouts()->GetSize() > 0);
}

void CDLOGCaracteristiquesCristal::ChoisirAjout(int ajout) {
    const CAjoutListe* ajouts = m_cristal.GetAjouts();
    if (ajout < 0 || ajout >= ajouts->GetSize()) return;
    m_ajoutCourant = ajout;
    Champ(kSymbole)->setText(versQ(ajouts->GetEtiquette(ajout)));
    AfficherNombre(Champ(kRayonAjout), ajouts->GetRayon(ajout), FormatNombreFixe0(ajouts->GetRayon(ajout)));
    Champ(kNbPositions)->setText(QString::number(ajouts->GetNbPositions(ajout)));
    const QColor c = ColourFromColorRef(ajouts->GetCouleur(ajout));
    m_boutonCouleur->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
    remplirPositions();
}

void CDLOGCaracteristiquesCristal::appliquerNbPositions(int n) {
    if (m_ajoutCourant < 0) return;
    m_cristal.GetAjouts()->SetNbPositions(m_ajoutCourant, n);
    remplirPositions();
    derivees();
}

void CDLOGCaracteristiquesCristal::remplirPositions() {
    if (m_ajoutCourant < 0) return;
    const CAjoutListe* ajouts = m_cristal.GetAjouts();
    const int n = ajouts->GetNbPositions(m_ajoutCourant);
    m_ajouts->SetNumberRows(n);
    for (int i = 0; i < n; ++i) {
        double x = 0, y = 0, z = 0;
        ajouts->GetPosition(m_ajoutCourant, i, x, y, z);
        m_ajouts->SetCellText(0, i, Fraction(x));
        m_ajouts->SetCellText(1, i, Fraction(y));
        m_ajouts->SetCellText(2, i, Fraction(z));
    }
    m_ajouts->RedrawAll();
}

void CDLOGCaracteristiquesCristal::onAjoutEdite(int row) {
    if (m_ajoutCourant < 0 || row < 0) return;
    double v[3];
    for (int c = 0; c < 3; ++c)
        if (!EvalueCoordonnee(m_ajouts->GetCellText(c, row), v[c])) return;
    m_cristal.GetAjouts()->SetPosition(m_ajoutCourant, row, v[0], v[1], v[2]);
    derivees();
}

void CDLOGCaracteristiquesCristal::onCouleurAjout() {
    if (m_ajoutCourant < 0) return;
    const auto couleur = RunColourDialog(m_cristal.GetAjouts()->GetCouleur(m_ajoutCourant), this);
    if (!couleur) return;
    m_cristal.GetAjouts()->SetCouleur(m_ajoutCourant, *couleur);
    ChoisirAjout(m_ajoutCourant);
}

#include "gui/studies/thermo/DialoguesEquilibre.h"

#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/Message.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/studies/thermo/equilibrium/GrandeursEquilibre.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/common/GrilleCases.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString texteReel(double v) {
    return QString::fromStdString(FormatNombre(v, 1, 9));
}

QComboBox* combo(int id, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::number(id));
    c->setMinimumWidth(240);
    return c;
}

bool lire(QLineEdit* champ, const char* nom, double& v) {
    if (LireChampNombre(champ, nom, v)) return true;
    champ->setFocus();
    return false;
}

} // namespace

// --- shared axis groups ---------------------------------------------------------------------------------------

CGroupeOrdonneeEquilibre::CGroupeOrdonneeEquilibre(const QString& titre, QWidget* parent) : QGroupBox(titre, parent) {
    auto* l = new QVBoxLayout(this);
    m_combo = combo(kOrdonnee, this);
    for (const auto& g : kOrdonneesEquilibre)
        m_combo->addItem(QString::fromUtf8(g.titre));
    l->addWidget(m_combo);
    m_grille = new CGrilleCases(this);
    m_grille->setObjectName(QString::number(kEspeces));
    m_grille->setMinimumSize(220, 120);
    l->addWidget(m_grille, 1);
    auto* aide = new QLabel(QStringLiteral("Pour les quantités et les fractions molaires, cochez les espèces dont "
                                          "les courbes sont tracées."),
                            this);
    aide->setWordWrap(true);
    l->addWidget(aide);
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this] { actualiser(); });
}

void CGroupeOrdonneeEquilibre::SetEspeces(const std::vector<std::string>& especes) {
    m_especes = especes;
    m_grille->InitialiseColonne("Espèces", especes);
}

void CGroupeOrdonneeEquilibre::actualiser() {
    const int i = m_combo->currentIndex();
    m_grille->setEnabled(i >= 0 && i < int(std::size(kOrdonneesEquilibre)) && kOrdonneesEquilibre[i].parEspece);
}

void CGroupeOrdonneeEquilibre::Charge(const CDataAxe& axe) {
    // A code of no quantity shows as "???" until the user picks one.
    const int n = static_cast<int>(std::size(kOrdonneesEquilibre));
    if (m_combo->count() > n) m_combo->removeItem(n);
    int index = -1;
    for (int i = 0; i < n; ++i)
        if (kOrdonneesEquilibre[i].code == axe.m_grandeur) index = i;
    if (index < 0) {
        m_combo->addItem(QStringLiteral("???"));
        index = n;
    }
    m_combo->setCurrentIndex(index);
    m_grille->ChargeSelection(axe.GetListeCourbes());
    actualiser();
}

bool CGroupeOrdonneeEquilibre::Verifie() {
    const int i = m_combo->currentIndex();
    if (i < 0 || i >= static_cast<int>(std::size(kOrdonneesEquilibre))) {
        ShowMessage("Choisissez la grandeur portée sur l'axe vertical.", MessageKind::warning);
        return false;
    }
    if (kOrdonneesEquilibre[i].parEspece && !m_especes.empty() && m_grille->GetSelection().empty()) {
        ShowMessage("Cochez au moins une espèce.", MessageKind::warning);
        return false;
    }
    return true;
}

void CGroupeOrdonneeEquilibre::Ecrit(CDataAxe& axe) const {
    const int i = m_combo->currentIndex();
    if (i < 0 || i >= static_cast<int>(std::size(kOrdonneesEquilibre))) return;
    const GrandeurEquilibre& g = kOrdonneesEquilibre[i];
    if (axe.m_grandeur != g.code) {
        axe.m_transformation = 1000;
        axe.SetFonction("");
    }
    axe.m_grandeur = g.code;
    axe.m_item = 0;
    axe.SetListeCourbes(g.parEspece ? m_grille->GetSelection() : std::string());
}

CGroupeAbscisseEquilibre::CGroupeAbscisseEquilibre(QWidget* parent) : QGroupBox(QStringLiteral("Abscisse"), parent) {
    auto* g = new QGridLayout(this);
    m_combo = combo(kAbscisse, this);
    g->addWidget(m_combo, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("de :"), this), 1, 0);
    m_minimum = CreerChamp(this, kMinimum);
    g->addWidget(m_minimum, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("à :"), this), 1, 2);
    m_maximum = CreerChamp(this, kMaximum);
    g->addWidget(m_maximum, 1, 3);
    g->setRowStretch(2, 1);
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        const GrandeurEquilibre& p = ParametreEquilibre(index);
        m_minimum->setText(texteReel(p.minimum));
        m_maximum->setText(texteReel(p.maximum));
    });
}

void CGroupeAbscisseEquilibre::SetEspeces(const std::vector<std::string>& especes) {
    m_combo->clear();
    for (int i = 0; i < 3; ++i)
        m_combo->addItem(QString::fromUtf8(kParametresEquilibre[i].titre));
    for (const auto& e : especes)
        m_combo->addItem(Q("n(" + e + ") initial"));
}

void CGroupeAbscisseEquilibre::Charge(const CDataAxe& axe) {
    int index = 0;
    switch (axe.m_grandeur) {
    case 29: index = 1; break;
    case 0: index = 2; break;
    case 8: index = 3 + std::max(0, axe.m_item); break;
    default: index = 0; break;
    }
    if (index >= m_combo->count()) index = 0;
    m_combo->setCurrentIndex(index);
    double minimum = axe.m_echelle.m_minimum, maximum = axe.m_echelle.m_maximum;
    // An axis never set has no range yet: the parameter's own one.
    if (!(maximum > minimum)) {
        minimum = ParametreEquilibre(index).minimum;
        maximum = ParametreEquilibre(index).maximum;
    }
    m_minimum->setText(texteReel(minimum));
    m_maximum->setText(texteReel(maximum));
}

bool CGroupeAbscisseEquilibre::Verifie() {
    double a = 0.0, b = 0.0;
    if (!lire(m_minimum, "début de l'abscisse", a) || !lire(m_maximum, "fin de l'abscisse", b)) return false;
    if (!(b > a)) {
        ShowMessage("La fin de l'abscisse doit dépasser son début.", MessageKind::warning);
        return false;
    }
    const int i = m_combo->currentIndex();
    if ((i <= 2 && a <= 0.0) || (i > 2 && a < 0.0)) {
        ShowMessage(i <= 2 ? "La température, la pression et le volume doivent être positifs."
                           : "Une quantité de matière ne peut être négative.",
                    MessageKind::warning);
        return false;
    }
    return true;
}

void CGroupeAbscisseEquilibre::Ecrit(CDataAxe& axe) const {
    const int i = std::max(0, m_combo->currentIndex());
    const int code = ParametreEquilibre(i).code;
    if (axe.m_grandeur != code) {
        axe.m_transformation = 1000;
        axe.SetFonction("");
    }
    axe.m_grandeur = code;
    axe.m_item = i >= 3 ? i - 3 : 0;
    double a = 0.0, b = 0.0;
    if (LireNombreSaisi(S(m_minimum->text()), a)) axe.m_echelle.m_minimum = a;
    if (LireNombreSaisi(S(m_maximum->text()), b)) axe.m_echelle.m_maximum = b;
}

// --- family --------------------------------------------------------------------------------------------------

CDLOGReseauEquilibre::CDLOGReseauEquilibre(QWidget* parent)
    : CDLOGReseau(kTemplateId, QStringLiteral("Création d'un réseau de courbes pour l'étude d'un équilibre"),
                  kHelpContext, true, Ouverture::TableEtEtat, 1, parent) {
    SetMaxCourbes(kMaxCourbesEquilibre, "Un réseau ne peut compter plus de 200 courbes : réduisez leur nombre.");
    QWidget* page = GetPageGrandeur();
    auto* l = new QHBoxLayout(page);
    m_ordonnee = new CGroupeOrdonneeEquilibre(QStringLiteral("Ordonnée"), page);
    m_abscisse = new CGroupeAbscisseEquilibre(page);
    l->addWidget(m_ordonnee, 1);
    l->addWidget(m_abscisse, 1);
    resize(720, 520);
}

void CDLOGReseauEquilibre::SetDonnees(const CDataReseau& reseau, const std::vector<std::string>& parametres,
                                      const std::vector<double>& valeurs, const std::vector<std::string>& especes) {
    m_especes = especes;
    SetDonneesReseau(reseau, parametres, valeurs);
}

void CDLOGReseauEquilibre::InitialiseGrandeur() {
    m_ordonnee->SetEspeces(m_especes);
    m_abscisse->SetEspeces(m_especes);
}

void CDLOGReseauEquilibre::ChargeGrandeur() {
    const CDataGraphe& graphe = *Travail().GetDataGraphe();
    CDataAxe y = graphe.GetAxeY();
    CDataAxe x = graphe.GetAxeX();
    // A family never given its quantity draws the extent (every species ticked) against T, 300 to 500 K.
    if (y.m_grandeur <= 0) {
        y.m_grandeur = 46;
        y.SetListeCourbes("tous");
    }
    if (x.m_grandeur < 0) {
        x.m_grandeur = 40;
        x.m_echelle.m_minimum = ParametreEquilibre(0).minimum;
        x.m_echelle.m_maximum = ParametreEquilibre(0).maximum;
    }
    m_ordonnee->Charge(y);
    m_abscisse->Charge(x);
}

bool CDLOGReseauEquilibre::VerifieGrandeur() {
    if (m_ordonnee->Verifie() && m_abscisse->Verifie()) return true;
    GetOnglets()->setCurrentIndex(0);
    return false;
}

void CDLOGReseauEquilibre::ParametreChoisi(int choix) {
    // The parameters come by position: T, P, V, then the amounts (the inert gas's included).
    const GrandeurEquilibre& p = ParametreEquilibre(choix - 1);
    SetPlage(p.minimum, p.maximum);
}

void CDLOGReseauEquilibre::EcritGrandeur() {
    CDataGraphe& graphe = *Travail().GetDataGraphe();
    m_ordonnee->Ecrit(graphe.GetAxeY());
    m_abscisse->Ecrit(graphe.GetAxeX());
}

// --- axis dialogs ---------------------------------------------------------------------------------------------

CDLOGGrapheEquilibreAxeY::CDLOGGrapheEquilibreAxeY(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Données à représenter sur les axes"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* l = new QHBoxLayout;
    m_ordonnee = new CGroupeOrdonneeEquilibre(QStringLiteral("Axe vertical principal"), this);
    m_abscisse = new CGroupeAbscisseEquilibre(this);
    l->addWidget(m_ordonnee, 1);
    l->addWidget(m_abscisse, 1);
    contenu->addLayout(l, 1);
    AddHelpButton();
    AddCancelButton();
    AddOkButton();
    resize(680, 400);
}

void CDLOGGrapheEquilibreAxeY::SetDonnees(const CDataAxe& abscisse, const CDataAxe& ordonnee,
                                          const std::vector<std::string>& especes) {
    m_abscisseRecue = abscisse;
    m_ordonneeRecue = ordonnee;
    m_ordonnee->SetEspeces(especes);
    m_abscisse->SetEspeces(especes);
    m_ordonnee->Charge(ordonnee);
    m_abscisse->Charge(abscisse);
}

void CDLOGGrapheEquilibreAxeY::accept() {
    if (m_ordonnee->Verifie() && m_abscisse->Verifie()) CADDialog::accept();
}

void CDLOGGrapheEquilibreAxeY::GetDonnees(CDataAxe& abscisse, CDataAxe& ordonnee) const {
    CDataAxe x = m_abscisseRecue;
    CDataAxe y = m_ordonneeRecue;
    m_abscisse->Ecrit(x);
    m_ordonnee->Ecrit(y);
    abscisse = x;
    ordonnee = y;
}

CDLOGGrapheEquilibreAxeYY::CDLOGGrapheEquilibreAxeYY(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Données à représenter sur l'axe vertical secondaire"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* groupe = new QButtonGroup(this);
    const char* textes[] = {"Ne pas utiliser l'axe vertical secondaire", "Axe vertical secondaire identique au principal",
                            "Données particulières sur l'axe vertical secondaire"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(textes[i]), this);
        radio->setObjectName(QString::number(1129 + i));
        groupe->addButton(radio, i);
        contenu->addWidget(radio);
        m_modes.push_back(radio);
    }
    m_ordonnee = new CGroupeOrdonneeEquilibre(QStringLiteral("Axe vertical secondaire"), this);
    contenu->addWidget(m_ordonnee, 1);
    AddHelpButton();
    AddCancelButton();
    AddOkButton();
    connect(groupe, &QButtonGroup::idClicked, this, [this](int mode) {
        if (mode == 1) m_ordonnee->Charge(m_principal);
        m_ordonnee->setEnabled(mode == 2);
    });
    resize(460, 420);
}

int CDLOGGrapheEquilibreAxeYY::GetMode() const {
    for (int i = 0; i < 3; ++i)
        if (m_modes[std::size_t(i)]->isChecked()) return i;
    return 0;
}

void CDLOGGrapheEquilibreAxeYY::SetMode(int mode) {
    m_modes[std::size_t(mode >= 0 && mode <= 2 ? mode : 0)]->click();
}

void CDLOGGrapheEquilibreAxeYY::SetDonnees(const CDataAxe& secondaire, const CDataAxe& principal, int mode,
                                           const std::vector<std::string>& especes) {
    m_secondaireRecu = secondaire;
    m_principal = principal;
    m_ordonnee->SetEspeces(especes);
    // Mode 2 shows the stored secondary axis as stored; mode 1 the main axis's quantity.
    m_ordonnee->Charge(mode == 1 ? principal : secondaire);
    m_modes[std::size_t(mode >= 0 && mode <= 2 ? mode : 0)]->setChecked(true);
    m_ordonnee->setEnabled(GetMode() == 2);
}

void CDLOGGrapheEquilibreAxeYY::accept() {
    if (GetMode() != 2 || m_ordonnee->Verifie()) CADDialog::accept();
}

void CDLOGGrapheEquilibreAxeYY::GetDonnees(CDataAxe& secondaire, int& mode) const {
    mode = GetMode();
    CDataAxe yy = m_secondaireRecu;
    if (mode == 1) yy = m_principal;
    else if (mode == 2) m_ordonnee->Ecrit(yy);
    secondaire = yy;
}

void RegisterDialoguesAxesEquilibre() {
    CDialoguesAxes& dialogues = GetDialoguesAxes();
    dialogues.Register(DialogueAxe::EquilibreAxeY, [](CDonneesAxes& d) {
        CDLOGGrapheEquilibreAxeY dialogue(QApplication::activeWindow());
        dialogue.SetDonnees(d.abscisse, d.ordonnee, d.listes[0]);
        if (ExecDialog(dialogue) != QDialog::Accepted) return false;
        dialogue.GetDonnees(d.abscisse, d.ordonnee);
        return true;
    });
    dialogues.Register(DialogueAxe::EquilibreAxeYY, [](CDonneesAxes& d) {
        CDLOGGrapheEquilibreAxeYY dialogue(QApplication::activeWindow());
        dialogue.SetDonnees(d.ordonneeSecondaire, d.ordonnee, d.modeYY, d.listes[0]);
        if (ExecDialog(dialogue) != QDialog::Accepted) return false;
        dialogue.GetDonnees(d.ordonneeSecondaire, d.modeYY);
        return true;
    });
}

bool EditeReseauEquilibre(QWidget* parent, CEquilibre& equilibre) {
    std::vector<std::string> grandeurs, parametres, unites, especes;
    std::vector<int> codes;
    std::vector<double> valeurs;
    equilibre.GetListesReseau(grandeurs, parametres, unites, codes, valeurs);
    equilibre.GetReaction().GetFormules(especes);
    CDLOGReseauEquilibre dlg(parent);
    dlg.SetDonnees(equilibre.GetReseau(), parametres, valeurs, especes);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    equilibre.GetReseau().Assign(dlg.GetReseau());
    return true;
}

// --- surface -------------------------------------------------------------------------------------------------

CDLOGGraphe3DEquilibre::CDLOGGraphe3DEquilibre(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Graphe 3D de l'étude d'un équilibre"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* groupeZ = new QGroupBox(QStringLiteral("Grandeur représentée"), this);
    auto* gz = new QGridLayout(groupeZ);
    m_grandeur = combo(kGrandeur, groupeZ);
    for (const auto& g : kOrdonneesEquilibre)
        m_grandeur->addItem(QString::fromUtf8(g.titre));
    m_espece = combo(kEspece, groupeZ);
    gz->addWidget(m_grandeur, 0, 0);
    gz->addWidget(new QLabel(QStringLiteral("de l'espèce :"), groupeZ), 0, 1);
    gz->addWidget(m_espece, 0, 2);
    contenu->addWidget(groupeZ);
    const auto axe = [&](const QString& titre, int idCombo, QComboBox*& c, QLineEdit*& debut, QLineEdit*& fin,
                         QLineEdit*& nombre, int idBase) {
        auto* groupe = new QGroupBox(titre, this);
        auto* g = new QGridLayout(groupe);
        c = combo(idCombo, groupe);
        g->addWidget(c, 0, 0, 1, 6);
        g->addWidget(new QLabel(QStringLiteral("de :"), groupe), 1, 0);
        debut = CreerChamp(groupe, idBase);
        g->addWidget(debut, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("à :"), groupe), 1, 2);
        fin = CreerChamp(groupe, idBase + 1);
        g->addWidget(fin, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("nombre de points :"), groupe), 1, 4);
        nombre = CreerChamp(groupe, idBase + 2);
        g->addWidget(nombre, 1, 5);
        contenu->addWidget(groupe);
    };
    axe(QStringLiteral("Premier paramètre (x)"), kParametreX, m_x, m_debutX, m_finX, m_nombreX, 3100);
    axe(QStringLiteral("Second paramètre (y)"), kParametreY, m_y, m_debutY, m_finY, m_nombreY, 3110);
    m_debutX->setToolTip(QStringLiteral("Valeur initiale du premier paramètre"));
    m_finX->setToolTip(QStringLiteral("Valeur finale du premier paramètre"));
    m_nombreX->setToolTip(QStringLiteral("Nombre de points calculés le long de chaque axe (500 au plus)"));
    AddHelpButton();
    AddCancelButton();
    AddOkButton();
    connect(m_grandeur, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_espece->setEnabled(i >= 0 && kOrdonneesEquilibre[i].parEspece);
    });
    connect(m_x, &QComboBox::activated, this, [this] { onParametre(m_x, m_debutX, m_finX); });
    connect(m_y, &QComboBox::activated, this, [this] { onParametre(m_y, m_debutY, m_finY); });
    resize(600, 380);
}

void CDLOGGraphe3DEquilibre::SetDonnees(const CDataReseau3D& reseau, const std::vector<std::string>& parametres,
                                        const std::vector<double>& valeurs, const std::vector<std::string>& especes) {
    m_reseau = reseau;
    m_parametres = parametres;
    m_valeurs = valeurs;
    m_especes = especes;
    charger();
}

void CDLOGGraphe3DEquilibre::onParametre(QComboBox* c, QLineEdit* debut, QLineEdit* fin) {
    const int id = c->currentIndex();
    // "Avancement" along x: from 0 to the reaction's largest extent is not known here; 0 to 1 mol.
    const GrandeurEquilibre& g = ParametreEquilibre(id);
    const bool avancement = c == m_x && id == 3 + static_cast<int>(m_especes.size());
    debut->setText(texteReel(avancement ? 0.0 : g.minimum));
    fin->setText(texteReel(avancement ? 1.0 : g.maximum));
}

void CDLOGGraphe3DEquilibre::charger() {
    const int n = static_cast<int>(m_especes.size());
    m_espece->clear();
    for (const auto& e : m_especes)
        m_espece->addItem(Q(e));
    m_x->clear();
    for (int i = 0; i < 3 + n && i < static_cast<int>(m_parametres.size()); ++i)
        m_x->addItem(Q(m_parametres[std::size_t(i)]));
    m_x->addItem(QStringLiteral("Avancement"));
    m_y->clear();
    for (const auto& p : m_parametres)
        m_y->addItem(Q(p));
    m_grandeur->setCurrentIndex(m_reseau.GetCode1() >= 0 ? m_reseau.GetCode1() : 0);
    m_espece->setCurrentIndex(std::max(0, m_reseau.GetCode2()));
    m_espece->setEnabled(kOrdonneesEquilibre[std::max(0, m_grandeur->currentIndex())].parEspece);
    std::string nom;
    int idX = 0, nombreX = 0, idY = 0;
    double debutX = 0, finX = 0, debutY = 0, finY = 0, pasY = 0;
    m_reseau.GetParametreX(nom, idX, debutX, finX, nombreX);
    m_reseau.GetParametreY(nom, idY, debutY, finY, pasY);
    // A surface never set shows the defaults of its first choices; a stored one shows as stored.
    if (m_reseau.GetEtat() <= 0 || idX < 0 || idX >= m_x->count() || idY < 0 || idY >= m_y->count()) {
        idX = 0;
        idY = std::min(1, m_y->count() - 1);
        m_x->setCurrentIndex(idX);
        m_y->setCurrentIndex(idY);
        onParametre(m_x, m_debutX, m_finX);
        onParametre(m_y, m_debutY, m_finY);
        m_nombreX->setText(QStringLiteral("20"));
        m_nombreY->setText(QStringLiteral("20"));
        return;
    }
    m_x->setCurrentIndex(idX);
    m_y->setCurrentIndex(idY);
    m_debutX->setText(texteReel(debutX));
    m_finX->setText(texteReel(finX));
    m_nombreX->setText(QString::number(nombreX + 1));
    m_debutY->setText(texteReel(debutY));
    m_finY->setText(texteReel(finY));
    m_nombreY->setText(QString::number(std::max(1, m_reseau.GetNbValeursY())));
}

std::string CDLOGGraphe3DEquilibre::VerifieDonnees(int grandeur, int espece, int nbEspeces, int idX, int idY,
                                                   double debutX, double finX, int nombreX, double debutY,
                                                   double finY, int nombreY) {
    const int nbGrandeurs = static_cast<int>(std::size(kOrdonneesEquilibre));
    if (grandeur < 0 || grandeur >= nbGrandeurs) return "Choisissez la grandeur représentée.";
    if (kOrdonneesEquilibre[grandeur].parEspece && (espece < 0 || espece >= nbEspeces))
        return "Choisissez l'espèce dont la grandeur est représentée.";
    if (idX < 0) return "Choisissez le premier paramètre (x).";
    if (idY < 0) return "Choisissez le second paramètre (y).";
    if (idX == idY) return "Les deux paramètres doivent être différents.";
    if (!(finX > debutX)) return "La valeur finale du premier paramètre doit dépasser sa valeur initiale.";
    if (!(finY > debutY)) return "La valeur finale du second paramètre doit dépasser sa valeur initiale.";
    if (nombreX < 2 || nombreY < 2) return "Il faut au moins 2 points le long de chaque axe.";
    if (nombreX > kMaxPointsAxe3D || nombreY > kMaxPointsAxe3D)
        return "Il faut au plus 500 points le long de chaque axe.";
    const bool avancementX = idX == 3 + nbEspeces;
    if ((idX <= 2 && debutX <= 0.0) || (idY <= 2 && debutY <= 0.0))
        return "La température, la pression et le volume doivent être positifs.";
    if ((idX > 2 && !avancementX && debutX < 0.0) || (idY > 2 && debutY < 0.0))
        return "Une quantité de matière ne peut être négative.";
    return {};
}

void CDLOGGraphe3DEquilibre::accept() {
    double debutX = 0, finX = 0, nx = 0, debutY = 0, finY = 0, ny = 0;
    if (!lire(m_debutX, "début du premier paramètre", debutX) || !lire(m_finX, "fin du premier paramètre", finX) ||
        !lire(m_nombreX, "nombre de points (x)", nx) || !lire(m_debutY, "début du second paramètre", debutY) ||
        !lire(m_finY, "fin du second paramètre", finY) || !lire(m_nombreY, "nombre de points (y)", ny))
        return;
    if (nx != std::floor(nx) || ny != std::floor(ny) || std::fabs(nx) > 1e6 || std::fabs(ny) > 1e6) {
        ShowMessage("Le nombre de points doit être un entier.", MessageKind::warning);
        return;
    }
    const int grandeur = m_grandeur->currentIndex();
    const int espece = m_espece->currentIndex();
    const int idX = m_x->currentIndex();
    const int idY = m_y->currentIndex();
    const std::string message = VerifieDonnees(grandeur, espece, static_cast<int>(m_especes.size()), idX, idY,
                                               debutX, finX, int(nx), debutY, finY, int(ny));
    if (!message.empty()) {
        ShowMessage(message, MessageKind::warning);
        return;
    }
    const GrandeurEquilibre& g = kOrdonneesEquilibre[grandeur];
    std::string titre = g.titre;
    if (g.parEspece) titre += " (" + m_especes[std::size_t(espece)] + ")";
    m_reseau.SetGrandeur(titre, grandeur, g.parEspece ? espece : -1, 1000, "");
    // The x points count intervals; the y values are the curves.
    m_reseau.SetParametreXNombre(S(m_x->currentText()), idX, debutX, finX, int(nx) - 1);
    m_reseau.SetParametreYNombre(S(m_y->currentText()), idY, debutY, finY, int(ny));
    m_reseau.SetListeValeurs(m_valeurs);
    m_reseau.SetEtat(1);
    CADDialog::accept();
}

bool EditeGraphe3DEquilibre(QWidget* parent, CEquilibre& equilibre) {
    std::vector<std::string> grandeurs, parametres, unites, especes;
    std::vector<int> codes;
    std::vector<double> valeurs;
    equilibre.GetListesReseau(grandeurs, parametres, unites, codes, valeurs);
    equilibre.GetReaction().GetFormules(especes);
    CDLOGGraphe3DEquilibre dlg(parent);
    dlg.SetDonnees(equilibre.GetReseau3D(), parametres, valeurs, especes);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    equilibre.GetReseau3D().Assign(dlg.GetReseau3D());
    return true;
}

/*
 * Builds a fixed dialog in the constructor: icon and version on top, a wrapped rich-text list of
 * data sources and licences below, and an OK button that closes it.
 */
#include "gui/shell/AboutDlg.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("A propos de Molvaria"));
    auto* layout = new QVBoxLayout(this);

    // This row layout has no parent yet; addLayout below hands it to the main layout, which then
    // owns it.
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/molvaria.svg")).pixmap(64, 64));
    head->addWidget(icon, 0, Qt::AlignTop);
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("version"));
    // MOLVARIA_VERSION has to expand to a string literal, because QStringLiteral builds its data
    // at compile time. QLabel detects the tags and shows the text as rich text.
    title->setText(QStringLiteral("<b>Molvaria version %1</b><br>Simulation pour l'enseignement de la chimie "
                                  "générale.")
                       .arg(QStringLiteral(MOLVARIA_VERSION)));
    head->addWidget(title, 1);
    layout->addLayout(head);

    auto* licences = new QLabel(this);
    licences->setObjectName(QStringLiteral("licences"));
    licences->setWordWrap(true);
    licences->setText(QString::fromUtf8(
        "Données livrées avec le programme :<ul>"
        "<li>propriétés des éléments : Blue Obelisk Data Repository, licence MIT (notice dans "
        "<i>data/sources/LICENSE-blue-obelisk</i>) ;</li>"
        "<li>constantes des espèces en solution aqueuse : bases de données géochimiques de l'U.S. Geological "
        "Survey (llnl.dat, minteq.v4.dat, phreeqc.dat), domaine public ;</li>"
        "<li>données thermodynamiques : polynômes de la NASA Glenn (NASA/TP-2002-211556), domaine public, "
        "complétés par les tables usuelles (NBS, CODATA, CRC) citées ligne par ligne.</li></ul>"));
    layout->addWidget(licences);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    // Makes Enter press OK, which ends the dialog through accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    // The wrapped licence text gets taller as the dialog narrows, so a minimum width limits its
    // height.
    setMinimumWidth(460);
}

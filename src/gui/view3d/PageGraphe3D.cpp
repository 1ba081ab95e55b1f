#include "gui/view3d/PageGraphe3D.h"

#include "core/platform/Message.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageFrame.h"
#include "gui/ui/DialogRunner.h"
#include "gui/view3d/GLGraphe.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QVBoxLayout>

CPageGraphe3D::CPageGraphe3D(int pageId, CPageFrame* frame, QWidget* parent)
    : CPageView(pageId, frame, parent) {
    CMolvariaDoc* document = frame ? frame->GetDocument() : nullptr;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (CGLEnabledView::OpenGLDisponible()) {
        m_vue = new CGLGraphe(document, this);
        layout->addWidget(m_vue);
    } else {
        // Without OpenGL the view keeps the page's modes and data outside the window: an OpenGL widget
        // anywhere in a window makes some platforms end the program when they draw it.
        m_vueSansOpenGL = std::make_unique<CGLGraphe>(document);
        m_vue = m_vueSansOpenGL.get();
        layout->addStretch();
    }
}

CPageGraphe3D::~CPageGraphe3D() = default;

void CPageGraphe3D::showEvent(QShowEvent* event) {
    CPageView::showEvent(event);
    if (!CGLEnabledView::OpenGLDisponible()) CGLEnabledView::SignaleAbsenceOpenGL();
}

void CPageGraphe3D::OnInitialUpdate() {
    m_vue->OnInitialUpdate();
}

void CPageGraphe3D::OnUpdate(int hint, const CObject*) {
    m_vue->OnUpdate(hint);
}

bool CPageGraphe3D::OnCommand(int id) {
    switch (id) {
    case CGLGraphe::ID_COPIE_3D: m_vue->Copie(); return true;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
        if (m_vue->MontreScene()) imprime(id == ID_FILE_PRINT_PREVIEW);
        return true;
    default: return m_vue->Commande(id);
    }
}

bool CPageGraphe3D::OnUpdateCommand(CCmdUI& cmdUI) {
    switch (cmdUI.GetID()) {
    case CGLGraphe::ID_AFFICHE_SURFACE:
    case CGLGraphe::ID_AFFICHE_CRISTAL:
    case CGLGraphe::ID_COPIE_3D: cmdUI.Enable(true); return true;
    // "Options..." acts on the surface or the crystal shown, not on the cube of a fresh page.
    case CGLGraphe::ID_OPTIONS_3D:
        cmdUI.Enable(m_vue->GetMode() != CGLGraphe::kModeCube);
        return true;
    case CGLGraphe::ID_ASPECT_INITIAL:
    case CGLGraphe::ID_ATOME_SELECTIONNER:
    case CGLGraphe::ID_SELECTION_SUPPRIMER:
    case CGLGraphe::ID_ATOME_EFFACER:
    case CGLGraphe::ID_PLAN_ISOLER:
    case CGLGraphe::ID_PLAN_COLORIER:
    case CGLGraphe::ID_PLAN_SCALPER:
    case CGLGraphe::ID_ATOME_COLORIER:
    case CGLGraphe::ID_ROTATION_ESPACE:
    case CGLGraphe::ID_ROTATION_PLAN: cmdUI.Enable(true); return true;
    // Without an installed printer the print dialog still writes a PDF file.
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW: cmdUI.Enable(m_vue->MontreScene()); return true;
    default: return false;
    }
}

bool CPageGraphe3D::Imprime(QPaintDevice& page) const {
    const QSize taille = CGLGraphe::TailleImpression(m_image.width(), m_image.height(), page.width(), page.height(),
                                                     page.logicalDpiX(), page.logicalDpiY());
    if (taille.isEmpty()) return false;
    QPainter painter;
    if (!painter.begin(&page)) {
        ShowMessage("L'impression n'a pas pu commencer.", MessageKind::error);
        return false;
    }
    painter.drawImage(QRect(QPoint(0, 0), taille), m_image);
    return true;
}

void CPageGraphe3D::imprime(bool apercu) {
    // The picture is taken at the command, off-screen on white: the dialogs never enter it, and the preview
    // shows the scene as it was when the preview opened.
    m_vue->SetZoneCapture(CGLGraphe::kZoneVue);
    m_image = m_vue->CaptureImage();
    if (m_image.isNull()) return;
    // The printer of the application's print set-up, when there is one.
    std::unique_ptr<QPrinter> propre;
    QPrinter* printer = CPageApplication::Get() ? CPageApplication::Get()->printer() : nullptr;
    if (!printer) {
        propre = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = propre.get();
    }
    if (apercu) {
        QPrintPreviewDialog dialog(printer, this);
        dialog.setWindowTitle(QStringLiteral("Aperçu avant impression"));
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { Imprime(*p); });
        ExecDialog(dialog);
        return;
    }
    QPrintDialog dialog(printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimer"));
    dialog.setMinMax(1, 1);
    if (ExecDialog(dialog) == QDialog::Accepted) Imprime(*printer);
}

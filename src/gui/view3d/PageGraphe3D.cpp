#include "gui/view3d/PageGraphe3D.h"

#include "core/platform/Message.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageFrame.h"
#include "gui/view3d/GLGraphe.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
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
        if (QPrinterInfo::availablePrinters().isEmpty() && id == ID_FILE_PRINT) {
            ShowMessage("Aucune imprimante n'est installée.", MessageKind::warning);
            return true;
        }
        imprime(id == ID_FILE_PRINT_PREVIEW);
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
    case ID_FILE_PRINT: cmdUI.Enable(!QPrinterInfo::availablePrinters().isEmpty()); return true;
    default: return false;
    }
}

void CPageGraphe3D::imprime(bool apercu) {
    // The picture is taken at the command, off-screen on white: other windows never enter it.
    m_vue->SetZoneCapture(CGLGraphe::kZoneVue);
    const QImage image = m_vue->CaptureImage();
    if (image.isNull()) return;
    // The printer of the application's print set-up, when there is one.
    std::unique_ptr<QPrinter> propre;
    QPrinter* printer = CPageApplication::Get() ? CPageApplication::Get()->printer() : nullptr;
    if (!printer) {
        propre = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = propre.get();
    }
    const auto dessine = [image](QPrinter* p) {
        const QSize taille = CGLGraphe::TailleImpression(image.width(), image.height(),
                                                         p->pageLayout().paintRectPixels(p->resolution()).width(),
                                                         p->logicalDpiX(), p->logicalDpiY());
        if (taille.isEmpty()) return;
        QPainter painter(p);
        painter.drawImage(QRect(QPoint(0, 0), taille), image);
    };
    if (apercu) {
        QPrintPreviewDialog dialog(printer, this);
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, dessine);
        dialog.exec();
        return;
    }
    QPrintDialog dialog(printer, this);
    dialog.setMinMax(1, 1);
    if (dialog.exec() == QDialog::Accepted) dessine(printer);
}

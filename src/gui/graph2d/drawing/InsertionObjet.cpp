#include "gui/graph2d/drawing/InsertionObjet.h"

#include "core/drawing/DocObserver.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawActions.h"
#include "core/drawing/DrawOleObj.h"
#include "core/platform/Message.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/platform/QtGraphics.h"
#include "gui/ui/DialogRunner.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

#include <list>
#include <optional>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Decodes each item's bytes once; a few items stay decoded. An SVG picture is drawn as vectors (a printer
// gets its lines, not pixels), any other picture as its pixels.
class ImagesQt : public CImagesIncorporees {
public:
    bool Info(const OctetsIncorpores& octets, ImageInfo& info) override {
        const Entree& entree = decoder(octets);
        if (entree.svg) {
            // The view box counts CSS pixels; the declared size may be in millimetres that Qt's reader turns into
            // pixels at 90 dpi, a quarter larger than the picture copied from a graph.
            const QSizeF taille = entree.svg->viewBoxF().size();
            info.width = static_cast<int>(std::lround(std::clamp(taille.width(), 1.0, 1e6)));
            info.height = static_cast<int>(std::lround(std::clamp(taille.height(), 1.0, 1e6)));
            info.dpiX = info.dpiY = 96;
            return true;
        }
        const QImage& image = entree.image;
        if (image.isNull()) return false;
        info.width = image.width();
        info.height = image.height();
        info.dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96;
        info.dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96;
        return true;
    }
    bool Dessiner(Graphics& graphics, const OctetsIncorpores& octets, const RectF& dest) override {
        auto* qt = dynamic_cast<QtGraphics*>(&graphics);
        if (!qt) return false;
        const Entree& entree = decoder(octets);
        if (!entree.svg && entree.image.isNull()) return false;
        if (!(dest.width > 0 && dest.height > 0)) return true;
        QPainter& painter = qt->GetPainter();
        painter.save();
        // Nothing of a picture shows outside its frame: an SVG may draw far beyond its view box.
        painter.setClipRect(QRectF(dest.x, dest.y, dest.width, dest.height), Qt::IntersectClip);
        if (entree.svg) {
            // Upright on the page, whose y axis points up: the picture's top at the rectangle's top.
            painter.translate(dest.x, dest.y + dest.height);
            painter.scale(1, -1);
            entree.svg->render(&painter, QRectF(0, 0, dest.width, dest.height));
        } else {
            painter.drawImage(QRectF(dest.x, dest.y, dest.width, dest.height), entree.image);
        }
        painter.restore();
        return true;
    }

private:
    static constexpr std::size_t kTailleCache = 16;
    struct Entree {
        std::uint64_t cle;
        QImage image;
        std::shared_ptr<QSvgRenderer> svg;
    };
    // Raster pictures are flipped once: the page's y axis points up.
    const Entree& decoder(const OctetsIncorpores& octets) {
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
            if (it->cle == octets.cle) {
                m_cache.splice(m_cache.begin(), m_cache, it);
                return m_cache.front();
            }
        const QByteArray donnees = QByteArray::fromRawData(reinterpret_cast<const char*>(octets.octets.data()),
                                                           static_cast<qsizetype>(octets.octets.size()));
        Entree entree{octets.cle, {}, {}};
        if (EstSvg(donnees)) {
            auto svg = std::make_shared<QSvgRenderer>();
            // A copy: the renderer may keep what it was given while the bytes may go.
            if (svg->load(QByteArray(donnees)) && svg->isValid() && !svg->viewBoxF().isEmpty())
                entree.svg = std::move(svg);
        } else {
            QByteArray copie = donnees;
            QBuffer buffer(&copie);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            QImage image = reader.read();
            if (!image.isNull()) entree.image = image.mirrored(false, true);
        }
        m_cache.push_front(std::move(entree));
        if (m_cache.size() > kTailleCache) m_cache.pop_back();
        return m_cache.front();
    }
    std::list<Entree> m_cache;
};

std::optional<std::vector<std::uint8_t>> lireFichier(const QString& chemin) {
    const QFileInfo info(chemin);
    // Only ordinary files: a device or a pipe named by a drop would never end.
    if (!info.isFile() || info.size() <= 0 || info.size() > CDrawCntrItem::kMaxOctets) return std::nullopt;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray tout = f.readAll();
    if (tout.size() != info.size()) return std::nullopt;
    return std::vector<std::uint8_t>(tout.begin(), tout.end());
}

class DepotFichiers : public QObject {
public:
    explicit DepotFichiers(CFormGraphe& vue) : QObject(&vue), m_vue(vue) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDropEvent*>(event);
            if (fichiers(e->mimeData()).empty()) return false;
            e->setDropAction(Qt::CopyAction);
            e->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            const QStringList liste = fichiers(e->mimeData());
            if (liste.empty()) return false;
            e->setDropAction(Qt::CopyAction);
            e->accept();
            for (const QString& chemin : liste)
                InsererFichier(m_vue, chemin, e->position().toPoint());
            return true;
        }
        default: return QObject::eventFilter(watched, event);
        }
    }

private:
    static QStringList fichiers(const QMimeData* donnees) {
        QStringList liste;
        if (!donnees || !donnees->hasUrls()) return liste;
        for (const QUrl& url : donnees->urls())
            if (url.isLocalFile()) liste << url.toLocalFile();
        return liste;
    }
    CFormGraphe& m_vue;
};

} // namespace

void InstallerImagesIncorporees() {
    static ImagesQt images;
    SetImagesIncorporees(&images);
}

bool EstSvg(const QByteArray& octets) {
    // The start of an SVG file: an XML declaration, comments or the svg element itself, within the first bytes.
    const QByteArray debut = octets.left(1024).trimmed();
    return (debut.startsWith("<?xml") || debut.startsWith("<svg") || debut.startsWith("<!--") ||
            debut.startsWith("<!DOCTYPE")) &&
           debut.contains("<svg");
}

static CDrawOleObj* InsererOctets(CFormGraphe& vue, std::vector<std::uint8_t> octets, const std::string& nomFichier,
                           int proprietaire) {
    CMolvariaDoc* doc = vue.GetDocument();
    if (!doc || octets.empty() || octets.size() > CDrawCntrItem::kMaxOctets) {
        ShowMessage(kMessageEchecObjet, MessageKind::error);
        return nullptr;
    }
    const CRect zone = vue.GetZoneNouvelObjet();
    const std::string nom = NomStockageLibre(*doc);
    auto objet = std::make_unique<CDrawOleObj>(CRect(zone.left, zone.top, zone.left, zone.top), proprietaire);
    objet->SetItem(std::make_unique<CDrawCntrItem>(nom, nomFichier, OctetsIncorpores::Faire(octets)));
    objet->UpdateExtent();
    // A picture larger than the part of the page in view is made smaller to fit it, keeping its proportions.
    CRect& r = objet->m_position;
    const double largeur = r.right - r.left, hauteur = r.top - r.bottom;
    const double k = std::min({1.0, (zone.right - zone.left) / std::max(1.0, largeur),
                               (zone.top - zone.bottom) / std::max(1.0, hauteur)});
    if (k < 1) {
        r.right = r.left + std::max(1, static_cast<int>(largeur * k));
        r.bottom = r.top - std::max(1, static_cast<int>(hauteur * k));
    }
    if (!doc->AddEmbeddedItem({nom, std::move(octets)})) {
        ShowMessage(kMessageEchecObjet, MessageKind::error);
        return nullptr;
    }
    CDrawOleObj* const ajoute = objet.get();
    // Nothing shapes the item after it is placed: left open, the step would keep the selection tool from
    // recording the next move or resize.
    if (CAction* action = vue.FaireAction(std::make_unique<CAddAction>(&vue, kTexteAjoutObjet, std::move(objet))))
        action->Close();
    doc->UpdateAllViews(kHintObjet, ajoute);
    return ajoute;
}

CDrawOleObj* InsererFichier(CFormGraphe& vue, const QString& chemin, std::optional<QPoint> pointDepot) {
    CMolvariaDoc* doc = vue.GetDocument();
    auto octets = lireFichier(chemin);
    if (!doc || !octets) {
        ShowMessage(kMessageEchecObjet, MessageKind::error);
        return nullptr;
    }
    const int proprietaire = pointDepot ? doc->GetGrapheIdAt(vue.ClientToDoc({pointDepot->x(), pointDepot->y()})) : -1;
    return InsererOctets(vue, std::move(*octets), QFileInfo(chemin).fileName().toStdString(), proprietaire);
}

CDrawOleObj* CollerImage(CFormGraphe& vue, const CDonneesCollage& donnees, CPoint point) {
    CMolvariaDoc* doc = vue.GetDocument();
    CImagesIncorporees* images = GetImagesIncorporees();
    ImageInfo info;
    const auto octets = OctetsIncorpores::Faire(donnees.image);
    // Only a picture the page can show: anything else would be an icon of nameless bytes.
    if (!doc || !images || donnees.image.empty() || !images->Info(*octets, info) || info.width <= 0 ||
        info.height <= 0) {
        ShowMessage(kMessageEchecObjet, MessageKind::error);
        return nullptr;
    }
    return InsererOctets(vue, donnees.image, donnees.nomImage, doc->GetGrapheIdAt(point));
}

CDonneesCollage LireImageCollage(const QMimeData* mime) {
    CDonneesCollage donnees;
    if (!mime) return donnees;
    const auto octetsDe = [](const QByteArray& a) { return std::vector<std::uint8_t>(a.begin(), a.end()); };
    // The vector picture first: it prints sharp at any size.
    const QByteArray svg = mime->data(QStringLiteral("image/svg+xml"));
    if (!svg.isEmpty() && EstSvg(svg)) {
        donnees.image = octetsDe(svg);
        donnees.nomImage = "image.svg";
        return donnees;
    }
    if (!mime->hasImage()) return donnees;
    QByteArray png = mime->data(QStringLiteral("image/png"));
    if (png.isEmpty()) {
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        if (image.isNull()) return donnees;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    donnees.image = octetsDe(png);
    donnees.nomImage = "image.png";
    return donnees;
}

bool InsererNouvelObjet(CFormGraphe& vue) {
    const QString chemin =
        GetOpenFileName(&vue, QStringLiteral("Insérer une image"), QString(),
                        QStringLiteral("Images (*.png *.svg *.jpg *.jpeg *.bmp *.gif);;Tous les fichiers (*)"));
    if (chemin.isEmpty()) return false;
    return InsererFichier(vue, chemin, std::nullopt) != nullptr;
}

void AccepterDepotFichiers(CFormGraphe& vue) {
    QWidget* surface = vue.GetZoomView().viewport();
    surface->setAcceptDrops(true);
    surface->installEventFilter(new DepotFichiers(vue));
}

void AjouterImageItem(const CDrawOleObj& objet, QMimeData& donnees) {
    const auto octets = objet.GetItem() ? objet.GetItem()->GetOctets() : nullptr;
    if (!octets) return;
    QImage image = QImage::fromData(octets->octets.data(), static_cast<int>(octets->octets.size()));
    if (!image.isNull()) donnees.setImageData(image);
}

#pragma once

#include "core/drawing/Action.h"
#include "gui/app/CommandIds.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <optional>

class CDrawOleObj;
class CFormGraphe;
class QMimeData;

// Pictures and files placed on the graph page as embedded items: "Insérer une image...", files dropped on the
// page, and pictures or files pasted from the clipboard.
inline constexpr int kCommandeInsererObjet = ID_INSERER_OBJET;
inline constexpr int kTexteAjoutObjet = 61557;
// Message 102.
inline constexpr const char* kMessageEchecObjet =
    "Failed to create object.  Make sure the object is entered in the system registry.";

// Inserts the file as an embedded item at the paste place (the top-left corner of the page's part in view,
// made smaller when it is larger than that part), carried by the graph frame under the drop point (by none
// without a drop point), as one undo step. A file that cannot be read shows message 102 and leaves the
// document and the undo history as they were. The new object, or null.
CDrawOleObj* InsererFichier(CFormGraphe& vue, const QString& chemin, std::optional<QPoint> pointDepot);
// "Insérer une image...": the file chosen in the open dialog; false when none was chosen or it failed.
bool InsererNouvelObjet(CFormGraphe& vue);
// The clipboard's picture for a paste: its SVG when it offers one, else its picture as PNG; nothing when it
// offers neither.
CDonneesCollage LireImageCollage(const QMimeData* mime);
// The pasted picture as an embedded item at the paste place, carried by the graph frame under the page point,
// as one undo step. Bytes that are no picture the page can show are refused with message 102, changing nothing.
CDrawOleObj* CollerImage(CFormGraphe& vue, const CDonneesCollage& donnees, CPoint point);
// Whether the bytes start as an SVG file.
bool EstSvg(const QByteArray& octets);
// The page's surface takes files dropped on it.
void AccepterDepotFichiers(CFormGraphe& vue);
// The gui's reader of pictures held by embedded items; installed once.
void InstallerImagesIncorporees();
// Copy of a single item: its picture goes on the clipboard beside the private format.
void AjouterImageItem(const CDrawOleObj& objet, QMimeData& donnees);

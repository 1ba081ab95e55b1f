#pragma once

#include "gui/app/CommandIds.h"

#include <QPoint>
#include <QString>

#include <optional>

class CDrawOleObj;
class CFormGraphe;
class QMimeData;

// Files inserted on the graph page as embedded items: "Insert New Object" and files dropped on the page.
inline constexpr int kCommandeInsererObjet = ID_INSERER_OBJET;
inline constexpr int kTexteAjoutObjet = 61557;
// Message 102.
inline constexpr const char* kMessageEchecObjet =
    "Failed to create object.  Make sure the object is entered in the system registry.";

// Inserts the file as an embedded item at the paste place (client pixel (10, 10)), carried by the graph frame
// under the drop point (by none without a drop point), as one undo step. A file that cannot be read shows
// message 102 and leaves the document and the undo history as they were. The new object, or null.
CDrawOleObj* InsererFichier(CFormGraphe& vue, const QString& chemin, std::optional<QPoint> pointDepot);
// "Insert New Object": the file chosen in the open dialog; false when none was chosen or it failed.
bool InsererNouvelObjet(CFormGraphe& vue);
// The page's surface takes files dropped on it.
void AccepterDepotFichiers(CFormGraphe& vue);
// The gui's reader of pictures held by embedded items; installed once.
void InstallerImagesIncorporees();
// Copy of a single item: its picture goes on the clipboard beside the private format.
void AjouterImageItem(const CDrawOleObj& objet, QMimeData& donnees);

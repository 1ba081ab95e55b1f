#pragma once

class CSimulation;
class QWidget;

// The collection dialog as the study pages and set-up dialogs open it ("Collection...").

// Whether the study kind `code` has a collection registered; "Collection..." is enabled only then.
bool CollectionDisponible(int code);

// Shows the collection dialog of the kind `code` on its own copy of `simulation`. On "Utiliser la
// sélection en cours" `simulation` becomes the dialog's and true is returned; otherwise it is left as it was.
bool ExecDialogueCollection(QWidget* parent, int code, CSimulation& simulation);

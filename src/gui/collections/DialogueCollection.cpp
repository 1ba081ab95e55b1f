#include "gui/collections/DialogueCollection.h"

// No kind is registered yet: the dialog arrives with the collection kinds.
bool CollectionDisponible(int)
{
    return false;
}

bool ExecDialogueCollection(QWidget*, int, CSimulation&)
{
    return false;
}

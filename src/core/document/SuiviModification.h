#pragma once

#include <cstdint>
#include <vector>

class CMolvariaDoc;

// What a save of the document writes, taken before a command: once the command is done, a change in it marks
// the document modified. A command that changed nothing (a dialog cancelled, or confirmed as it was shown)
// leaves the flag as it was; the flag is never cleared here, so that an undo back to the saved state keeps its
// own say.
class CSuiviModification {
public:
    explicit CSuiviModification(CMolvariaDoc* document);
    // True when what a save writes changed since the construction (or the last call), the document then marked.
    bool Marquer();

private:
    CMolvariaDoc* m_document;
    std::vector<std::uint8_t> m_avant;
};

// The bytes a save of the document writes, its embedded files inline.
std::vector<std::uint8_t> OctetsDocument(CMolvariaDoc& document);

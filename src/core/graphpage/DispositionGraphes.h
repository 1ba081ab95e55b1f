#pragma once

#include "core/platform/Geometry.h"

class CMolvariaDoc;

// The arrangement of the graph frames of a page: so many across and so many down.
struct DispositionGraphes {
    int across = 1;
    int down = 1;
    friend bool operator==(const DispositionGraphes&, const DispositionGraphes&) = default;
};

// The frame a new document gets for graph 0, at the top of the page (page units, y up).
inline constexpr CRect kCadreInitial{-350, 550, 250, 150};

// The arrangement a count of frames stands for: 1, 2 across, 2 × 2, else one column.
DispositionGraphes DispositionCourante(int nbCadres);

// Lays the document's graph frames out as 1, 2 (across or down) or 4 graphs: the frames beyond the new count
// leave the page with their own graphs, the kept ones move to their places and missing ones are made for the
// next graph numbers (added to the graph list when it lacks them). An arrangement equal to the current one
// changes nothing; other counts only drop the extra frames. True when something changed.
bool AppliqueDisposition(CMolvariaDoc& document, DispositionGraphes disposition);

// A graph frame for graph 0 when the document has none, and graph 0 when the list is empty. True when a frame
// was made.
bool AssureCadreInitial(CMolvariaDoc& document);

#pragma once

class CMolvariaDoc;
class Graphics;

// A paint only draws: what the document's graphs wait for is computed by the command that changed them,
// before it asks for a paint.

// True while a graph waits for its curves (a changed axis or set-up, a document just read), a framed graph
// for its point labels to become text boxes of the page, or a graph for what a student is shown of it.
bool GraphesAPreparer(const CMolvariaDoc& document);

// Has every graph's simulations draw what is pending (progress shown as the studies report it), then turns the
// framed graphs' point labels into text boxes, measured with mesure, out of any walk of the page's objects,
// then brings what a student is shown of the graphs up to date (CVuesEleve). True when what a paint shows
// changed; false while it already runs.
bool PreparerGraphes(CMolvariaDoc& document, Graphics& mesure);

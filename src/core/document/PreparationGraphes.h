#pragma once

class CMolvariaDoc;
class Graphics;

// A paint only draws: what the document's graphs wait for is computed by the command that changed them,
// before it asks for a paint.

// True while a graph waits for its curves (a changed axis or set-up, a document just read) or a framed graph
// for its point labels to become text boxes of the page.
bool GraphesAPreparer(const CMolvariaDoc& document);

// Has every graph's simulations draw what is pending (progress shown as the studies report it), then turns the
// framed graphs' point labels into text boxes, measured with mesure, out of any walk of the page's objects.
// True when it did something; false, doing nothing, when nothing waited or while it already runs.
bool PreparerGraphes(CMolvariaDoc& document, Graphics& mesure);

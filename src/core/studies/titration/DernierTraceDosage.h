#pragma once

// Whether the last titration plotted drew a family is forgotten: the next document's first plot starts from
// nothing, as in a program just started.
void OublierDernierTraceDosage();

#pragma once

#include <QCursor>

// The graph-mode cursors of the graph page, our own pictures, by resource id: 171 coordinates, 208 legend
// entry, 218 a construction that can be moved, 267 recall lines, 3011 abaque, 3012 parallels, 3013 chemical
// moments, 3014 line and tangents. Any other id gives the arrow.
QCursor MakeCurseurGraphe(int id);

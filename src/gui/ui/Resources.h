#pragma once

// Registers the program's images (":/images/...") once; the widgets that use them call it first, since
// a static library's resources are not registered by themselves.
void EnsureResources();

class QIcon;
class QString;

// An icon of the program's images that reads and parses its file only when it is first drawn: the frame
// has about a hundred of them and shows few at start-up. A null icon when the file does not exist.
QIcon LazyIcon(const QString& path);

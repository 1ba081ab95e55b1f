#pragma once

// Registers the program's images (":/images/...") once; the widgets that use them call it first, since
// a static library's resources are not registered by themselves.
void EnsureResources();

class QIcon;
class QImage;
class QSize;
class QString;

// An icon of the program's images that reads and parses its file only when it is first drawn: the frame
// has about a hundred of them and shows few at start-up. A null icon when the file does not exist.
QIcon LazyIcon(const QString& path);

// Where the images drawn for the icons are kept between runs; empty when the user has no cache folder.
QString IconCacheDirectory();

// A picture of the program's images at the size it is shown, decoded and scaled on the first run and read
// back from the cache after; null when the file cannot be read.
QImage ImageALaTaille(const QString& path, const QSize& size);

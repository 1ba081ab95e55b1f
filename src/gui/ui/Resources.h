#pragma once

// Registers the program's images (":/images/...") once; the widgets that use them call it first, since
// a static library's resources are not registered by themselves.
void EnsureResources();

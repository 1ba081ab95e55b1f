#pragma once

// The application's loading flag: set while start-up, File New and File Open run. Drawing objects added to
// the document meanwhile do not mark it modified. The application sets it; the document reads it.
bool IsAppLoading();
void SetAppLoading(bool loading);

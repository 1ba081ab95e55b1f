#pragma once

class CDaoDatabase;

// The application's two open databases, installed by the application at start-up (tests install their
// own). The caller keeps ownership; null until installed.
void SetMainDatabase(CDaoDatabase* database);
CDaoDatabase* GetMainDatabase();
void SetOptionsDatabase(CDaoDatabase* database);
CDaoDatabase* GetOptionsDatabase();

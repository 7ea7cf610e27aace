#pragma once

// Qt's own texts in Spanish, whatever the user's locale, since the program
// speaks only Spanish: the buttons of message boxes, the print dialog and the
// print preview, the file chooser, the shortcuts written in menus. They come
// from Qt's Spanish translation, qtbase_es.qm in Qt's translations folder
// (Debian's qt6-translations-l10n), with the few texts of the print dialog
// that it leaves in English written here. Number formats stay the locale's:
// nothing here touches QLocale.
//
// Called once the application object exists and before the first window is
// made, by the start-up and by the window tests; calling it again changes
// nothing. False when Qt's translation cannot be read.
bool cargaTraducciones();

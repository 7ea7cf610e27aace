// Compiled into every test that links ferivo_pruebas: Qt's texts in Spanish
// from the moment the test's application object exists, loaded as the
// program's start-up loads them, so that the windows under test show what the
// program shows.
#include "traducciones.h"

#include <QCoreApplication>

namespace {

void traduce()
{
    if (!cargaTraducciones())
        qWarning("Qt's Spanish translation (qtbase_es.qm, package qt6-translations-l10n) cannot be read");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(traduce)

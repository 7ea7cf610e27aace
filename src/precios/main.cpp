// ferivo-precios: the price sheet of a catalogue from the command line. It
// opens no window: the PDF's fonts need a QGuiApplication, run on the
// offscreen platform, so no display is needed.
#include "precios.h"

#include <QGuiApplication>

namespace {

QtMessageHandler deQt = nullptr;

// Outside a desktop session (a script, cron) Qt notes at start that
// XDG_RUNTIME_DIR is not set; the program needs none, and its messages
// are one line each.
void mensaje(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (texto.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    deQt(tipo, contexto, texto);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    deQt = qInstallMessageHandler(mensaje);
    QGuiApplication app(argc, argv);
    return ejecutaPrecios(QCoreApplication::arguments());
}

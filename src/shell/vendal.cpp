#include "arranque.h"
#include "carpeta.h"
#include "ventanas.h"

#include <QApplication>

#include <cstdio>
#include <memory>

#include <malloc.h>

int main(int argc, char *argv[])
{
    QString carpeta;
    if (const std::optional<int> salida = preparaCatalogo(argc, argv, carpeta))
        return *salida;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("ferivo: no hay pantalla (DISPLAY no está definida); arránquelo desde una sesión de escritorio.\n",
                   stderr);
        return 1;
    }
    // Loading a catalogue frees large buffers: they go back to the system at
    // once instead of raising the threshold under which memory is kept.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QApplication app(argc, argv);
    preparaAplicacion();

    Tform2 form2;
    form2.setCarpeta(carpeta);
    // The dialogs are hidden until asked for: made once the main window is on
    // screen, before it handles its first input.
    std::unique_ptr<Dialogos> dialogos;
    const TrasPrimerPintado trasPintar(form2, [&] { dialogos = std::make_unique<Dialogos>(form2); });
    muestraCentrada(form2);
    return app.exec();
}

#include "arranque.h"
#include "carpeta.h"
#include "ventanas.h"

#include <QApplication>

#include <memory>

#include <malloc.h>

int main(int argc, char *argv[])
{
    const Orden orden = leeOrden(argc, argv);
    if (const std::optional<int> salida = respondeOrden(orden)) {
        // A folder the program cannot open is also told on the screen: a start
        // from the desktop's menu has no terminal. A wrong command line, only
        // typed in one, is not.
        if (orden.accion == Orden::Accion::SinCarpeta && hayPantalla()) {
            QApplication app(argc, argv);
            preparaAplicacion();
            if (ventanasVisibles())
                avisaSinCarpeta(orden.motivo);
        }
        return *salida;
    }
    if (!hayPantalla()) {
        dice(QStringLiteral("no hay pantalla (DISPLAY no está definida); arránquelo desde una sesión de escritorio."));
        return 1;
    }
    // Loading a catalogue frees large buffers: they go back to the system at
    // once instead of raising the threshold under which memory is kept.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QApplication app(argc, argv);
    preparaAplicacion();

    Tform2 form2;
    form2.setCarpeta(orden.carpeta);
    // The dialogs are hidden until asked for: made once the main window is on
    // screen, before it handles its first input.
    std::unique_ptr<Dialogos> dialogos;
    const TrasPrimerPintado trasPintar(form2, [&] { dialogos = std::make_unique<Dialogos>(form2); });
    muestraCentrada(form2);
    return app.exec();
}

#include "arranque.h"
#include "ventanas.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("ferivo: no display found (DISPLAY is not set); start it from a desktop session.\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    preparaAplicacion();

    Ventanas ventanas;
    muestraCentrada(ventanas.form2);
    return app.exec();
}

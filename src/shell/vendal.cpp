#include "aspecto.h"
#include "ventanas.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QStyleFactory>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("ferivo: no display found (DISPLAY is not set); start it from a desktop session.\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    // The name the desktop shows for the running program (its window class).
    QApplication::setApplicationName(tituloAplicacion());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON.png")));
    // The windows are laid out to the pixel: one style everywhere keeps them so.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    Ventanas ventanas;
    Tform2 &form2 = ventanas.form2;
    const QRect screen = form2.screen()->availableGeometry();
    form2.move(screen.center() - form2.rect().center());
    form2.show();
    return app.exec();
}

#include "aspecto.h"
#include "carpeta.h"
#include "ventanas.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QScreen>
#include <QStyleFactory>

#include <cstdio>

#include <malloc.h>

namespace {

// MAINICON, the application's icon: the renderings of the installed icon.
QIcon iconoAplicacion()
{
    QIcon icono;
    for (const QFileInfo &png : QDir(QStringLiteral(":/MAINICON")).entryInfoList())
        icono.addFile(png.filePath());
    return icono;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> salida = preparaCatalogo(argc, argv))
        return *salida;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("ferivo: no display found (DISPLAY is not set); start it from a desktop session.\n", stderr);
        return 1;
    }
    // Loading a catalogue frees large buffers: they go back to the system at
    // once instead of raising the threshold under which memory is kept.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QApplication app(argc, argv);
    // The name the desktop shows for the running program (its window class).
    QApplication::setApplicationName(tituloAplicacion());
    QApplication::setApplicationVersion(QStringLiteral(FERIVO_VERSION));
    // Ties the windows to the menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(FERIVO_ID));
    QApplication::setWindowIcon(iconoAplicacion());
    // The windows are laid out to the pixel: one style everywhere keeps them so.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    fijaAspectoAplicacion();

    Ventanas ventanas;
    Tform2 &form2 = ventanas.form2;
    const QRect screen = form2.screen()->availableGeometry();
    form2.move(screen.center() - form2.rect().center());
    form2.show();
    return app.exec();
}

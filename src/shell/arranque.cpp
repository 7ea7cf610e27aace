#include "arranque.h"

#include "aspecto.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QScreen>
#include <QStyleFactory>
#include <QWidget>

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

void preparaAplicacion()
{
    // The name the desktop shows for the running program (its window class).
    QApplication::setApplicationName(tituloAplicacion());
    QApplication::setApplicationVersion(QStringLiteral(FERIVO_VERSION));
    // Ties the windows to the menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(FERIVO_ID));
    QApplication::setWindowIcon(iconoAplicacion());
    // The windows are laid out to the pixel: one style everywhere keeps them so.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    fijaAspectoAplicacion();
}

void muestraCentrada(QWidget &ventana)
{
    const QRect screen = ventana.screen()->availableGeometry();
    ventana.move(screen.center() - ventana.rect().center());
    ventana.show();
}

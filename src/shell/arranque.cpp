#include "arranque.h"

#include "aspecto.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QStyleFactory>
#include <QWidget>

void preparaAplicacion()
{
    // The name the desktop shows for the running program (its window class).
    QApplication::setApplicationName(tituloAplicacion());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON.png")));
    // The windows are laid out to the pixel: one style everywhere keeps them so.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void muestraCentrada(QWidget &ventana)
{
    const QRect screen = ventana.screen()->availableGeometry();
    ventana.move(screen.center() - ventana.rect().center());
    ventana.show();
}

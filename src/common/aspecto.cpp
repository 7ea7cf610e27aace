#include "aspecto.h"

#include <QWidget>

void fijaAspecto(QWidget &window, QSize clientSize)
{
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint);
    window.setFixedSize(clientSize);
    window.setFont(fuenteVentana());
}

QFont fuenteSans(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont fuenteSerif(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleHint(QFont::Serif);
    return font;
}

QFont fuenteVentana()
{
    return fuenteSans(13);
}

QFont fuenteFija(int pixelSize)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QString tituloAplicacion()
{
    return QStringLiteral("Ferivo Para Windows v0.1");
}

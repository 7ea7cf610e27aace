#include "aspecto.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPalette>
#include <QWidget>

namespace {

// The windows show results in disabled edits and lists: keep their text as
// dark as enabled text so that it reads well. Disabled buttons still look
// disabled.
QPalette paletaVentanas(QPalette palette)
{
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    return palette;
}

} // namespace

void fijaAspectoAplicacion()
{
    QApplication::setFont(fuenteVentana());
    QApplication::setPalette(paletaVentanas(QApplication::palette()));
}

void fijaAspecto(QWidget &window, QSize clientSize)
{
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint);
    window.setFixedSize(clientSize);
    window.setFont(fuenteVentana());
    window.setPalette(paletaVentanas(window.palette()));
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

QFont fuenteCatalogo()
{
    QFont font = fuenteFija(11);
    font.setBold(false); // also on pages whose font is bold
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    font.setLetterSpacing(QFont::AbsoluteSpacing, anchoCeldaCatalogo - advance);
    return font;
}

/*
 * Makes the program's fonts and gives windows their frame, size and result colours. Font sizes are
 * in pixels, not points, so the fixed window sizes and column positions hold whatever the screen's
 * resolution setting. The application and each window take the same font from fuenteVentana(), so
 * a change there reaches both.
 */
#include "aspecto.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

void fijaAspectoAplicacion()
{
    QApplication::setFont(fuenteVentana());
}

void fijaAspecto(QWidget &window, QSize clientSize)
{
    // This replaces all the window's flags and hides a window already shown, so it belongs before
    // show(). CustomizeWindowHint drops the default title bar buttons, leaving those named here.
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(clientSize);
    window.setFont(fuenteVentana());
}

void fondoDeResultado(QWidget &control)
{
    QPalette palette = control.palette();
    // Edits paint their background with Base; the text colour stays as it was.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    control.setPalette(palette);
}

void fijaAspectoResultados(QWidget &window)
{
    // The search goes through nested pages too, but an edit made read-only later keeps its input
    // colour.
    for (QLineEdit *edit : window.findChildren<QLineEdit *>()) {
        if (edit->isReadOnly())
            fondoDeResultado(*edit);
    }
}

QFont fuenteSans(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // The hint guides the choice of a substitute when the named face is not installed.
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
    // The spacing is added to each character's own advance: an advance of 7 pixels would get 1
    // more to fill the cell of 8. Weight and size must therefore be set before measuring.
    font.setLetterSpacing(QFont::AbsoluteSpacing, anchoCeldaCatalogo - advance);
    return font;
}

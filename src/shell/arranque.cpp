#include "arranque.h"

#include "aspecto.h"
#include "carpeta.h" // dice()
#include "traducciones.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QStyleFactory>
#include <QWidget>

namespace {

// MAINICON, the application's icon: the renderings of the installed icon,
// read the first time the icon is drawn or asked for its sizes. A platform
// that shows no window icons never decodes them.
class IconoAplicacion : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icono().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icono().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icono().pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icono().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new IconoAplicacion(*this); }

private:
    const QIcon &icono()
    {
        if (m_icono.isNull()) {
            for (const QFileInfo &png : QDir(QStringLiteral(":/MAINICON")).entryInfoList())
                m_icono.addFile(png.filePath());
        }
        return m_icono;
    }

    QIcon m_icono;
};

} // namespace

bool hayPantalla()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void preparaAplicacion()
{
    // Before any window is made, so that each makes its texts in Spanish.
    if (!cargaTraducciones()) {
        dice(QStringLiteral("no se encuentra la traducción de Qt al español en %1 (paquete qt6-translations-l10n): "
                            "el diálogo de impresión y los botones de los avisos saldrán en inglés.")
                 .arg(cita(QLibraryInfo::path(QLibraryInfo::TranslationsPath))));
    }
    // The name the desktop shows for the running program (its window class).
    QApplication::setApplicationName(tituloAplicacion());
    QApplication::setApplicationVersion(QStringLiteral(FERIVO_VERSION));
    // Ties the windows to the menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(FERIVO_ID));
    QApplication::setWindowIcon(QIcon(new IconoAplicacion));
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

bool ventanasVisibles()
{
    const QString plataforma = QGuiApplication::platformName();
    return plataforma != QLatin1String("offscreen") && plataforma != QLatin1String("minimal");
}

void avisaSinCarpeta(const QString &motivo)
{
    QString texto = motivo + u'.';
    texto[0] = texto[0].toUpper();
    QMessageBox caja(QMessageBox::Critical, tituloAplicacion(), texto, QMessageBox::Ok);
    caja.setObjectName(QStringLiteral("sinCarpeta"));
    caja.exec();
}

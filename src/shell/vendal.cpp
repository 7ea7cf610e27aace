#include "aspecto.h"
#include "carpeta.h"
#include "ventanas.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QIconEngine>
#include <QScreen>
#include <QStyleFactory>

#include <cstdio>

#include <malloc.h>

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
    QApplication::setWindowIcon(QIcon(new IconoAplicacion));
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

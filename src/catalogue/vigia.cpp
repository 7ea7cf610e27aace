#include "vigia.h"

#include "cargadores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

constexpr Familia familias[] = {Familia::accesorios, Familia::transportes, Familia::armaduras, Familia::armas,
                                Familia::plantas};

} // namespace

VigiaCatalogo::VigiaCatalogo(QObject *parent) : QObject(parent)
{
    m_espera.setSingleShot(true);
    m_espera.setInterval(300);
    connect(&m_espera, &QTimer::timeout, this, &VigiaCatalogo::finEspera);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &VigiaCatalogo::carpetaCambiada);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &VigiaCatalogo::ficheroCambiado);
    m_sondeo.setInterval(1000);
    connect(&m_sondeo, &QTimer::timeout, this, [this] {
        const Estados ahora = estados();
        if (ahora != m_estados) {
            m_estados = ahora;
            anota();
        }
        vuelveAVigilar();
    });
}

void VigiaCatalogo::vigila(const QString &carpeta)
{
    m_espera.stop();
    m_hayCambio = false;
    const QStringList antes = m_watcher.files() + m_watcher.directories();
    if (!antes.isEmpty())
        m_watcher.removePaths(antes);
    m_carpeta = carpeta;
    m_estados = estados();
    // The watches themselves once the events waiting now are handled, the
    // main window's first paint among them; a change made in between is
    // seen by the files' state.
    QTimer::singleShot(0, this, [this] {
        vuelveAVigilar();
        const Estados ahora = estados();
        if (ahora != m_estados) {
            m_estados = ahora;
            anota();
        }
    });
}

void VigiaCatalogo::olvida()
{
    m_espera.stop();
    m_hayCambio = false;
    vuelveAVigilar();
    m_estados = estados();
}

VigiaCatalogo::Estados VigiaCatalogo::estados() const
{
    Estados e;
    for (std::size_t i = 0; i < e.size(); ++i) {
        const QByteArray ruta = QFile::encodeName(QDir(m_carpeta).filePath(nombreFichero(familias[i])));
        struct stat st;
        if (::stat(ruta.constData(), &st) == 0) {
            e[i].existe = true;
            e[i].inodo = st.st_ino;
            e[i].tamano = st.st_size;
            e[i].tiempo = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
            e[i].estado = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        }
    }
    return e;
}

void VigiaCatalogo::anota()
{
    m_hayCambio = true;
    m_espera.start();
}

void VigiaCatalogo::carpetaCambiada()
{
    // Also when the folder itself went or came back, or when the folder
    // above it, watched while it is missing, changed.
    const Estados ahora = estados();
    const bool vigilada = m_watcher.directories().contains(m_carpeta);
    if (ahora != m_estados || vigilada != QFileInfo(m_carpeta).isDir()) {
        m_estados = ahora;
        anota();
    }
    if (!vigilada)
        vuelveAVigilar();
}

void VigiaCatalogo::ficheroCambiado()
{
    m_estados = estados();
    anota();
}

void VigiaCatalogo::finEspera()
{
    vuelveAVigilar();
    m_estados = estados();
    if (m_hayCambio) {
        m_hayCambio = false;
        emit cambiado();
    }
}

void VigiaCatalogo::vuelveAVigilar()
{
    if (m_carpeta.isEmpty())
        return;
    QStringList vigiladas = m_watcher.directories();
    if (QFileInfo(m_carpeta).isDir()) {
        // Whatever stood in for the folder while it was missing goes.
        vigiladas.removeAll(m_carpeta);
        if (!vigiladas.isEmpty())
            m_watcher.removePaths(vigiladas);
        if (!m_watcher.directories().contains(m_carpeta))
            m_watcher.addPath(m_carpeta);
    } else {
        QString arriba = QFileInfo(m_carpeta).absolutePath();
        while (!QFileInfo(arriba).isDir() && arriba != QDir::rootPath())
            arriba = QFileInfo(arriba).absolutePath();
        if (!vigiladas.contains(arriba))
            m_watcher.addPath(arriba);
    }
    const QStringList vigilados = m_watcher.files();
    bool sinVigilar = !QFileInfo(m_carpeta).isDir();
    for (Familia familia : familias) {
        const QString ruta = QDir(m_carpeta).filePath(nombreFichero(familia));
        const QFileInfo fichero(ruta);
        if (vigilados.contains(ruta) || !fichero.isFile())
            continue;
        // inotify watches only what it may read.
        sinVigilar |= !fichero.isReadable() || !m_watcher.addPath(ruta);
    }
    if (sinVigilar)
        m_sondeo.start();
    else
        m_sondeo.stop();
}

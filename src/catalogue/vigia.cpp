#include "vigia.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Nanoseconds since the epoch of a time with its fraction of a second (Qt
// keeps milliseconds); 0 for none.
qint64 nanosegundos(const QDateTime &tiempo)
{
    if (!tiempo.isValid())
        return 0;
    return tiempo.toMSecsSinceEpoch() * 1000000;
}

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
        anota(estados());
        vuelveAVigilar();
    });
}

void VigiaCatalogo::vigila(const QString &carpeta, const QStringList &otros)
{
    m_espera.stop();
    m_hayCambio = false;
    m_cambianFamilias = false;
    const QStringList antes = m_watcher.files() + m_watcher.directories();
    if (!antes.isEmpty())
        m_watcher.removePaths(antes);
    m_carpeta = carpeta;
    m_otros = otros;
    m_estados = estados();
    // The watches themselves once the events waiting now are handled, the
    // main window's first paint among them; a change made in between is
    // seen by the files' state.
    QTimer::singleShot(0, this, [this] {
        vuelveAVigilar();
        anota(estados());
    });
}

void VigiaCatalogo::olvida()
{
    m_espera.stop();
    m_hayCambio = false;
    m_cambianFamilias = false;
    vuelveAVigilar();
    m_estados = estados();
}

QStringList VigiaCatalogo::rutas() const
{
    QStringList r;
    for (Familia familia : todasLasFamilias)
        r << QDir(m_carpeta).filePath(nombreFichero(familia));
    for (const QString &nombre : m_otros)
        r << QDir(m_carpeta).filePath(nombre);
    return r;
}

VigiaCatalogo::Estados VigiaCatalogo::estados() const
{
    const QStringList todas = rutas();
    Estados e(todas.size());
    for (qsizetype i = 0; i < todas.size(); ++i) {
        Estado &estado = e[i];
        const QString &ruta = todas[i];
        const QFileInfo info(ruta);
        if (!info.exists())
            continue;
        estado.existe = true;
        estado.tamano = info.size();
        estado.tiempo = nanosegundos(info.fileTime(QFileDevice::FileModificationTime));
        estado.estado = nanosegundos(info.metadataChangeTime());
#ifdef Q_OS_UNIX
        // Qt gives neither the inode, which tells a file renamed over another
        // of the same size and time apart, nor the times' nanoseconds.
        struct stat st;
        if (::stat(QFile::encodeName(ruta).constData(), &st) == 0) {
            estado.inodo = quint64(st.st_ino);
            estado.tiempo = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
            estado.estado = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        }
#endif
    }
    return e;
}

void VigiaCatalogo::anota(const Estados &ahora)
{
    if (ahora == m_estados)
        return;
    for (qsizetype i = 0; i < qsizetype(numeroFamilias) && i < ahora.size(); ++i)
        m_cambianFamilias |= ahora[i] != m_estados.value(i);
    m_estados = ahora;
    m_hayCambio = true;
    m_espera.start();
}

void VigiaCatalogo::carpetaCambiada()
{
    // Also when the folder itself went or came back, or when the folder
    // above it, watched while it is missing, changed.
    const bool vigilada = m_watcher.directories().contains(m_carpeta);
    if (vigilada != QFileInfo(m_carpeta).isDir()) {
        // The whole folder: every file counts as changed.
        m_cambianFamilias = true;
        m_hayCambio = true;
        m_espera.start();
    }
    anota(estados());
    if (!vigilada)
        vuelveAVigilar();
}

void VigiaCatalogo::ficheroCambiado(const QString &ruta)
{
    // A write in place may leave size and times as they were: the file
    // itself counts.
    const qsizetype i = rutas().indexOf(ruta);
    m_cambianFamilias |= i < 0 || i < qsizetype(numeroFamilias);
    m_hayCambio = true;
    m_espera.start();
    anota(estados());
}

void VigiaCatalogo::finEspera()
{
    vuelveAVigilar();
    m_estados = estados();
    if (m_hayCambio) {
        const bool familias = std::exchange(m_cambianFamilias, false);
        m_hayCambio = false;
        emit cambiado(familias);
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
    for (const QString &ruta : rutas()) {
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

/*
 * Reads the files of the requested families from a catalogue folder and hands the parsed lists on
 * as sheet sources. carga() works in two passes: it reads every file into memory in turn, then
 * parses them in parallel. A file that fails ends the first pass, before any family is parsed or
 * recorded as loaded. fuentes() then gives the families in the order they were requested.
 */
#include "catalogohoja.h"

#include "lineaordenes.h"
#include "textos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <thread>
#include <vector>

namespace {

// Why a catalogue file cannot be read, or an empty text when it can.
QString porQueNoSeLee(const QFileInfo &info, QFile &fichero)
{
    // Existence goes first: a missing file is not readable either, and would be reported as
    // lacking permission.
    if (!info.exists())
        return QStringLiteral("no existe el fichero");
    if (info.isDir())
        return QStringLiteral("es una carpeta, no un fichero");
    if (!info.isReadable())
        return QStringLiteral("no hay permiso para leerlo");
    errno = 0;
    if (!fichero.open(QIODevice::ReadOnly))
        return motivoSistema(errno);
    // On success fichero stays open, and carga() reads from it.
    return {};
}

} // namespace

bool CatalogoHoja::carga(const QString &carpeta, const QList<Familia> &familias)
{
    std::array<QByteArray, numeroFamilias> bytes;
    for (Familia familia : familias) {
        const QString ruta = QDir::cleanPath(QDir(carpeta).filePath(nombreFichero(familia)));
        const QFileInfo info(ruta);
        QFile fichero(ruta);
        QString porQue = porQueNoSeLee(info, fichero);
        if (porQue.isEmpty()) {
            errno = 0;
            bytes[int(familia)] = fichero.readAll();
            if (fichero.error() != QFileDevice::NoError)
                porQue = QStringLiteral("falló la lectura: %1").arg(motivoSistema(errno));
        }
        if (!porQue.isEmpty()) {
            m_error = QStringLiteral("no se puede leer %1: %2").arg(cita(ruta), porQue);
            return false;
        }
    }
    // Looking for findings halves a loader's speed: the families run side by
    // side, each alone with its own lists.
    std::array<qsizetype, numeroFamilias> cuentas{};
    {
        // Leaving this block joins the threads, so cuentas is complete before it is summed. Each
        // thread writes only its own family's slots, without a lock; familias must therefore not
        // repeat a family.
        std::vector<std::jthread> hilos;
        for (Familia familia : familias) {
            hilos.emplace_back([this, &bytes, &cuentas, familia] {
                const int i = int(familia);
                QList<Hallazgo> hallazgos;
                m_lineas[i] = cargaDatos(familia, bytes[i], m_listas[i], 0, &hallazgos).lineas;
                bytes[i] = {};
                cuentas[i] = hallazgos.size();
            });
        }
    }
    // Totals are added up here, on the calling thread.
    for (Familia familia : familias) {
        m_hallazgos += cuentas[int(familia)];
        m_cargadas.append(familia);
    }
    return true;
}

QList<FuenteHoja> CatalogoHoja::fuentes() const
{
    QList<FuenteHoja> f;
    for (Familia familia : m_cargadas)
        f.append({familia, m_listas[int(familia)], m_lineas[int(familia)]});
    return f;
}

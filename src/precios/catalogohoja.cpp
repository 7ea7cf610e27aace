#include "catalogohoja.h"

#include "lineaordenes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Why a catalogue file cannot be read, or an empty text when it can.
QString porQueNoSeLee(const QFileInfo &info, QFile &fichero)
{
    if (!info.exists())
        return QStringLiteral("no existe el fichero");
    if (info.isDir())
        return QStringLiteral("es una carpeta, no un fichero");
    if (!info.isReadable() || !fichero.open(QIODevice::ReadOnly))
        return QStringLiteral("no hay permiso para leerlo");
    return {};
}

} // namespace

bool CatalogoHoja::carga(const QString &carpeta, const QList<Familia> &familias, bool conHallazgos)
{
    for (Familia familia : familias) {
        const QString ruta = QDir::cleanPath(QDir(carpeta).filePath(nombreFichero(familia)));
        const QFileInfo info(ruta);
        QFile fichero(ruta);
        QString porQue = porQueNoSeLee(info, fichero);
        QByteArray bytes;
        if (porQue.isEmpty()) {
            bytes = fichero.readAll();
            if (fichero.error() != QFileDevice::NoError)
                porQue = QStringLiteral("falló la lectura");
        }
        if (!porQue.isEmpty()) {
            m_error = QStringLiteral("no se puede leer %1: %2").arg(cita(ruta), porQue);
            return false;
        }
        QList<Hallazgo> hallazgos;
        const int i = int(familia);
        m_lineas[i] = cargaDatos(familia, bytes, m_listas[i], 0, conHallazgos ? &hallazgos : nullptr).lineas;
        m_hallazgos += hallazgos.size();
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

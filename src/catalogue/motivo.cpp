/*
 * Turns the system error of a failed open, read or close into one cause, and that cause into
 * Spanish text. motivoLectura looks at the disk as well as the error number, so it belongs right
 * after the failure, while the folder is still as the read found it. Both textoMotivo overloads
 * work from the stored value alone.
 */
#include "motivo.h"

#include "textos.h"

#include <QFileInfo>

#include <cerrno>

MotivoLectura motivoLectura(const QString &ruta, int error)
{
    using Causa = MotivoLectura::Causa;
    if (error == 0)
        return {};
    const QFileInfo fichero(ruta);
    if (error == ENOENT || error == ENOTDIR) {
        // The same error comes back whether the file or its folder is missing, so the folder
        // itself is looked up to tell them apart.
        const bool enCarpeta = QFileInfo(fichero.absolutePath()).isDir();
        return {enCarpeta ? Causa::falta : Causa::sinCarpeta, error};
    }
    // Tested before the permission errors, because some systems answer EACCES when a folder is
    // opened as a file.
    if (error == EISDIR || fichero.isDir())
        return {Causa::esCarpeta, error};
    if (error == EACCES || error == EPERM)
        return {Causa::sinPermiso, error};
    return {Causa::sistema, error};
}

QString textoMotivo(const MotivoLectura &motivo)
{
    using Causa = MotivoLectura::Causa;
    switch (motivo.causa) {
    case Causa::ninguna:
        break;
    case Causa::sinCarpeta:
        return QStringLiteral("no existe la carpeta del fichero");
    case Causa::falta:
        return QStringLiteral("no se encuentra el fichero");
    case Causa::esCarpeta:
        return QStringLiteral("es una carpeta, no un fichero");
    case Causa::sinPermiso:
        return QStringLiteral("no hay permiso para leer el fichero");
    case Causa::sistema:
        return QStringLiteral("no se puede leer el fichero (%1)").arg(motivoSistema(motivo.error));
    }
    return {};
}

QString textoMotivo(const MotivoLectura &motivo, const QString &nombre)
{
    using Causa = MotivoLectura::Causa;
    switch (motivo.causa) {
    case Causa::ninguna:
        break;
    case Causa::sinCarpeta:
        return QStringLiteral("no existe la carpeta");
    case Causa::falta:
        return QStringLiteral("falta %1").arg(nombre);
    case Causa::esCarpeta:
        return QStringLiteral("%1 es una carpeta").arg(nombre);
    case Causa::sinPermiso:
        return QStringLiteral("no hay permiso para leer %1").arg(nombre);
    case Causa::sistema:
        // Both values go in with one arg call, so a "%2" inside the file name is left as it
        // stands.
        return QStringLiteral("no se puede leer %1 (%2)").arg(nombre, motivoSistema(motivo.error));
    }
    return {};
}

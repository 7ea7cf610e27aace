#include "catalogo.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

FamiliaCatalogo cargaFamilia(Familia familia, const LecturaFichero &lectura)
{
    FamiliaCatalogo cargada;
    ResultadoCarga resultado = cargaLectura(familia, lectura, cargada.articulos, &cargada.hallazgos);
    ordenaHallazgos(cargada.hallazgos);
    cargada.lineas = std::move(resultado.lineas);
    cargada.error = resultado.error;
    cargada.leida = true;
    return cargada;
}

} // namespace

qsizetype Catalogo::articulos() const
{
    qsizetype n = 0;
    for (const FamiliaCatalogo &f : familias)
        n += f.articulos.size();
    return n;
}

qsizetype Catalogo::avisos() const
{
    qsizetype n = 0;
    for (const FamiliaCatalogo &f : familias)
        n += f.hallazgos.size();
    return n;
}

QString Catalogo::ruta(Familia familia) const
{
    return QDir(carpeta).filePath(nombreFichero(familia));
}

Catalogo cargaCatalogo(const QString &carpeta)
{
    Catalogo catalogo;
    catalogo.carpeta = carpeta;
    for (Familia familia : ordenDeCarga) {
        catalogo[familia] = cargaFamilia(familia, leeFichero(catalogo.ruta(familia)));
        if (!catalogo[familia].error.isEmpty()) {
            catalogo.fallo = familia;
            break;
        }
    }
    return catalogo;
}

std::optional<QString> recargaCatalogo(Catalogo &catalogo, const QString &carpeta)
{
    // The bytes of all five first: only when every file was read whole does
    // the catalogue change. Taking bytes apart cannot fail but for memory.
    std::array<LecturaFichero, 5> lecturas;
    for (Familia familia : ordenDeCarga) {
        LecturaFichero &lectura = lecturas[std::size_t(familia)];
        lectura = leeFichero(QDir(carpeta).filePath(nombreFichero(familia)));
        if (lectura.error != 0)
            return motivoFallo(carpeta, familia, textoError(lectura.error));
    }
    for (Familia familia : ordenDeCarga) {
        FamiliaCatalogo nueva = cargaFamilia(familia, lecturas[std::size_t(familia)]);
        lecturas[std::size_t(familia)] = {};
        if (!nueva.error.isEmpty())
            return motivoFallo(carpeta, familia, nueva.error); // out of memory
        catalogo[familia] = {};
        catalogo[familia] = std::move(nueva);
    }
    catalogo.carpeta = carpeta;
    catalogo.fallo.reset();
    return std::nullopt;
}

QString motivoFallo(const QString &carpeta, Familia familia, const QString &error)
{
    const QString nombre = nombreFichero(familia);
    const QFileInfo fichero(QDir(carpeta).filePath(nombre));
    if (!QFileInfo(carpeta).isDir())
        return QStringLiteral("no existe la carpeta");
    if (!fichero.exists())
        return QStringLiteral("falta %1").arg(nombre);
    if (fichero.isDir())
        return QStringLiteral("%1 es una carpeta").arg(nombre);
    if (!fichero.isReadable())
        return QStringLiteral("no hay permiso para leer %1").arg(nombre);
    return QStringLiteral("no se puede leer %1 (%2)").arg(nombre, error);
}

void ordenaHallazgos(QList<Hallazgo> &hallazgos)
{
    std::stable_sort(hallazgos.begin(), hallazgos.end(), [](const Hallazgo &a, const Hallazgo &b) {
        return std::pair(a.linea, a.columna) < std::pair(b.linea, b.columna);
    });
}

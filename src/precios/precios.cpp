#include "precios.h"

#include "catalogohoja.h"
#include "impresa.h"
#include "lineaordenes.h"
#include "texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <optional>

namespace {

enum class Formato { markdown, html, pdf };

const QString programa = QStringLiteral("ferivo-precios");

void dice(std::FILE *salida, const QString &linea)
{
    std::fputs(linea.toLocal8Bit().append('\n').constData(), salida);
}

// A value of an option as its table spells it; nullopt when it is none.
template <typename T, size_t N>
std::optional<T> busca(const std::pair<QStringView, T> (&tabla)[N], const QString &valor)
{
    for (const auto &[nombre, dato] : tabla) {
        if (nombre == valor)
            return dato;
    }
    return std::nullopt;
}

template <typename T, size_t N>
QStringList nombres(const std::pair<QStringView, T> (&tabla)[N])
{
    QStringList lista;
    for (const auto &entrada : tabla)
        lista << entrada.first.toString();
    return lista;
}

// "a, b o c"
QString enumera(const QStringList &valores, const QString &y = QStringLiteral(" o "))
{
    if (valores.size() < 2)
        return valores.join(QString());
    return valores.first(valores.size() - 1).join(QStringLiteral(", ")) + y + valores.last();
}

enum class Lugares { granja, pueblo, ciudad, todos };

const std::pair<QStringView, Lugares> lugares[] = {
    {u"granja", Lugares::granja},
    {u"pueblo", Lugares::pueblo},
    {u"ciudad", Lugares::ciudad},
    {u"todos", Lugares::todos},
};
const std::pair<QStringView, Familia> familias[] = {
    {u"accesorios", Familia::accesorios},   {u"armas", Familia::armas},
    {u"armaduras", Familia::armaduras},     {u"hierbas", Familia::plantas},
    {u"transportes", Familia::transportes},
};
const std::pair<QStringView, Papel> papeles[] = {{u"a4", Papel::a4}, {u"carta", Papel::carta}};
const std::pair<QStringView, Formato> formatos[] = {
    {u".pdf", Formato::pdf}, {u".html", Formato::html}, {u".md", Formato::markdown}};

QList<Lugar> lugaresDe(Lugares l)
{
    switch (l) {
    case Lugares::granja:
        return {Lugar::granja};
    case Lugares::pueblo:
        return {Lugar::pueblo};
    case Lugares::ciudad:
        break;
    case Lugares::todos:
        return todosLosLugares();
    }
    return {Lugar::ciudad};
}

std::optional<Formato> formatoDe(const QString &fichero)
{
    const QString sufijo = QFileInfo(fichero).suffix().toLower();
    return sufijo.isEmpty() ? std::nullopt : busca(formatos, QLatin1Char('.') + sufijo);
}

// Why a file cannot be written where it should stand.
QString porQueNoSeEscribe(const QString &fichero, const QString &error)
{
    const QFileInfo info(fichero);
    const QFileInfo carpeta(info.absolutePath());
    if (!carpeta.exists())
        return QStringLiteral("no existe la carpeta %1").arg(cita(QDir::toNativeSeparators(info.path())));
    if (!carpeta.isDir())
        return QStringLiteral("%1 no es una carpeta").arg(cita(QDir::toNativeSeparators(info.path())));
    if (info.isDir())
        return QStringLiteral("es una carpeta");
    if (!carpeta.isWritable() || (info.exists() && !info.isWritable()))
        return QStringLiteral("no hay permiso para escribir en la carpeta ni en el fichero");
    return error;
}

} // namespace

namespace {

// The program's options, in the order its help lists them.
struct Opcion
{
    const char *nombre;
    const char *descripcion;
    const char *valor;
};

constexpr Opcion opciones[] = {
    {"lugar",
     "Dónde valen los precios: granja, pueblo, ciudad (si no se da)\n"
     "o todos, con una columna de precio por lugar para los\n"
     "accesorios y los transportes.",
     "LUGAR"},
    {"familias",
     "Las familias de la hoja, separadas por comas: accesorios,\n"
     "armas, armaduras, hierbas, transportes (si no se da, todas).",
     "LISTA"},
    {"papel", "El papel del PDF: a4 (si no se da) o carta.", "PAPEL"},
    {"estricto", "No hace la hoja si el catálogo tiene algo que\nferivo-comprobar avisaría (termina con 1).", ""},
    {"o",
     "Escribe la hoja en FICHERO, en el formato de su extensión:\n"
     ".pdf, .html o .md. Sin esta opción, escribe Markdown por la\n"
     "salida estándar.",
     "FICHERO"},
};

} // namespace

int ejecutaPrecios(const QStringList &argumentos)
{
    LineaOrdenes ordenes(
        programa, QStringLiteral("Hace la hoja de precios de un catálogo de Ferivo para los jugadores: los artículos\n"
                                 "de cada lista, en el orden de las pestañas, con su precio en el lugar elegido.\n"
                                 "\n"
                                 "Termina con 0 si escribe la hoja, con 1 si --estricto la detiene por avisos del\n"
                                 "catálogo y con 2 si una opción no vale, un fichero del catálogo no se puede leer\n"
                                 "o la hoja no se puede escribir."));
    QList<QCommandLineOption> declaradas;
    for (const Opcion &o : opciones)
        declaradas << ordenes.opcion({QString::fromUtf8(o.nombre)}, QString::fromUtf8(o.descripcion),
                                     QString::fromUtf8(o.valor));
    const QCommandLineOption &opcionLugar = declaradas[0];
    const QCommandLineOption &opcionFamilias = declaradas[1];
    const QCommandLineOption &opcionPapel = declaradas[2];
    const QCommandLineOption &opcionEstricto = declaradas[3];
    const QCommandLineOption &opcionSalida = declaradas[4];
    ordenes.argumento(QStringLiteral("CARPETA"), QStringLiteral("La carpeta del catálogo (si no se da, la actual)."),
                      QStringLiteral("[CARPETA]"));
    if (const std::optional<int> fin = LineaOrdenes::responde(ordenes.lee(argumentos)))
        return *fin;
    const auto falla = [&ordenes](int estado, const QString &motivo) {
        dice(stderr, ordenes.error(motivo));
        return estado;
    };

    const auto lugar =
        busca(lugares, ordenes.activa(opcionLugar) ? ordenes.valor(opcionLugar) : QStringLiteral("ciudad"));
    if (!lugar)
        return falla(2, QStringLiteral("el lugar %1 no existe; vale %2")
                            .arg(cita(ordenes.valor(opcionLugar)), enumera(nombres(lugares))));
    QList<Familia> elegidas;
    if (ordenes.activa(opcionFamilias)) {
        for (const QString &nombre : ordenes.valor(opcionFamilias).split(QLatin1Char(','))) {
            const auto familia = busca(familias, nombre.trimmed());
            if (!familia)
                return falla(2, QStringLiteral("la familia %1 no existe; valen %2, separadas por comas")
                                    .arg(cita(nombre), enumera(nombres(familias), QStringLiteral(" y "))));
            if (!elegidas.contains(*familia))
                elegidas << *familia;
        }
    } else {
        for (const auto &[nombre, familia] : familias)
            elegidas << familia;
    }
    const auto papel = busca(papeles, ordenes.activa(opcionPapel) ? ordenes.valor(opcionPapel) : QStringLiteral("a4"));
    if (!papel)
        return falla(2, QStringLiteral("el papel %1 no existe; vale %2")
                            .arg(cita(ordenes.valor(opcionPapel)), enumera(nombres(papeles))));
    const QString salida = ordenes.valor(opcionSalida);
    const auto formato = ordenes.activa(opcionSalida) ? formatoDe(salida) : Formato::markdown;
    if (!formato)
        return falla(2, QStringLiteral("no se sabe en qué formato escribir %1; el nombre termina en %2")
                            .arg(cita(salida), enumera(nombres(formatos))));

    const QStringList posicionales = ordenes.argumentos();
    if (posicionales.size() > 1)
        return falla(2, QStringLiteral("se hace la hoja de una sola carpeta"));
    const QString carpeta = posicionales.value(0);
    if (!carpeta.isEmpty() && !QFileInfo(carpeta).isDir())
        return falla(2, QStringLiteral("no existe la carpeta %1").arg(cita(carpeta)));

    CatalogoHoja catalogo;
    const bool estricto = ordenes.activa(opcionEstricto);
    if (!catalogo.carga(carpeta, elegidas, estricto))
        return falla(2, catalogo.error() + QStringLiteral("; no se escribe la hoja"));
    // Findings are looked for only when they would stop the sheet: counting
    // them slows the loaders down by half.
    if (estricto && catalogo.hallazgos() > 0) {
        const qsizetype n = catalogo.hallazgos();
        return falla(1, QStringLiteral("el catálogo tiene %1 (ferivo-comprobar los explica); con --estricto no se "
                                       "escribe la hoja")
                            .arg(n == 1 ? QStringLiteral("1 aviso") : QStringLiteral("%1 avisos").arg(n)));
    }

    const QString nombreCarpeta =
        QDir(QDir(carpeta.isEmpty() ? QStringLiteral(".") : carpeta).absolutePath()).dirName();
    const Hoja hoja = hazHoja(catalogo.fuentes(), lugaresDe(*lugar), nombreCarpeta);

    if (!ordenes.activa(opcionSalida)) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || !escribeMarkdown(hoja, out))
            return falla(2, QStringLiteral("no se puede escribir en la salida estándar"));
        return 0;
    }
    QSaveFile fichero(salida);
    if (!fichero.open(QIODevice::WriteOnly))
        return falla(2, QStringLiteral("no se puede escribir %1: %2")
                            .arg(cita(salida), porQueNoSeEscribe(salida, fichero.errorString())));
    if (*formato == Formato::pdf)
        escribePdf(hoja, *papel, fichero);
    else if (*formato == Formato::markdown)
        escribeMarkdown(hoja, fichero);
    else
        fichero.write(hojaHtml(hoja).toUtf8());
    if (!fichero.commit())
        return falla(2, QStringLiteral("no se puede escribir %1: %2")
                            .arg(cita(salida), porQueNoSeEscribe(salida, fichero.errorString())));
    return 0;
}

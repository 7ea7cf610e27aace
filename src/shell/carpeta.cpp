/*
 * Turns the arguments into an Orden and answers the orders that need no window. leeOrden() lets
 * LineaOrdenes parse, passes help, version and errors on with their text ready, and otherwise
 * settles on one folder: the argument, the current folder, or the one carpetaDelMenu() finds.
 * Failures found after parsing go through Linea::falla(), which keeps the full line for stderr
 * beside the bare reason. respondeOrden() then maps the Orden back to LineaOrdenes to print it and
 * get the exit status.
 */
#include "carpeta.h"

#include "lineaordenes.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString programa = QStringLiteral("ferivo");
// Relative to a data folder. The search in carpetaDelMenu() and the path of carpetaUsuario() share
// it, so the folder named in the error is one of those searched.
const QString catalogoInstalado = QStringLiteral("ferivo/catalogo");

// The command line as the help describes it.
struct Linea
{
    // Declared before usuario, whose initializer registers its option in it: members are
    // initialised in the order of their declaration.
    LineaOrdenes linea{programa,
                       QStringLiteral("Ferivo muestra el catálogo del mercado con sus precios en granja, pueblo y\n"
                                      "ciudad, tasa objetos mágicos, diseña armas y armaduras mágicas y regatea\n"
                                      "compras y ventas.\n\n"
                                      "Ferivo vigila los ficheros del catálogo y lo recarga en cuanto se guardan;\n"
                                      "F5 (Archivo > Recargar catálogo) lo recarga al momento y Archivo > Abrir\n"
                                      "carpeta… lee otra carpeta. El menú Catálogo muestra los problemas de los\n"
                                      "ficheros y Ayuda, la guía para escribirlos.\n\n"
                                      "Si la carpeta tiene tiendas.eng, Catálogo > Tiendas… muestra lo que vende\n"
                                      "cada tienda, a sus precios, para comprar y vender en ella.")};
    const QCommandLineOption usuario = linea.opcion(
        {QStringLiteral("catalogo-usuario")}, QStringLiteral("Lee el catálogo propio, ~/.local/share/ferivo/catalogo,\n"
                                                             "si existe; si no, el catálogo de muestra instalado."));
    Linea()
    {
        linea.carpeta(QStringLiteral("Carpeta de los cinco ficheros del catálogo.\nSin ella, la carpeta actual."));
    }

    // An Error or SinCarpeta, worded as every message of the program.
    Orden falla(Orden::Accion accion, const QString &motivo) const { return {accion, {}, linea.error(motivo), motivo}; }
};

// locate() looks in the user's writable data folder before the system's ones, so a catalogue of
// the user's own hides the installed sample. LocateDirectory passes over a plain file of that
// name.
Orden carpetaDelMenu(const Linea &l)
{
    const QString carpeta =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, catalogoInstalado, QStandardPaths::LocateDirectory);
    if (carpeta.isEmpty()) {
        const QString motivo =
            QStringLiteral("no hay catálogo propio en %1 ni catálogo de muestra instalado").arg(cita(carpetaUsuario()));
        return l.falla(Orden::Accion::SinCarpeta, motivo);
    }
    return {Orden::Accion::Abrir, carpeta, {}, {}};
}

} // namespace

// Only builds the path: the folder may not exist.
QString carpetaUsuario()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + catalogoInstalado;
}

Orden leeOrden(const QStringList &argumentos)
{
    Linea l;
    const LineaOrdenes::Lectura lectura = l.linea.lee(argumentos);
    switch (lectura.accion) {
    case LineaOrdenes::Accion::Seguir:
        break;
    case LineaOrdenes::Accion::Ayuda:
        return {Orden::Accion::Ayuda, {}, lectura.texto, {}};
    case LineaOrdenes::Accion::Version:
        return {Orden::Accion::Version, {}, lectura.texto, {}};
    case LineaOrdenes::Accion::Error:
        return {Orden::Accion::Error, {}, lectura.texto, lectura.motivo};
    }

    // Kept apart from the folder's value, to tell a missing argument from a given one both here
    // and in the choice of the current folder below.
    const bool conCarpeta = !l.linea.argumentos().isEmpty();
    // Settled before the folder is checked: the option together with a folder is an Error even
    // when that folder does not exist, so no box is shown for it.
    if (l.linea.activa(l.usuario)) {
        if (conCarpeta)
            return l.falla(Orden::Accion::Error,
                           QStringLiteral("indique una carpeta o --catalogo-usuario, no las dos cosas"));
        return carpetaDelMenu(l);
    }
    if (const QString motivo = l.linea.motivoCarpeta(); !motivo.isEmpty())
        return l.falla(Orden::Accion::SinCarpeta, motivo);
    // A relative folder is resolved against the current one: "datos" given in /srv/ferivo opens
    // /srv/ferivo/datos.
    const QString carpeta = conCarpeta ? l.linea.carpetaDada() : QDir::currentPath();
    return {Orden::Accion::Abrir, QFileInfo(carpeta).absoluteFilePath(), {}, {}};
}

Orden leeOrden(int argc, char *argv[])
{
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    return leeOrden(argumentos);
}

// An empty result tells the caller to go on and open orden.carpeta; with a value, the text is
// already written and the caller has only to end with that status.
std::optional<int> respondeOrden(const Orden &orden)
{
    // SinCarpeta is written as an error of the command line is.
    LineaOrdenes::Accion accion = LineaOrdenes::Accion::Error;
    switch (orden.accion) {
    case Orden::Accion::Abrir:
        return std::nullopt;
    case Orden::Accion::Ayuda:
        accion = LineaOrdenes::Accion::Ayuda;
        break;
    case Orden::Accion::Version:
        accion = LineaOrdenes::Accion::Version;
        break;
    case Orden::Accion::Error:
    case Orden::Accion::SinCarpeta:
        break;
    }
    return LineaOrdenes::responde({accion, orden.texto, programa, orden.motivo});
}

void dice(const QString &motivo)
{
    LineaOrdenes::dice(programa, motivo);
}

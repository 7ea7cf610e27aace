#include "carpeta.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace {

const QString catalogoInstalado = QStringLiteral("ferivo/catalogo");

const QCommandLineOption opcionAyuda({QStringLiteral("h"), QStringLiteral("help")},
                                     QStringLiteral("Muestra esta ayuda y termina."));
const QCommandLineOption opcionVersion({QStringLiteral("v"), QStringLiteral("version")},
                                       QStringLiteral("Muestra la versión y termina."));
const QCommandLineOption opcionUsuario(QStringLiteral("catalogo-usuario"),
                                       QStringLiteral("Lee el catálogo propio, ~/.local/share/ferivo/catalogo,\n"
                                                      "si existe; si no, el catálogo de muestra instalado."));
const QList<QCommandLineOption> opciones = {opcionAyuda, opcionVersion, opcionUsuario};

const QString argumentoCarpeta = QStringLiteral("CARPETA");
const QString descripcionCarpeta =
    QStringLiteral("Carpeta de los cinco ficheros del catálogo.\nSin ella, la carpeta actual.");

// An option's name as it is written: "-h", "--help".
QString conGuiones(const QString &nombre)
{
    return QString(nombre.size() == 1 ? 1 : 2, u'-') + nombre;
}

QString nombresDe(const QCommandLineOption &opcion)
{
    QStringList nombres;
    for (const QString &nombre : opcion.names())
        nombres << conGuiones(nombre);
    return nombres.join(u", ");
}

// One entry of the help: the names, then the description in a column of its
// own, line by line.
QString entrada(const QString &nombres, const QString &descripcion)
{
    const QString sangria(2, u' ');
    const qsizetype ancho = 22;
    QString texto = sangria + nombres.leftJustified(ancho) + u' ';
    texto += descripcion.split(u'\n').join(u'\n' + QString(sangria.size() + ancho + 1, u' '));
    return texto + u'\n';
}

// QCommandLineParser writes its help in English and wants the application
// object for it; this one is Spanish and needs none.
QString ayuda()
{
    QString texto = QStringLiteral("Uso: ferivo [opciones] [%1]\n"
                                   "Ferivo muestra el catálogo del mercado con sus precios en granja, pueblo y\n"
                                   "ciudad, tasa objetos mágicos, diseña armas y armaduras mágicas y regatea\n"
                                   "compras y ventas.\n\n"
                                   "Ferivo vigila los ficheros del catálogo y lo recarga en cuanto se guardan;\n"
                                   "F5 (Archivo > Recargar catálogo) lo recarga al momento y Archivo > Abrir\n"
                                   "carpeta… lee otra carpeta. El menú Catálogo muestra los problemas de los\n"
                                   "ficheros y Ayuda, la guía para escribirlos.\n\nOpciones:\n")
                        .arg(argumentoCarpeta);
    for (const QCommandLineOption &opcion : opciones)
        texto += entrada(nombresDe(opcion), opcion.description());
    return texto + QStringLiteral("\nArgumentos:\n") + entrada(argumentoCarpeta, descripcionCarpeta);
}

Orden error(const QString &texto)
{
    return {Orden::Accion::Error, {}, QStringLiteral("ferivo: ") + texto};
}

Orden carpetaDelMenu()
{
    const QString carpeta =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, catalogoInstalado, QStandardPaths::LocateDirectory);
    if (carpeta.isEmpty())
        return error(
            QStringLiteral("no hay catálogo propio en «%1» ni catálogo de muestra instalado").arg(carpetaUsuario()));
    return {Orden::Accion::Abrir, carpeta, {}};
}

Orden carpetaDada(const QString &carpeta)
{
    const QFileInfo info(carpeta);
    if (!info.exists())
        return error(QStringLiteral("no existe la carpeta «%1»").arg(carpeta));
    if (!info.isDir())
        return error(QStringLiteral("«%1» no es una carpeta").arg(carpeta));
    return {Orden::Accion::Abrir, info.absoluteFilePath(), {}};
}

} // namespace

QString carpetaUsuario()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + catalogoInstalado;
}

Orden leeOrden(const QStringList &argumentos)
{
    QCommandLineParser parser;
    parser.addOptions(opciones);
    parser.addPositionalArgument(argumentoCarpeta, descripcionCarpeta);
    if (!parser.parse(argumentos)) {
        const QStringList desconocidas = parser.unknownOptionNames();
        if (desconocidas.isEmpty())
            return error(QStringLiteral("las opciones no llevan valor (véase «ferivo --help»)"));
        return error(QStringLiteral("opción desconocida «%1» (véase «ferivo --help»)")
                         .arg(conGuiones(desconocidas.constFirst())));
    }
    if (parser.isSet(opcionAyuda))
        return {Orden::Accion::Ayuda, {}, ayuda()};
    if (parser.isSet(opcionVersion))
        return {Orden::Accion::Version, {}, QStringLiteral("ferivo " FERIVO_VERSION "\n")};

    const QStringList carpetas = parser.positionalArguments();
    if (carpetas.size() > 1)
        return error(QStringLiteral("sobra el argumento «%1»: se lee una sola carpeta").arg(carpetas[1]));
    if (parser.isSet(opcionUsuario)) {
        if (!carpetas.isEmpty())
            return error(QStringLiteral("indique una carpeta o --catalogo-usuario, no las dos cosas"));
        return carpetaDelMenu();
    }
    return carpetaDada(carpetas.isEmpty() ? QDir::currentPath() : carpetas.constFirst());
}

std::optional<int> preparaCatalogo(int argc, char *argv[], QString &carpeta)
{
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    const Orden orden = leeOrden(argumentos);
    switch (orden.accion) {
    case Orden::Accion::Abrir:
        carpeta = orden.carpeta;
        return std::nullopt;
    case Orden::Accion::Ayuda:
    case Orden::Accion::Version:
        std::fputs(orden.texto.toLocal8Bit().constData(), stdout);
        return 0;
    case Orden::Accion::Error:
        std::fputs((orden.texto + u'\n').toLocal8Bit().constData(), stderr);
        return salidaOrdenErronea;
    }
    return salidaOrdenErronea;
}

#include "carpeta.h"

#include "lineaordenes.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace {

const QString catalogoInstalado = QStringLiteral("ferivo/catalogo");

// The command line as the help describes it.
struct Linea
{
    LineaOrdenes linea{QStringLiteral("ferivo"),
                       QStringLiteral("Ferivo muestra el catálogo del mercado con sus precios en granja, pueblo y\n"
                                      "ciudad, tasa objetos mágicos, diseña armas y armaduras mágicas y regatea\n"
                                      "compras y ventas.\n\n"
                                      "Ferivo vigila los ficheros del catálogo y lo recarga en cuanto se guardan;\n"
                                      "F5 (Archivo > Recargar catálogo) lo recarga al momento y Archivo > Abrir\n"
                                      "carpeta… lee otra carpeta. El menú Catálogo muestra los problemas de los\n"
                                      "ficheros y Ayuda, la guía para escribirlos.")};
    const QCommandLineOption usuario = linea.opcion(
        {QStringLiteral("catalogo-usuario")}, QStringLiteral("Lee el catálogo propio, ~/.local/share/ferivo/catalogo,\n"
                                                             "si existe; si no, el catálogo de muestra instalado."));
    Linea()
    {
        linea.argumento(QStringLiteral("CARPETA"),
                        QStringLiteral("Carpeta de los cinco ficheros del catálogo.\nSin ella, la carpeta actual."),
                        QStringLiteral("[CARPETA]"));
    }
};

const QString programa = QStringLiteral("ferivo: ");

Orden error(const QString &texto)
{
    return {Orden::Accion::Error, {}, programa + texto};
}

Orden sinCarpeta(const QString &motivo)
{
    return {Orden::Accion::SinCarpeta, {}, programa + motivo};
}

Orden carpetaDelMenu()
{
    const QString carpeta =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, catalogoInstalado, QStandardPaths::LocateDirectory);
    if (carpeta.isEmpty())
        return sinCarpeta(QStringLiteral("no hay catálogo propio en %1 ni catálogo de muestra instalado")
                              .arg(cita(carpetaUsuario())));
    return {Orden::Accion::Abrir, carpeta, {}};
}

Orden carpetaDada(const QString &carpeta)
{
    const QFileInfo info(carpeta);
    if (!info.exists())
        return sinCarpeta(QStringLiteral("no existe la carpeta %1").arg(cita(carpeta)));
    if (!info.isDir())
        return sinCarpeta(QStringLiteral("%1 no es una carpeta").arg(cita(carpeta)));
    return {Orden::Accion::Abrir, info.absoluteFilePath(), {}};
}

} // namespace

QString motivo(const Orden &orden)
{
    return orden.texto.startsWith(programa) ? orden.texto.mid(programa.size()) : orden.texto;
}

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
        return {Orden::Accion::Ayuda, {}, lectura.texto};
    case LineaOrdenes::Accion::Version:
        return {Orden::Accion::Version, {}, lectura.texto};
    case LineaOrdenes::Accion::Error:
        return {Orden::Accion::Error, {}, lectura.texto};
    }

    const QStringList carpetas = l.linea.argumentos();
    if (carpetas.size() > 1)
        return error(QStringLiteral("sobra el argumento %1: se lee una sola carpeta").arg(cita(carpetas[1])));
    if (l.linea.activa(l.usuario)) {
        if (!carpetas.isEmpty())
            return error(QStringLiteral("indique una carpeta o --catalogo-usuario, no las dos cosas"));
        return carpetaDelMenu();
    }
    return carpetaDada(carpetas.isEmpty() ? QDir::currentPath() : carpetas.constFirst());
}

Orden leeOrden(int argc, char *argv[])
{
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    return leeOrden(argumentos);
}

std::optional<int> respondeOrden(const Orden &orden)
{
    switch (orden.accion) {
    case Orden::Accion::Abrir:
        return std::nullopt;
    case Orden::Accion::Ayuda:
        return LineaOrdenes::responde({LineaOrdenes::Accion::Ayuda, orden.texto, QStringLiteral("ferivo")});
    case Orden::Accion::Version:
        return LineaOrdenes::responde({LineaOrdenes::Accion::Version, orden.texto, QStringLiteral("ferivo")});
    case Orden::Accion::Error:
    case Orden::Accion::SinCarpeta:
        std::fputs((orden.texto + u'\n').toLocal8Bit().constData(), stderr);
        return salidaOrdenErronea;
    }
    return salidaOrdenErronea;
}

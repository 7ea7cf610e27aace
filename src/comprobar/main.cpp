#include "ayuda.h"
#include "informe.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

void escribe(std::FILE *salida, const QString &linea)
{
    std::fputs(linea.toLocal8Bit().append('\n').constData(), salida);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ferivo-comprobar"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FERIVO_VERSION));
    AyudaEspanola ayuda;
    QCoreApplication::installTranslator(&ayuda);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Comprueba los cinco ficheros del catálogo de Ferivo (cosas.eng, transpor.eng,\n"
                       "armadura.eng, armas.eng y plantas.eng) y dice en qué línea hay algo que Ferivo\n"
                       "arreglará a su manera: un precio que se lee como 0, una categoría que no es\n"
                       "ninguna lista, un nombre que no encuentra su precio…\n"
                       "\n"
                       "Termina con 0 si no encuentra nada, con 1 si hay avisos y con 2 si algún\n"
                       "fichero no se puede leer."));
    const QCommandLineOption opcionAyuda = parser.addHelpOption();
    const QCommandLineOption opcionVersion = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("CARPETA"),
                                 QStringLiteral("La carpeta del catálogo (si no se da, la actual)."),
                                 QStringLiteral("[CARPETA]"));
    if (!parser.parse(QCoreApplication::arguments())) {
        escribe(stderr, QStringLiteral("ferivo-comprobar: %1").arg(parser.errorText()));
        return 2;
    }
    if (parser.isSet(opcionAyuda) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0);
    if (parser.isSet(opcionVersion))
        parser.showVersion();
    const QStringList argumentos = parser.positionalArguments();
    if (argumentos.size() > 1) {
        escribe(stderr, QStringLiteral("ferivo-comprobar: se comprueba una sola carpeta"));
        return 2;
    }
    const QString carpeta = argumentos.value(0);
    if (!carpeta.isEmpty() && !QFileInfo(carpeta).isDir()) {
        escribe(stderr, QStringLiteral("ferivo-comprobar: no existe la carpeta «%1»").arg(carpeta));
        return 2;
    }

    const QList<Comprobacion> comprobaciones = compruebaCarpeta(carpeta);
    for (const QString &linea : informe(comprobaciones))
        escribe(stdout, linea);
    return estadoSalida(comprobaciones);
}

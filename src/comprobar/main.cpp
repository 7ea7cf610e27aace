#include "informe.h"
#include "lineaordenes.h"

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
    LineaOrdenes ordenes(
        QStringLiteral("ferivo-comprobar"),
        QStringLiteral("Comprueba los cinco ficheros del catálogo de Ferivo (cosas.eng, transpor.eng,\n"
                       "armadura.eng, armas.eng y plantas.eng) y dice en qué línea hay algo que Ferivo\n"
                       "arreglará a su manera: un precio que se lee como 0, una categoría que no es\n"
                       "ninguna lista, un nombre que no encuentra su precio… Si la carpeta tiene\n"
                       "tiendas.eng, comprueba también sus tiendas: cada regla que no se entiende y\n"
                       "cada nombre que no es nada del catálogo.\n"
                       "\n"
                       "Termina con 0 si no encuentra nada, con 1 si hay avisos y con 2 si algún\n"
                       "fichero no se puede leer."));
    ordenes.argumento(QStringLiteral("CARPETA"), QStringLiteral("La carpeta del catálogo (si no se da, la actual)."),
                      QStringLiteral("[CARPETA]"));
    if (const std::optional<int> fin = LineaOrdenes::responde(ordenes.lee(QCoreApplication::arguments())))
        return *fin;
    const QStringList argumentos = ordenes.argumentos();
    if (argumentos.size() > 1) {
        escribe(stderr, ordenes.error(QStringLiteral("se comprueba una sola carpeta")));
        return salidaOrdenErronea;
    }
    const QString carpeta = argumentos.value(0);
    if (!carpeta.isEmpty() && !QFileInfo(carpeta).isDir()) {
        escribe(stderr, ordenes.error(QStringLiteral("no existe la carpeta %1").arg(cita(carpeta))));
        return salidaOrdenErronea;
    }

    const QList<Comprobacion> comprobaciones = compruebaCarpeta(carpeta);
    for (const QString &linea : informe(comprobaciones))
        escribe(stdout, linea);
    return estadoSalida(comprobaciones);
}

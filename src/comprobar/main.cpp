/*
 * Runs the checker as a console program: the command line gives the catalogue's folder,
 * compruebaCarpeta() reads its files, informe() turns the results into lines for standard output,
 * and estadoSalida() turns the same results into the exit status. A command line that already
 * settles the outcome ends the run before a catalogue file is opened.
 */
#include "informe.h"
#include "lineaordenes.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void escribe(const QString &linea)
{
    // The converted bytes are a temporary that lives until the end of this statement, so
    // constData() stays valid for fputs().
    std::fputs(linea.toLocal8Bit().append('\n').constData(), stdout);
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
    ordenes.carpeta(QStringLiteral("La carpeta del catálogo (si no se da, la actual)."));
    // A value here is the exit status and ends the run; an empty optional lets it go on.
    if (const std::optional<int> fin = LineaOrdenes::responde(ordenes.lee(QCoreApplication::arguments())))
        return *fin;
    if (const QString motivo = ordenes.motivoCarpeta(); !motivo.isEmpty())
        return ordenes.falla(motivo);

    const QList<Comprobacion> comprobaciones = compruebaCarpeta(ordenes.carpetaDada());
    for (const QString &linea : informe(comprobaciones))
        escribe(linea);
    return estadoSalida(comprobaciones);
}

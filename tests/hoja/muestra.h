#pragma once

// A small catalogue that shows what the price sheet must get right: names
// with accents, a '|' inside a description, a line of 255 characters, an
// accessory line whose name runs into the next column, a repeated weapon name,
// a category that names no list, herbs and poisons on three pages.

#include "cargadores.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace muestra {

inline QString columna(const QString &texto, int ancho)
{
    return texto.leftJustified(ancho, QLatin1Char(' '));
}

// A line of exactly 255 characters: the most a loader reads.
inline QString accesorioLargo()
{
    const QString inicio = columna(QStringLiteral("Mapa del reino"), 19) + columna(QStringLiteral("0 h"), 6)
                           + columna(QStringLiteral("0.2 kg"), 19);
    return inicio + QStringLiteral("Pergamino ").repeated(30).left(255 - int(inicio.size()));
}

inline QStringList cosas()
{
    return {
        columna(QStringLiteral("Cuerda de cáñamo"), 19) + columna(QStringLiteral("3 h"), 6)
            + columna(QStringLiteral("2 kg"), 19) + QStringLiteral("Quince metros | trenzada"),
        QStringLiteral("1|2|3|"),
        // The name runs past the column of "Time": the line stays one cell.
        QStringLiteral("Saco de dormir grande 1 h   3 kg"),
        QStringLiteral("0.5|0.75|1|"),
        accesorioLargo(),
        QStringLiteral("0.03125|0.04|0.05|"),
    };
}

inline QStringList transportes()
{
    return {
        columna(QStringLiteral("Mula de carga"), 25) + columna(QStringLiteral("50"), 8)
            + columna(QStringLiteral("3"), 9) + columna(QStringLiteral("+0"), 4) + columna(QStringLiteral("1.2/300"), 9)
            + columna(QStringLiteral("150 kg"), 8) + QStringLiteral("+5"),
        QStringLiteral("20|25|30|"),
    };
}

inline QStringList armaduras()
{
    return {
        QStringLiteral("Cota de mallas|4|2|30/40|-5|+10|Anillas de hierro remachadas|"),
        QStringLiteral("80.5|"),
        QStringLiteral("Peto de cuero|1|1|5/8|0|0|Cuero hervido|"),
        QStringLiteral("15|"),
    };
}

inline QStringList armas()
{
    return {
        QStringLiteral("Espada corta      |1|3/4|5|+5|02|FILO|"),
        QStringLiteral("125|"),
        QStringLiteral("Maza              |1|5/6|7|+4|03|CONTUNDENTE|"),
        QStringLiteral("12|"),
        // The same name in another list: the window shows the first one's price.
        QStringLiteral("Espada corta      |1|3/4|5|+5|02|ASTA|"),
        QStringLiteral("999|"),
        // Not upper case: in no list, so not on the sheet.
        QStringLiteral("Sable             |1|3/4|5|+5|02|Filo|"),
        QStringLiteral("77|"),
    };
}

inline QStringList plantas()
{
    return {
        QStringLiteral("Árnica|-m-M-5|Hoja|Mascar|5|Aturdimiento|"),
        QStringLiteral("Calma | despeja."),
        QStringLiteral("Una dosis al día."),
        QStringLiteral("12.5|"),
        QStringLiteral("Tembladera|-s-Z-4|Raíz|Hervir|4|Musculares|"),
        QStringLiteral("Paraliza."),
        QString(),
        QStringLiteral("90|"),
        QStringLiteral("Huesaria|-c-A-1|Flor|Infusión|1|Huesos|"),
        QStringLiteral("Suelda huesos."),
        QStringLiteral("Tarda un día."),
        QStringLiteral("40|"),
    };
}

inline QList<std::pair<Familia, QStringList>> ficheros()
{
    return {{Familia::accesorios, cosas()},
            {Familia::transportes, transportes()},
            {Familia::armaduras, armaduras()},
            {Familia::armas, armas()},
            {Familia::plantas, plantas()}};
}

// The lines as a catalogue file holds them: CR LF, code page 1252 (the
// fixture's characters are all ones that Latin-1 and 1252 share).
inline QByteArray bytes(const QStringList &lineas)
{
    QByteArray datos;
    for (const QString &linea : lineas)
        datos.append(linea.toLatin1()).append("\r\n");
    return datos;
}

// Writes the five files into carpeta, but those named in omite.
inline bool escribe(const QString &carpeta, const QList<Familia> &omite = {})
{
    for (const auto &[familia, lineas] : ficheros()) {
        if (omite.contains(familia))
            continue;
        QFile fichero(QDir(carpeta).filePath(nombreFichero(familia)));
        if (!fichero.open(QIODevice::WriteOnly) || fichero.write(bytes(lineas)) < 0)
            return false;
    }
    return true;
}

} // namespace muestra

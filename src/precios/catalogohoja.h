#pragma once

#include "catalogo.h"
#include "hoja.h"

#include <QList>
#include <QString>

// The families of a catalogue folder that a sheet needs, read with the
// loaders, and what the loaders mended on the way (the findings that
// ferivo-comprobar reports).
class CatalogoHoja
{
public:
    // Reads each family's file in carpeta (empty: the current folder), then
    // takes the families apart at once, on their threads when they are large,
    // and counts what the loaders mend. Stops at the first file that cannot
    // be read whole; error() then says which and why ("«armas.eng»: no se
    // encuentra el fichero").
    bool carga(const QString &carpeta, const QList<Familia> &familias);

    QString error() const { return m_error; }
    qsizetype hallazgos() const { return m_catalogo.avisos(); }
    // The loaded families, for hazHoja.
    QList<FuenteHoja> fuentes() const;

private:
    Catalogo m_catalogo;
    QList<Familia> m_cargadas;
    QString m_error;
};

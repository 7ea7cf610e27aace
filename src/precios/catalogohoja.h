#pragma once

#include "articulo.h"
#include "cargadores.h"
#include "hallazgos.h"
#include "hoja.h"

#include <QList>
#include <QString>

#include <array>

// The families of a catalogue folder that a sheet needs, read with the
// loaders, and what the loaders mended on the way (the findings that
// ferivo-comprobar reports).
class CatalogoHoja
{
public:
    // Reads each family's file in carpeta (empty: the current folder), then
    // takes the families apart at once, each on a thread of its own, and
    // counts what the loaders mend. Stops at the first file that cannot be
    // read whole; error() then says which and why.
    bool carga(const QString &carpeta, const QList<Familia> &familias);

    QString error() const { return m_error; }
    qsizetype hallazgos() const { return m_hallazgos; }
    // The loaded families, for hazHoja.
    QList<FuenteHoja> fuentes() const;

private:
    static constexpr int numeroFamilias = 5;
    std::array<ListaArticulos, numeroFamilias> m_listas;
    std::array<LineasCarga, numeroFamilias> m_lineas;
    QList<Familia> m_cargadas;
    qsizetype m_hallazgos = 0;
    QString m_error;
};

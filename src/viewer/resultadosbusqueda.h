#pragma once

#include "busqueda.h"
#include "preciolinea.h"

#include <QAbstractListModel>

#include <functional>

// What one row of the results shows.
struct FilaResultado
{
    QString nombre;    // "Antorcha"
    QString lugar;     // "Armas › Filo": the captions of its tab and pages
    QString precio;    // "0.0300 mo", as the main window's price field will show it
    QString enLugar;   // "en la ciudad" where the price depends on the place chosen; else empty
    QString fragmento; // "…de raíz amarga que…" when a word of the query stands outside its name
};
Q_DECLARE_METATYPE(FilaResultado)

// The results of a search as a list model: one row per found article. The
// rows refer into the index; what a row shows is made when it is asked for,
// so that a query that finds half a million articles costs one list of
// references, and the rows are handed to the view a batch at a time, as it
// scrolls down to them (fetchMore), so that it lays out no more of them than
// it shows. Its name is read from the display line that linea() gives for
// the result's family and place among the family's lines. The price is the one the main window
// would show now: the place is asked of lugar() for the families priced by
// place.
class ModeloResultados : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Rol {
        NombreRol = Qt::DisplayRole,
        LugarRol = Qt::UserRole + 1, // FilaResultado::lugar
        PrecioRol,                   // FilaResultado::precio
        EnLugarRol,                  // FilaResultado::enLugar
        FragmentoRol,                // FilaResultado::fragmento
        FilaRol,                     // the whole FilaResultado
    };

    using Lugares = std::function<Lugar(Familia)>;
    // The family's display line at entrada, in file order (LineasCarga).
    using Lineas = std::function<QString(Familia familia, int entrada)>;
    ModeloResultados(Lugares lugar, Lineas linea, QObject *parent = nullptr);

    // Shows the index's results for the query; none without an index.
    void busca(const IndiceBusqueda *indice, QStringView consulta);
    // Forgets the results, as before the index they refer into changes.
    void vacia();
    ResultadoBusqueda resultado(int fila) const;
    FilaResultado fila(int i) const;
    // How many articles the query found, rows not yet handed over included.
    qsizetype encontrados() const { return m_coincidencias.size(); }
    QString precio(const ResultadoBusqueda &resultado) const;

    // "1.234 artículos", "1 artículo", "Ningún artículo"; for a query without
    // a word, what to type.
    QString textoCuenta() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // The roles above, and the row's texts in one line for a screen reader
    // (Qt::AccessibleTextRole).
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    Lugares m_lugar;
    Lineas m_linea;
    const IndiceBusqueda *m_indice = nullptr;
    QStringList m_palabras; // the query's, folded
    QList<Coincidencia> m_coincidencias;
    int m_filas = 0; // the rows handed to the view so far
};

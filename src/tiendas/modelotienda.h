#pragma once

#include "surtido.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

// The rows of the "Tiendas" window: what a shop carries, or its stock for a
// number, that match a filter, with the columns "Artículo", "Dónde", "Precio
// de lista" and "Precio". Prices are written only for the rows a view asks
// for. A screen reader reads a row as "name, where, price".
class ModeloTienda : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Columna { articulo, donde, precioLista, precio, columnas };

    explicit ModeloTienda(QObject *parent = nullptr);

    // The shop shown, from the catalogue it was read against (which must
    // outlive the rows), its stock for numero; nullptr for none.
    void muestra(const Tienda *tienda, const CatalogoTiendas *catalogo, quint32 numero);
    // Its stock for another number.
    void cambiaNumero(quint32 numero);
    // The catalogue was read again: what the model keeps of the last one goes.
    // Call it before muestra() with the new catalogue.
    void olvidaCatalogo();
    // Keeps the rows whose article's name holds every word of filtro, folded
    // as the search folds them.
    void filtra(const QString &filtro);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The row shown at fila.
    const FilaTienda &fila(int fila) const { return m_existencias[m_visibles[fila]]; }
    QString nombre(int fila) const;
    // The first row shown of an article of that name; -1 if none.
    int filaDe(const QString &nombre) const;
    // All the shop has now (its stock or all it carries), before the filter.
    qsizetype mostradas() const { return m_existencias.size(); }

private:
    void aplicaFiltro();
    QString texto(int fila, int columna) const;

    const Tienda *m_tienda = nullptr;
    const CatalogoTiendas *m_catalogo = nullptr;
    QList<FilaTienda> m_filas;       // all it carries
    QList<FilaTienda> m_existencias; // its stock, in the rows' order
    QStringList m_plegados;          // the catalogue's article names, folded when a filter first needs them
    QStringList m_palabras;          // the filter's words, folded
    QList<int> m_visibles;           // the stock rows that match them
};

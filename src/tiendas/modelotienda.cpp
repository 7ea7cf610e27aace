/*
 * Feeds a table view through three layers, each worked out from the one before: all the rows a
 * shop carries, the stock drawn from them for a number, and the indices of the stock rows that
 * pass the filter. A change redoes only its own layer and those after it: a new shop all three, a
 * new number the last two, a new filter the last. Views see only the filtered layer, and the rows
 * are replaced within a model reset. The catalogue is borrowed, so olvidaCatalogo() must come
 * before it is replaced.
 */
#include "modelotienda.h"

#include "busqueda.h"
#include "textos.h"

#include <algorithm>

ModeloTienda::ModeloTienda(QObject *parent) : QAbstractTableModel(parent) {}

// The rows are priced once here and kept, so that another number only draws the stock again. The
// filter's words stay, and apply to the new shop too. The reset that tells the views is in
// cambiaNumero.
void ModeloTienda::muestra(const Tienda *tienda, const CatalogoTiendas *catalogo, quint32 numero)
{
    m_tienda = tienda;
    m_catalogo = catalogo;
    m_filas = tienda && catalogo ? filasTienda(*tienda, *catalogo) : QList<FilaTienda>();
    cambiaNumero(numero);
}

void ModeloTienda::cambiaNumero(quint32 numero)
{
    beginResetModel();
    m_existencias = m_tienda ? existenciasTienda(*m_tienda, m_filas, numero) : QList<FilaTienda>();
    aplicaFiltro();
    endResetModel();
}

// The folded names must go too: they are indexed by article number, and muestra() does not clear
// them, so names of the last catalogue would be matched against articles of the next. The filter's
// words are kept.
void ModeloTienda::olvidaCatalogo()
{
    beginResetModel();
    m_tienda = nullptr;
    m_catalogo = nullptr;
    m_filas.clear();
    m_existencias.clear();
    m_visibles.clear();
    m_plegados.clear();
    endResetModel();
}

void ModeloTienda::filtra(const QString &filtro)
{
    QStringList palabras = palabrasConsulta(filtro);
    // Compared as words, not as typed, so an edit that leaves the words equal does not reset the
    // view and lose its selection.
    if (palabras == m_palabras)
        return;
    beginResetModel();
    m_palabras = std::move(palabras);
    aplicaFiltro();
    endResetModel();
}

// Must run inside a model reset, since it changes the row count without telling the views.
void ModeloTienda::aplicaFiltro()
{
    m_visibles.clear();
    m_visibles.reserve(m_existencias.size());
    if (m_palabras.isEmpty()) {
        for (int i = 0; i < int(m_existencias.size()); ++i)
            m_visibles << i;
        return;
    }
    // Folding takes most of the time: every name once per catalogue, and
    // only when a filter is typed.
    if (m_plegados.isEmpty() && m_catalogo) {
        const qsizetype n = m_catalogo->articulos().size();
        m_plegados.reserve(n);
        for (qsizetype a = 0; a < n; ++a)
            m_plegados << pliegaTexto(m_catalogo->nombre(a));
    }
    for (int i = 0; i < int(m_existencias.size()); ++i) {
        const QString &plegado = m_plegados[m_existencias[i].articulo];
        // Every word must appear somewhere in the name, in any order and also as part of a word:
        // "lar esp" finds "espada larga".
        if (std::all_of(m_palabras.cbegin(), m_palabras.cend(),
                        [&plegado](const QString &palabra) { return plegado.contains(palabra); }))
            m_visibles << i;
    }
}

int ModeloTienda::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_visibles.size());
}

int ModeloTienda::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnas;
}

// fila must be from 0 to rowCount() - 1; there is no check. With a row shown there is a catalogue,
// as rows are only made when there is one.
QString ModeloTienda::nombre(int fila) const
{
    return m_catalogo->nombre(this->fila(fila).articulo);
}

int ModeloTienda::filaDe(const QString &nombre) const
{
    for (int i = 0; i < rowCount(); ++i) {
        if (this->nombre(i) == nombre)
            return i;
    }
    return -1;
}

QString ModeloTienda::texto(int fila, int columna) const
{
    const FilaTienda &f = this->fila(fila);
    switch (columna) {
    case articulo:
        return m_catalogo->nombre(f.articulo);
    case donde:
        return m_catalogo->lugar(f.articulo);
    case precioLista:
        return textoPrecioFila(f.precioLista);
    case precio:
        return textoPrecioFila(f.precio);
    default:
        return {};
    }
}

QVariant ModeloTienda::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return texto(index.row(), index.column());
    // The same for every column, so a screen reader gets the whole row whichever cell has the
    // focus.
    case Qt::AccessibleTextRole:
        return QStringLiteral("%1, %2, %3")
            .arg(texto(index.row(), articulo), texto(index.row(), donde), texto(index.row(), precio));
    case Qt::TextAlignmentRole:
        // Relies on the order of Columna: both price columns come last.
        if (index.column() >= precioLista)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant ModeloTienda::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case articulo:
        return QStringLiteral("Artículo");
    case donde:
        return QStringLiteral("Dónde");
    case precioLista:
        return QStringLiteral("Precio de lista");
    case precio:
        return QStringLiteral("Precio");
    default:
        return {};
    }
}

#include "resultadosbusqueda.h"

namespace {

// Rows handed to the view at a time: many pages of the list.
constexpr int filasPorLote = 500;

} // namespace

ModeloResultados::ModeloResultados(Lugares lugar, Lineas linea, QObject *parent)
    : QAbstractListModel(parent), m_lugar(std::move(lugar)), m_linea(std::move(linea))
{
}

void ModeloResultados::busca(const IndiceBusqueda *indice, QStringView consulta)
{
    beginResetModel();
    m_indice = indice;
    m_coincidencias = indice ? indice->busca(consulta) : QList<Coincidencia>();
    m_filas = int(std::min<qsizetype>(m_coincidencias.size(), filasPorLote));
    endResetModel();
}

void ModeloResultados::vacia()
{
    busca(nullptr, {});
}

ResultadoBusqueda ModeloResultados::resultado(int fila) const
{
    ResultadoBusqueda resultado = m_indice->resultado(m_coincidencias.at(fila));
    resultado.nombre = nombreResultado(resultado.familia, m_linea(resultado.familia, resultado.caja, resultado.fila));
    return resultado;
}

QString ModeloResultados::precio(const ResultadoBusqueda &resultado) const
{
    return textoPrecioArticulo(resultado.articulo, resultado.familia, m_lugar(resultado.familia));
}

QString ModeloResultados::textoCuenta(qsizetype n)
{
    if (n == 0)
        return QStringLiteral("Ningún artículo");
    if (n == 1)
        return QStringLiteral("1 artículo");
    return QStringLiteral("%1 artículos").arg(n);
}

int ModeloResultados::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_filas;
}

bool ModeloResultados::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_filas < m_coincidencias.size();
}

void ModeloResultados::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const int filas = int(std::min<qsizetype>(m_coincidencias.size(), qsizetype(m_filas) + filasPorLote));
    beginInsertRows({}, m_filas, filas - 1);
    m_filas = filas;
    endInsertRows();
}

QVariant ModeloResultados::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas)
        return {};
    switch (role) {
    case NombreRol:
    case LugarRol:
    case PrecioRol:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        break;
    default:
        return {};
    }
    const ResultadoBusqueda r = resultado(index.row());
    switch (role) {
    case NombreRol:
        return r.nombre;
    case LugarRol:
        return r.lugar;
    case PrecioRol:
        return precio(r);
    default:
        return QStringList{r.nombre, r.lugar, precio(r)}.join(QStringLiteral(", "));
    }
}

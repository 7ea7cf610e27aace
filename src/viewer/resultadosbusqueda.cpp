#include "resultadosbusqueda.h"

ModeloResultados::ModeloResultados(std::function<Lugar(Familia)> lugar, QObject *parent)
    : QAbstractListModel(parent), m_lugar(std::move(lugar))
{
}

void ModeloResultados::busca(const IndiceBusqueda *indice, QStringView consulta)
{
    beginResetModel();
    m_indice = indice;
    m_coincidencias = indice ? indice->busca(consulta) : QList<Coincidencia>();
    endResetModel();
}

void ModeloResultados::vacia()
{
    busca(nullptr, {});
}

ResultadoBusqueda ModeloResultados::resultado(int fila) const
{
    return m_indice->resultado(m_coincidencias.at(fila));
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
    return parent.isValid() ? 0 : int(m_coincidencias.size());
}

QVariant ModeloResultados::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_coincidencias.size())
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

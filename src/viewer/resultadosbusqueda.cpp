/*
 * Runs a query against the search index and serves its matches to a view. busca() replaces the
 * index pointer, the words and the matches together, and the row methods work from these. The
 * index is borrowed, so it must stay alive and unchanged until vacia() or another busca(). Row
 * texts are not kept: data() builds them again at each request.
 */
#include "resultadosbusqueda.h"

namespace {

// Rows handed to the view at a time: many pages of the list.
constexpr int filasPorLote = 500;

// "en la granja", as the price of a family priced by place says it.
QString enElLugar(Lugar lugar)
{
    switch (lugar) {
    case Lugar::granja:
        return QStringLiteral("en la granja");
    case Lugar::pueblo:
        return QStringLiteral("en el pueblo");
    // The city leaves the switch for the final return, which also gives every path a value.
    case Lugar::ciudad:
        break;
    }
    return QStringLiteral("en la ciudad");
}

bool precioPorLugar(Familia familia)
{
    // The price depends on the place when farm and city are read from different fields.
    return campoPrecio(familia, Lugar::granja) != campoPrecio(familia, Lugar::ciudad);
}

} // namespace

ModeloResultados::ModeloResultados(Lugares lugar, Lineas linea, QObject *parent)
    : QAbstractListModel(parent), m_lugar(std::move(lugar)), m_linea(std::move(linea))
{
}

void ModeloResultados::busca(const IndiceBusqueda *indice, QStringView consulta)
{
    beginResetModel();
    m_indice = indice;
    m_palabras = palabrasConsulta(consulta);
    m_coincidencias = indice ? indice->busca(m_palabras) : QList<Coincidencia>();
    // Just the first batch; fetchMore() hands over the rest.
    m_filas = int(std::min<qsizetype>(m_coincidencias.size(), filasPorLote));
    endResetModel();
}

void ModeloResultados::vacia()
{
    // Drops the index pointer along with the matches, so that no row can reach into the old index.
    busca(nullptr, {});
}

ResultadoBusqueda ModeloResultados::resultado(int fila) const
{
    // Without an index there are no matches, so a valid fila implies a pointer that is not null.
    // The limit is the number of matches, not of rows handed over.
    ResultadoBusqueda resultado = m_indice->resultado(m_coincidencias.at(fila));
    resultado.nombre = nombreResultado(resultado.familia, m_linea(resultado.familia, resultado.caja, resultado.fila));
    return resultado;
}

FilaResultado ModeloResultados::fila(int i) const
{
    const ResultadoBusqueda r = m_indice->resultado(m_coincidencias.at(i));
    // Read once for both the name and the fragment.
    const QString linea = m_linea(r.familia, r.caja, r.fila);
    FilaResultado f;
    f.nombre = nombreResultado(r.familia, linea);
    f.lugar = r.lugar;
    f.precio = precio(r);
    if (precioPorLugar(r.familia))
        f.enLugar = enElLugar(m_lugar(r.familia));
    f.fragmento = fragmentoResultado(r.familia, r.articulo, linea, m_palabras);
    return f;
}

QString ModeloResultados::precio(const ResultadoBusqueda &resultado) const
{
    // The place is asked at each call, so a change of place shows when the row is next read.
    return textoPrecioArticulo(resultado.articulo, resultado.familia, m_lugar(resultado.familia));
}

QString ModeloResultados::textoCuenta() const
{
    // Tested before the count, to tell a query without words from one that found nothing.
    if (m_palabras.isEmpty())
        return QStringLiteral("Escriba parte del nombre o de la descripción de un artículo");
    const qsizetype n = encontrados();
    if (n == 0)
        return QStringLiteral("Ningún artículo");
    return cuenta(n, u"artículo", u"artículos");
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
    // With 1234 matches the rows go from 500 to 1000 and then to 1234; the second step announces
    // rows 1000 to 1233, as beginInsertRows() takes the last row inclusive.
    const int filas = int(std::min<qsizetype>(m_coincidencias.size(), qsizetype(m_filas) + filasPorLote));
    beginInsertRows({}, m_filas, filas - 1);
    m_filas = filas;
    endInsertRows();
}

QVariant ModeloResultados::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas)
        return {};
    // Views also ask for fonts, colours and the like; those roles leave here, before fila() makes
    // any text.
    switch (role) {
    case NombreRol:
    case LugarRol:
    case PrecioRol:
    case EnLugarRol:
    case FragmentoRol:
    case FilaRol:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        break;
    default:
        return {};
    }
    const FilaResultado f = fila(index.row());
    switch (role) {
    case NombreRol:
        return f.nombre;
    case LugarRol:
        return f.lugar;
    case PrecioRol:
        return f.precio;
    case EnLugarRol:
        return f.enLugar;
    case FragmentoRol:
        return f.fragmento;
    case FilaRol:
        return QVariant::fromValue(f);
    default:
        break;
    }
    // Reached by the accessible text and the tooltip: "Antorcha, Armas › Filo, 0.0300 mo en la
    // ciudad", then the fragment if there is one.
    QStringList partes{f.nombre, f.lugar, f.enLugar.isEmpty() ? f.precio : f.precio + u' ' + f.enLugar};
    if (!f.fragmento.isEmpty())
        partes.append(f.fragmento);
    return partes.join(QStringLiteral(", "));
}

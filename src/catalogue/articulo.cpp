/*
 * Keeps one family's articles in a singly linked chain, appending at the tail and searching from
 * the head. Each node owns the next, while m_cola only points at the last one and is null when the
 * chain is empty. Head, tail and count therefore have to change together.
 */
#include "articulo.h"

#include "formato.h"

#include <utility>

// Complete before the constructors and destructor below, since unique_ptr<Nodo> can't delete an
// incomplete type.
struct ListaArticulos::Nodo
{
    TArticulo articulo;
    std::unique_ptr<Nodo> siguiente;
};

ListaArticulos::ListaArticulos() = default;

ListaArticulos::~ListaArticulos()
{
    eliminalistas();
}

// Moving a unique_ptr nulls it, but a raw pointer and a count keep their values, so otra's are
// reset by hand; otherwise its next append would write through a tail it no longer owns.
ListaArticulos::ListaArticulos(ListaArticulos &&otra) noexcept
    : m_cabeza(std::move(otra.m_cabeza)), m_cola(std::exchange(otra.m_cola, nullptr)),
      m_size(std::exchange(otra.m_size, 0))
{
}

ListaArticulos &ListaArticulos::operator=(ListaArticulos &&otra) noexcept
{
    if (this != &otra) {
        // Released here first, because assigning over m_cabeza would destroy the old chain
        // recursively.
        eliminalistas();
        m_cabeza = std::move(otra.m_cabeza);
        m_cola = std::exchange(otra.m_cola, nullptr);
        m_size = std::exchange(otra.m_size, 0);
    }
    return *this;
}

void ListaArticulos::anadearticulo(const TArticulo &articulo)
{
    // The record is complete before it is linked: if allocating it throws,
    // the list keeps what it had.
    auto nodo = std::make_unique<Nodo>();
    nodo->articulo = articulo;
    nodo->articulo.nombre.truncate(formato::largoNombre);
    nodo->articulo.desc1.truncate(formato::largoDescripcion);
    nodo->articulo.desc2.truncate(formato::largoDescripcion);

    // Taken before the move below leaves nodo null.
    Nodo *nuevo = nodo.get();
    if (m_cola)
        m_cola->siguiente = std::move(nodo);
    else
        m_cabeza = std::move(nodo);
    m_cola = nuevo;
    ++m_size;
}

const ListaArticulos::Nodo *ListaArticulos::siguiente(const Nodo *nodo)
{
    return nodo->siguiente.get();
}

const TArticulo &ListaArticulos::articuloDe(const Nodo *nodo)
{
    return nodo->articulo;
}

const TArticulo *ListaArticulos::buscaposicion(int k) const
{
    const Nodo *nodo = m_cabeza.get();
    for (int i = 0; i < k && nodo; ++i)
        nodo = nodo->siguiente.get();
    return nodo ? &nodo->articulo : nullptr;
}

const TArticulo *ListaArticulos::buscanombre(QStringView linea) const
{
    const QStringView clave = claveDeLinea(linea);
    for (const Nodo *nodo = m_cabeza.get(); nodo; nodo = nodo->siguiente.get()) {
        if (nodo->articulo.nombre == clave)
            return &nodo->articulo;
    }
    return nullptr;
}

void ListaArticulos::eliminalistas()
{
    // One record at a time: letting the head's destructor release the chain
    // would recurse once per record.
    std::unique_ptr<Nodo> nodo = std::move(m_cabeza);
    // The assignment detaches the next node before deleting the current one, which thus dies with
    // no successor.
    while (nodo)
        nodo = std::move(nodo->siguiente);
    m_cola = nullptr;
    m_size = 0;
}

bool ListaArticulos::isEmpty() const
{
    return !m_cabeza;
}

qsizetype ListaArticulos::size() const
{
    return m_size;
}

QStringView claveDeLinea(QStringView linea)
{
    if (linea.isEmpty())
        return linea;
    // The first character always belongs to the key, even a '|'.
    const qsizetype barra = linea.indexOf(u'|', 1);
    // "Daga|12" gives "Daga" and "|a|b" gives "|a"; the view points into the caller's text.
    return barra < 0 ? linea : linea.first(barra);
}

#pragma once

#include "real.h"

#include <QString>
#include <QStringView>

#include <memory>

// One article of any family. Families that give one price store it in all three.
struct TArticulo
{
    Real preciogranja;
    Real preciopueblo;
    Real preciociudad;
    Real peso1;
    Real peso2;
    QString nombre; // at most 40 characters
    QString desc1;  // at most 78 characters
    QString desc2;  // at most 78 characters
};

// The articles of one family in file order: a singly linked list that owns its
// records, with a tail link so that appending costs O(1).
class ListaArticulos
{
public:
    ListaArticulos();
    ~ListaArticulos();
    ListaArticulos(const ListaArticulos &) = delete;
    ListaArticulos &operator=(const ListaArticulos &) = delete;
    // A whole catalogue is handed over as a value; the list moved from is empty.
    ListaArticulos(ListaArticulos &&otra) noexcept;
    ListaArticulos &operator=(ListaArticulos &&otra) noexcept;

    // Appends a copy at the tail, its texts cut to the record's lengths.
    void anadearticulo(const TArticulo &articulo);
    // The record at position k (k = -1, no line selected, gives the first);
    // nullptr when there is none.
    const TArticulo *buscaposicion(int k) const;
    // The first record whose nombre equals the line's key: its text up to, not
    // including, the first '|' at the second character or later. nullptr if none.
    const TArticulo *buscanombre(QStringView linea) const;
    // Releases every record; the list is then empty.
    void eliminalistas();

    bool isEmpty() const;
    qsizetype size() const;

    // Calls visita(const TArticulo &) for every record, in file order.
    template <typename F>
    void recorre(F &&visita) const
    {
        for (const Nodo *nodo = primero(); nodo; nodo = siguiente(nodo))
            visita(articuloDe(nodo));
    }

private:
    struct Nodo;
    const Nodo *primero() const { return m_cabeza.get(); }
    static const Nodo *siguiente(const Nodo *nodo);
    static const TArticulo &articuloDe(const Nodo *nodo);

    std::unique_ptr<Nodo> m_cabeza;
    Nodo *m_cola = nullptr;
    qsizetype m_size = 0;
};

// The key of a list line, as buscanombre compares it.
QStringView claveDeLinea(QStringView linea);

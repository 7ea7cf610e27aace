#include "articulo.h"

struct ListaArticulos::Nodo
{
    TArticulo articulo;
    std::unique_ptr<Nodo> siguiente;
};

ListaArticulos::ListaArticulos() = default;
ListaArticulos::~ListaArticulos() { eliminalistas(); }
void ListaArticulos::anadearticulo(const TArticulo &) {}
const TArticulo *ListaArticulos::buscaposicion(int) const { return nullptr; }
const TArticulo *ListaArticulos::buscanombre(QStringView) const { return nullptr; }
void ListaArticulos::eliminalistas() {}
bool ListaArticulos::isEmpty() const { return true; }
qsizetype ListaArticulos::size() const { return 0; }
QStringView claveDeLinea(QStringView linea) { return linea; }

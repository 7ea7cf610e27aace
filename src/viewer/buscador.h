#pragma once

#include "busqueda.h"
#include "resultadosbusqueda.h"

#include <QDialog>
#include <QStyledItemDelegate>

#include <functional>

class QLabel;
class QLineEdit;
class QListView;

// How the search window draws a result, in two lines: its name in bold and
// its price at the right, with the place the price is for; under them where it
// stands and, in italics, the words around the query's words that stand
// outside its name. Everything stays inside the view's width: the name and
// those words give way, never the price.
class DelegadoResultado : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    struct Pieza
    {
        QRect caja;
        QString texto; // elided to fit caja where it may give way
    };
    struct Disposicion
    {
        Pieza nombre, precio, enLugar, lugar, fragmento;
    };
    // Where each text of the row goes; the view's option as paint() gets it.
    static Disposicion disposicion(const QStyleOptionViewItem &option, const FilaResultado &fila);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // As wide as nothing: the view makes every row as wide as itself.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The search window "Buscar en el catálogo": a line edit over the list of the
// articles its words find, refreshed on every keystroke, with their count.
// Up, Down, Page Up and Page Down move in the list while the line edit keeps
// the focus; Enter or a double click chooses the current result, which closes
// the window and emits elegido(); Escape closes it and changes nothing.
class Buscador : public QDialog
{
    Q_OBJECT
public:
    // lugar: the place chosen on the tab of a family priced by place; linea:
    // a family's display line, by its place in file order.
    Buscador(ModeloResultados::Lugares lugar, ModeloResultados::Lineas linea, QWidget *parent = nullptr);

    // Searches this index from now on (none: nothing is found) and shows its
    // results for the query as it stands, as after a reload.
    void fijaIndice(const IndiceBusqueda *indice);
    // Shows the window with its last query selected, the line edit focused.
    void abre();

signals:
    void elegido(const ResultadoBusqueda &resultado);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresca();
    void elige(const QModelIndex &index);

    QLineEdit *m_consulta;
    QListView *m_resultados;
    QLabel *m_cuenta;
    ModeloResultados m_modelo;
    const IndiceBusqueda *m_indice = nullptr;
};

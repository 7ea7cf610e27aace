#pragma once

#include <QString>
#include <QWidget>

class ModeloTienda;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class Tform2;
struct Tienda;

// "Tiendas": the shops of the catalogue folder's "tiendas.eng", one at a
// time: its place and markup, what it carries or its stock for a number, at
// its prices, filtered by the words of "filtro". Its buttons buy and sell the
// selected article through the main window's dialogs, at the shop's price and
// place, and print the shop's price sheet. Every read of the shops refreshes
// it, keeping the shop, the article and the stock number where it can. It
// does not block the main window.
class VentanaTiendas : public QWidget
{
    Q_OBJECT
public:
    explicit VentanaTiendas(Tform2 &principal);

    // Shows the shops as the main window read them last.
    void actualiza();
    // The shop shown; nullptr for none.
    const Tienda *tienda() const;
    // The stock number shown.
    quint32 numeroExistencias() const;

private:
    void muestraTienda();
    void muestraExistencias();
    void reponer();
    void seleccionCambiada();
    void comercia(bool compra);
    void hoja();
    // Selects the row of the article of that name, else the first, if any.
    void eligeArticulo(const QString &nombre);
    QString articuloElegido() const;

    Tform2 &m_principal;
    QComboBox *m_tienda;
    QLabel *m_descripcion;
    QLabel *m_sinTiendas;
    QLineEdit *m_filtro;
    QLabel *m_etiquetaExistencias;
    QSpinBox *m_numero;
    QPushButton *m_reponer;
    QTableView *m_articulos;
    ModeloTienda *m_modelo;
    QPushButton *m_comprar;
    QPushButton *m_vender;
    QPushButton *m_hoja;
    QString m_articulo; // the selected row's article, by name
};

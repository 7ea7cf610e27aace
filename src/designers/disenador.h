#pragma once

#include "diseno.h"
#include "propiedades.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TForm3;
class TForm4;

// The window machinery both designers share. Each designer builds its own
// layout, hands its controls to prepara() and keeps its own design; this class
// recomputes it through the design engine (actualizaprecio), shows the inputs
// of the selected property, adds properties and opens the buy and sell
// dialogs. The designers differ only in their property table, their controls
// and their entry into a new design.
class TDisenador : public QDialog
{
    Q_OBJECT
public:
    ~TDisenador() override;

protected:
    struct Forma
    {
        const TablaPropiedades &tablas;
        QString titulo;
        QSize tamano;     // client size
        QString articulo; // what the buy and sell dialogs are told is traded
    };

    // The controls of a layout that this class reads and writes.
    struct Controles
    {
        QComboBox *ComboBox1;
        QGroupBox *peso;
        QComboBox *ComboBox2;
        QComboBox *ComboBox3;
        QLineEdit *multiplicador;
        QListWidget *ListBox2;
        QLineEdit *Edit1;
        QComboBox *letra;        // the severity letters; none in the armour designer
        QComboBox *nivelHechizo; // the level of spell storage
        QComboBox *nivel;
        QComboBox *veces;
        QGroupBox *Reino;
        QGroupBox *Sumador;
        QGroupBox *por;
        QGroupBox *tam;
        QGroupBox *Tipo; // none in the armour designer
        QCheckBox *inteligente;
        QPushButton *Button2;
        QListWidget *ListBox1;
        QLineEdit *preciofinal;
        QPushButton *Button3;
        QPushButton *Button4;
        QPushButton *Button1;
    };

    TDisenador(const Forma &forma, TForm3 &compra, TForm4 &venta, QWidget *parent);
    // Called once the layout is set up: frame, lists, fonts, the buttons' wiring.
    void prepara(const Controles &controles);

    // What every new design starts from: iron, no weight list shown, the
    // first property with its inputs and "1" in Edit1, an empty list. The
    // caller then runs actualizaprecio.
    void nuevoDiseno();
    // Rebuilds the multiplier, the description lines and the final price.
    void actualizaprecio();
    // Shows the inputs of the selected property and hides the others.
    void muestraEntradas();

    TDiseno m_diseno;
    QButtonGroup *m_peso = nullptr;

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    ValoresPropiedad valores() const;

    const Forma m_forma;
    const TablaPropiedades &m_tablas;
    TForm3 &m_compra;
    TForm4 &m_venta;
    Controles m_controles{};
    std::array<QWidget *, numeroEntradas> m_entradas{};
    QList<QLabel *> m_etiquetasValor;
    QButtonGroup *m_reino = nullptr;
    QButtonGroup *m_sumador = nullptr;
    QButtonGroup *m_por = nullptr;
    QButtonGroup *m_tam = nullptr;
    QButtonGroup *m_tipo = nullptr;
};

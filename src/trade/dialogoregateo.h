#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

#include <memory>

class QButtonGroup;
struct EstadoRegateo;
struct TablasMercado;
namespace Ui {
class DialogoRegateo;
}

// The window of a deal, shared by the buy and the sell dialog: they differ
// only in the tables, the caption and size, the action button and where
// Tipomer starts. It holds no state but its controls; actualizatotal()
// rebuilds what it shows from them through the haggling engine.
class TDialogoRegateo : public QDialog
{
    Q_OBJECT
public:
    ~TDialogoRegateo() override;

    // Checks the "Lugar" button captioned nombre ("Pueblo"), as a click on it
    // does; any other caption changes nothing.
    void eligeLugar(const QString &nombre);

protected:
    struct Forma
    {
        const TablasMercado &tablas;
        QString nombre; // objectName of the window
        QString titulo;
        QSize tamano;   // client size
        QString accion; // objectName of the action button
        QString textoAccion;
        int tipomerInicial;
    };
    TDialogoRegateo(const Forma &forma, QWidget *parent);

    // Prepares the dialog for a deal on an article at a price text; the
    // caller then shows it.
    void iniform(const QString &articulo, const QString &precio);

private:
    void actualizatotal();
    EstadoRegateo estado() const;

    void LugarClick();
    void PrecioClick();
    void RarezaClick();
    void UtilidadClick();
    void TipomerClick();
    void DondeClick();
    void otroChange();
    void tiradaChange();
    void ExitClick();

    const TablasMercado &m_tablas;
    std::unique_ptr<Ui::DialogoRegateo> ui;
    QButtonGroup *m_lugar;
    QButtonGroup *m_precio;
    QButtonGroup *m_rareza;
    QButtonGroup *m_utilidad;
    QButtonGroup *m_tipomer;
    QButtonGroup *m_donde;
};

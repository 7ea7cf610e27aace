#pragma once

#include "informe.h"

#include <QWidget>

class ModeloInforme;
class QLabel;
class QListView;

// "Problemas del catálogo": what the last load found, in the words of the
// catalogue checker, each file's findings, then each file's summary line.
// When the last reload failed, a line at the top says that the catalogue
// shown is the last one read whole, and the files that cannot be read now
// stand in the report as the checker says them. The findings are a list of
// lines, made as they are shown; they can be selected and copied (Ctrl+C,
// Ctrl+A). It does not block the main window; Escape, Ctrl+W and "Cerrar"
// close it.
class VentanaProblemas : public QWidget
{
    Q_OBJECT
public:
    explicit VentanaProblemas(QWidget *parent = nullptr);

    // aviso: the line at the top; none when empty.
    void muestra(const QList<Comprobacion> &comprobaciones, const QString &aviso = {});
    // Every line of the list, joined by '\n'.
    QString texto() const;
    // The selected lines, in their order, joined by '\n'.
    QString seleccion() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void copia() const;

    QLabel *m_aviso;
    QListView *m_lista;
    ModeloInforme *m_modelo;
};

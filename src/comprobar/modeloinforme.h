#pragma once

#include "informe.h"

#include <QAbstractListModel>

#include <vector>

// The report's lines, as informe() gives them, as a list model whose rows are
// written only when a view asks for them: a report of 200,000 findings then
// costs a few bytes a line, not the text of every line. The findings are the
// catalogue's own, shared, not copied.
class ModeloInforme : public QAbstractListModel
{
    Q_OBJECT
public:
    // miles: how the summary lines write their numbers; by default as the
    // checker does ("1234").
    explicit ModeloInforme(QObject *parent = nullptr, Miles miles = Miles::sinAgrupar);

    void muestra(QList<Comprobacion> comprobaciones);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    QString linea(int fila) const;
    // The lines from row desde up to, not including, hasta, joined by '\n'.
    QString texto(int desde, int hasta) const;
    // The most characters a line has: with a fixed-pitch font, its width.
    qsizetype largoMaximo() const { return m_largoMaximo; }

private:
    // The most characters of the lines from desde up to, not including, hasta.
    qsizetype largoMaximo(int desde, int hasta) const;

    enum class Tipo : quint8 { error, hallazgo, nota, resumen };
    struct Fila
    {
        qint32 hallazgo; // in its file's findings
        quint8 comprobacion;
        Tipo tipo;
    };

    QList<Comprobacion> m_comprobaciones;
    std::vector<Fila> m_filas;
    Miles m_miles;
    qsizetype m_largoMaximo = 0;
};

// The problems that a report names: its findings, and each file that could not be read.
qsizetype problemas(const QList<Comprobacion> &comprobaciones);

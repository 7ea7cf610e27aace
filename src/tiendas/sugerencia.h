#pragma once

#include <QString>
#include <QStringView>

// The name a mistyped text most probably meant, among many, cheaply: each
// candidate is folded once, and only candidates within the margin of the
// text's length are measured, by an edit distance cut off at the margin.
class Sugerencia
{
public:
    // plegado: the text as compared (folded).
    explicit Sugerencia(QStringView plegado);

    // Measures one candidate: its folded form and the name to suggest.
    void candidato(QStringView plegado, const QString &nombre);
    // The one nearest name within the margin (one edit for texts under five
    // characters, else two), or empty when none is, or two are as near.
    QString mejor() const;

private:
    QString m_texto;
    int m_margen;
    int m_mejor;
    bool m_empate = false;
    QString m_nombre;
};

// The edit distance (insertions, deletions, replacements) of a and b, or
// tope + 1 when it is larger than tope.
int distanciaHasta(QStringView a, QStringView b, int tope);

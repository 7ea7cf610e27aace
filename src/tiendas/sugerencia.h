#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The name a mistyped text most probably meant, among many, cheaply: only
// candidates within the margin of the text's length are measured, by an edit
// distance cut off at the margin, and a candidate is named by a number, so
// that only the one chosen needs its name written out.
class Sugerencia
{
public:
    // plegado: the text as compared (folded).
    explicit Sugerencia(QStringView plegado);

    // Measures one candidate, by its folded form.
    void candidato(QStringView plegado, qsizetype id);
    // The one nearest candidate within the margin (one edit for texts under
    // five characters, else two), or -1 when none is, or two are as near.
    qsizetype mejor() const;

private:
    int distancia(QStringView otro, int tope);

    QString m_texto;
    int m_margen;
    int m_mejor;
    bool m_empate = false;
    qsizetype m_id = -1;
    std::vector<int> m_fila; // the distance's one row, kept between candidates
};

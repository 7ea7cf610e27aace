#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

// A set of many short texts, each with its number (0, 1, … in the order they
// came in). The texts stand one after another in one buffer and the table
// that finds them holds numbers only: a few large blocks of memory instead of
// one per text, which come back to the system whole once it is gone.
class TablaTextos
{
public:
    TablaTextos();

    // The text's number; -1 if it is not in the set.
    qsizetype busca(QStringView texto) const;
    // The text's number, given the next one if it was not in the set yet.
    qsizetype anade(QStringView texto);

    qsizetype size() const { return m_fines.size() - 1; }
    QStringView texto(qsizetype numero) const
    {
        return QStringView(m_texto).sliced(m_fines[numero], m_fines[numero + 1] - m_fines[numero]);
    }
    // The texts, one after another, and where each ends: text n runs from
    // fines()[n] up to fines()[n + 1].
    const QString &textos() const { return m_texto; }
    const QList<quint32> &fines() const { return m_fines; }
    // Gives back what the buffers hold beyond the texts.
    void squeeze();
    qsizetype memoria() const;

private:
    // The place where the text is, or the empty one where it would go.
    size_t hueco(QStringView texto) const;

    QString m_texto;
    QList<quint32> m_fines;        // text n runs from m_fines[n] up to m_fines[n + 1]
    std::vector<quint32> m_huecos; // a text's number + 1, 0 for an empty place
};

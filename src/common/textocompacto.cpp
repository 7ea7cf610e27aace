/*
 * Keeps text in whichever of two buffers m_enLatin1 selects: the first character above 0xff moves
 * it all to UTF-16, and clear() goes back to Latin-1. Offsets count UTF-16 units in both, so
 * positions taken before the move still hold.
 */
#include "textocompacto.h"

#include <QByteArrayView>

#include <algorithm>

void TextoCompacto::append(QStringView texto)
{
    if (m_enLatin1 && std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() > 0xff; })) {
        m_utf16 = QString::fromLatin1(m_latin1);
        m_latin1 = QByteArray();
        m_enLatin1 = false;
    }
    if (!m_enLatin1) {
        m_utf16.append(texto);
        return;
    }
    // Every character fits in a byte: checked above.
    const qsizetype at = m_latin1.size();
    m_latin1.resize(at + texto.size());
    std::transform(texto.begin(), texto.end(), m_latin1.begin() + at, [](QChar c) { return char(c.unicode()); });
}

void TextoCompacto::reserve(qsizetype size)
{
    if (m_enLatin1)
        m_latin1.reserve(size);
    else
        m_utf16.reserve(size);
}

void TextoCompacto::squeeze()
{
    m_latin1.squeeze();
    m_utf16.squeeze();
}

void TextoCompacto::clear()
{
    *this = TextoCompacto();
}

QString TextoCompacto::sliced(qsizetype inicio, qsizetype fin) const
{
    // Needs 0 <= inicio <= fin <= size(); fin is exclusive, so 3 and 5 give two characters.
    return m_enLatin1 ? QString::fromLatin1(QByteArrayView(m_latin1).sliced(inicio, fin - inicio))
                      : m_utf16.sliced(inicio, fin - inicio);
}
